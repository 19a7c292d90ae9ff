/*
 * Finds the scene files of a folder, keeps them by build index and swaps the active scene when a
 * load is due. Construction starts the header scans, and the first use of build() collects them.
 * LoadScene and LoadSceneAsync merely queue one pending load with the current manager;
 * processPendingLoad later obtains the document and hands it to replaceScene, which loadNow and
 * loadDocument call directly. Background threads read and parse, while the world changes on the
 * thread that calls these methods. Replacing a scene needs a current World.
 */
#include "engine/core/scene_manager.h"

#include "engine/content/content_loader.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/fast_json_reader.h"

#include <filesystem>
#include <future>
#include <set>
#include <system_error>

namespace vt {
namespace {
// The manager behind the static methods. Managers nest: each remembers the one before it and puts
// it back when destroyed.
SceneManager* currentManager = nullptr;

std::map<std::string, SceneManager::SectionHandler>& Sections() {
    // Built on first use, so sections can be registered during static initialisation, whatever
    // order the source files are initialised in.
    static std::map<std::string, SceneManager::SectionHandler> sections;
    return sections;
}

// Reads the top-level "buildIndex" and "name" of a scene file while checking all of it, without
// building the document: the scan at start-up only needs these two values.
class SceneHeaderReader : public nlohmann::json_sax<Json> {
public:
    Json buildIndex, name; // null when absent; a later duplicate key wins, as in a parsed document
    bool rootIsObject = false;
    std::string error;

    // Values below the top level are only checked, never built.
    bool null() override {
        return value([] { return Json(); });
    }
    bool boolean(bool v) override {
        return value([v] { return Json(v); });
    }
    bool number_integer(number_integer_t v) override {
        return value([v] { return Json(v); });
    }
    bool number_unsigned(number_unsigned_t v) override {
        return value([v] { return Json(v); });
    }
    bool number_float(number_float_t v, const string_t&) override {
        return value([v] { return Json(v); });
    }
    bool string(string_t& v) override {
        return value([&v] { return Json(v); });
    }
    bool binary(binary_t&) override {
        return value([] { return Json::binary({}); });
    }
    bool start_object(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        // Only top-level keys are remembered, so a key inside a nested object cannot redirect the
        // next top-level value.
        if (depth_ == 1) key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    template <class Make> bool value(Make make) {
        // At depth 1 a value belongs to the last key. In {"name": "A", "objects": [{"name":
        // "B"}]}, "A" arrives at depth 1 and is kept; "B" arrives at depth 3 and is dropped.
        if (depth_ == 1) field() = make();
        return true;
    }
    bool open(bool object) {
        if (depth_ == 0) rootIsObject = object;
        // An object or list under "name" still replaces the field, so that finishScan sees the
        // wrong kind and rejects the file.
        if (depth_ == 1) field() = object ? Json::object() : Json::array(); // only its kind matters
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    // Values of other keys land in ignored_, as do the elements of a root that is a list, where no
    // key was ever set.
    Json& field() { return key_ == "buildIndex" ? buildIndex : key_ == "name" ? name : ignored_; }

    int depth_ = 0;
    std::string key_;
    Json ignored_;
};
} // namespace

// One scene file as the scan found it.
struct ScannedFile {
    std::string file;
    bool read = false, parsed = false;
    std::string readError;
    SceneHeaderReader header;
};

namespace {
// May run on a worker thread, so it records faults in its result instead of logging them;
// finishScan reports them in listing order.
ScannedFile ScanFile(std::string file) {
    ScannedFile scanned;
    scanned.file = std::move(file);
    std::string text;
    scanned.read = Resources::ReadText(scanned.file, text, scanned.readError);
    if (!scanned.read) return scanned;
    SceneHeaderReader& header = scanned.header;
    // The fast reader's success counts as a parsed root object. Otherwise the full SAX pass
    // decides and supplies the error text.
    if (FastJsonReader::ReadTopLevel(text, "buildIndex", header.buildIndex, "name", header.name)) {
        header.rootIsObject = scanned.parsed = true;
        return scanned;
    }
    scanned.parsed = Json::sax_parse(text, &header);
    return scanned;
}
// Starts scanning the folder's scene files side by side (the largest takes most of the time), in
// the order of the folder's listing.
std::vector<std::future<ScannedFile>> StartScans(const std::string& folder) {
    std::vector<std::future<ScannedFile>> scans;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") {
            try {
                scans.push_back(std::async(std::launch::async, ScanFile, entry.path().string()));
            } catch (const std::system_error&) { // no thread to be had: scan it when collected
                scans.push_back(std::async(std::launch::deferred, ScanFile, entry.path().string()));
            }
        }
    return scans;
}
} // namespace

void SceneManager::RegisterSection(std::string key, SectionHandler handler) {
    // Registering a key again replaces its earlier handler.
    Sections()[std::move(key)] = std::move(handler);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    World* world = World::Current();
    return world ? world->rootsOfScene(handle) : std::vector<GameObject*>{};
}

SceneManager::SceneManager(std::string scenesFolder, bool completeBackgroundLoadsAtOnce)
    : folder_(std::move(scenesFolder)), previous_(currentManager),
      completeAtOnce_(completeBackgroundLoadsAtOnce) {
    currentManager = this;
    scan();
}

SceneManager::~SceneManager() {
    // The background task holds this manager's pointer, so it has to finish before the members go.
    if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
    // If a newer manager has taken over, it stays current.
    if (currentManager == this) currentManager = previous_;
}

SceneManager* SceneManager::Current() {
    return currentManager;
}

void SceneManager::scan() {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        Log::Warning("scene folder '" + folder_ + "' not found: no scenes are available");
        return;
    }
    scans_ = StartScans(folder_);
}

void SceneManager::finishScan() const {
    if (scans_.empty()) return;
    // A future can be read only once, so the list is moved out and emptied first; later calls then
    // return at once.
    auto scans = std::move(scans_);
    scans_.clear();
    for (auto& scan : scans) {
        // Blocks until this file's scan is done; a deferred scan runs here, on the calling thread.
        const ScannedFile scanned = scan.get();
        const std::string& file = scanned.file;
        const SceneHeaderReader& header = scanned.header;
        if (!scanned.read) {
            Log::Error(file + ": cannot be read: " + scanned.readError);
            continue;
        }
        if (!scanned.parsed) {
            Log::Error(file + ": " + header.error);
            continue;
        }
        if (!header.rootIsObject) {
            Log::Error(file + ": a scene file must be one JSON object");
            continue;
        }
        // A missing key left its value null, so this test rejects absent values as well as those
        // of the wrong type.
        if (!header.buildIndex.is_number_integer() || !header.name.is_string()) {
            Log::Error(file + ": a scene file needs an integer \"buildIndex\" and a string \"name\"");
            continue;
        }
        int buildIndex = header.buildIndex.get<int>();
        // The first file in listing order keeps the index; a later one is reported and left out.
        // The directory's listing order is not specified, so do not rely on which file wins.
        if (build_.count(buildIndex)) {
            Log::Error(file + ": build index " + std::to_string(buildIndex) + " is already used by " +
                       build_[buildIndex].file);
            continue;
        }
        build_[buildIndex] = {header.name.get<std::string>(), file};
    }
}

// Reach the table through here: a direct read of build_ before the scans are collected would find
// it empty.
std::map<int, SceneManager::BuildEntry>& SceneManager::build() const {
    finishScan();
    return build_;
}

// Works on its arguments alone and touches no member, which lets request run it on another thread.
bool SceneManager::readScene(const std::string& file, Json& document, std::string& error) const {
    std::string text, readError;
    if (!Resources::ReadText(file, text, readError)) {
        error = file + ": cannot be read: " + readError;
        return false;
    }
    if (!ParseJson(text, document, error)) {
        error = file + ": " + error;
        return false;
    }
    if (!document.is_object()) {
        error = file + ": a scene file must be one JSON object";
        return false;
    }
    return true;
}

// The map is ordered by index, so among scenes of the same name the lowest index is returned; -1
// means none.
int SceneManager::buildIndexOf(std::string_view name) const {
    for (const auto& [index, entry] : build())
        if (entry.name == name) return index;
    return -1;
}

void SceneManager::request(int buildIndex, bool background) {
    // Checked before pending_ is touched, so a refused request leaves an earlier pending load in
    // place.
    if (!build().count(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not in the build");
        return;
    }
    auto load = std::make_unique<PendingLoad>();
    load->buildIndex = buildIndex;
    load->operation = std::make_shared<AsyncOperation>();
    if (background) {
        // The path is copied so that the worker need not read the build table.
        std::string file = build()[buildIndex].file;
        load->parsed = std::async(std::launch::async, [this, file]() -> std::pair<bool, Json> {
            Json doc;
            std::string error;
            bool ok = readScene(file, doc, error);
            // On failure the document slot carries the error text as a JSON string, which
            // processPendingLoad takes out again.
            if (!ok) doc = error;
            return {ok, std::move(doc)};
        });
    }
    // Only the latest request is kept. A replaced load's worker is waited for before its record is
    // dropped.
    if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
    pending_ = std::move(load);
}

void SceneManager::LoadScene(int buildIndex) {
    // Merely queued: the file is read and the scene swapped in processPendingLoad, so the calling
    // code's scene survives the call.
    if (currentManager) currentManager->request(buildIndex, false);
}

void SceneManager::LoadScene(std::string_view name) {
    if (!currentManager) return;
    int index = currentManager->buildIndexOf(name);
    if (index < 0)
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
    else
        currentManager->request(index, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!currentManager) return std::make_shared<AsyncOperation>();
    currentManager->request(buildIndex, true);
    auto& pending = currentManager->pending_;
    // After a refused request, pending_ may still hold a load of another scene; comparing the
    // index keeps the caller from getting that load's operation. The substitute keeps the result
    // non-null.
    return pending && pending->buildIndex == buildIndex ? pending->operation
                                                        : std::make_shared<AsyncOperation>();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = currentManager ? currentManager->buildIndexOf(name) : -1;
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(index);
}

Scene SceneManager::GetActiveScene() {
    return currentManager ? currentManager->active_ : Scene{};
}

int SceneManager::sceneCountInBuildSettings() {
    return currentManager ? static_cast<int>(currentManager->build().size()) : 0;
}

void SceneManager::pollBackgroundLoads() {
    if (!pending_ || !pending_->parsed.valid()) return;
    using namespace std::chrono_literals;
    // A wait of zero seconds asks for the state without blocking the frame.
    bool ready = pending_->parsed.wait_for(0s) == std::future_status::ready;
    // Reading and parsing is most of the work; activation takes the last tenth.
    pending_->operation->progress_ = ready ? 0.9f : std::min(0.85f, pending_->operation->progress_ + 0.05f);
}

void SceneManager::processPendingLoad() {
    if (!pending_) return;
    // While activation is withheld the load stays pending, even if its document is ready.
    if (!pending_->operation->allowSceneActivation) return;
    Json document;
    std::string error;
    // The index was checked when requested, so the subscript finds an existing entry; map
    // references stay valid when other entries are added.
    const BuildEntry& entry = build()[pending_->buildIndex];
    bool ok;
    if (pending_->parsed.valid()) {
        // Without completeAtOnce_ an unfinished parse is left for a later call; with it, get()
        // below blocks until the document is there.
        if (!completeAtOnce_ &&
            pending_->parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        auto [parsedOk, doc] = pending_->parsed.get();
        ok = parsedOk;
        if (ok)
            document = std::move(doc);
        else
            error = doc.get<std::string>();
    } else {
        ok = readScene(entry.file, document, error);
    }
    // Emptied before the scene is replaced, so a load requested by a signal or section handler
    // meanwhile becomes the new pending load and is not wiped out here.
    auto load = std::move(pending_);
    if (!ok) {
        lastError_ = error;
        Log::Error(error);
    } else {
        replaceScene(load->buildIndex, document, entry.file);
    }
    // Set after a failed read too, so that code waiting on the operation does not wait forever;
    // the error is in lastError_ and the log.
    load->operation->progress_ = 1.0f;
    load->operation->done_ = true;
}

// Loads within the call and leaves a pending load alone, which will still replace this scene when
// it is processed.
bool SceneManager::loadNow(int buildIndex) {
    auto it = build().find(buildIndex);
    if (it == build().end()) {
        lastError_ = "no scene with build index " + std::to_string(buildIndex);
        Log::Error(lastError_);
        return false;
    }
    Json document;
    std::string error;
    if (!readScene(it->second.file, document, error)) {
        lastError_ = error;
        Log::Error(error);
        return false;
    }
    return replaceScene(buildIndex, document, it->second.file);
}

bool SceneManager::loadDocument(const Json& document, const std::string& file) {
    if (!document.is_object()) {
        Log::Error(file + ": a scene file must be one JSON object");
        return false;
    }
    // A document built in code may carry anything: an index that is not a small integer counts as none.
    const auto index = document.find("buildIndex");
    // The kind is tested before the value is read, and the read is 64-bit, so a large index is not
    // cut down into the range before the comparison.
    const bool hasIndex = index != document.end() && index->is_number_integer() &&
                          index->get<long long>() >= 0 && index->get<long long>() <= 1 << 20;
    // A bad index is reported but does not stop the load: 2000000 exceeds 1048576, so that scene
    // loads with index -1.
    if (index != document.end() && !hasIndex)
        Log::Error(file + ": \"buildIndex\" must be an integer from 0 to " + std::to_string(1 << 20));
    return replaceScene(hasIndex ? index->get<int>() : -1, document, file);
}

// The order matters: listeners hear of the unloading while the old objects still exist, then those
// are destroyed, the new handle becomes active, the content is built, and the change is announced
// last.
bool SceneManager::replaceScene(int buildIndex, const Json& document, const std::string& file) {
    World& world = *World::Current();
    Scene previous = active_;
    if (previous.isValid()) sceneUnloading.emit(previous);
    int oldHandle = previous.handle;
    // Objects with scene handle 0 belong to no scene and stay through the change.
    world.destroyWhere([oldHandle](const GameObject& root) {
        return root.sceneHandle() != 0 && root.sceneHandle() == oldHandle;
    });

    Scene next;
    next.handle = nextHandle_++;
    next.buildIndex = buildIndex;
    const auto name = document.find("name");
    next.name = name != document.end() && name->is_string() ? name->get<std::string>() : "Untitled";
    next.file = file;
    // Made active before anything is built, so section handlers that ask for the active scene get
    // the new one.
    active_ = next;
    world.setActiveSceneHandle(next.handle);

    ContentLoader loader(file);
    static const std::set<std::string> ownKeys{"buildIndex", "name", "objects"};
    // The sections are handled before the objects are built, wherever they stand in the file. An
    // unknown key counts as a fault, but loading goes on.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (ownKeys.count(it.key())) continue;
        auto handler = Sections().find(it.key());
        if (handler == Sections().end())
            loader.error("(scene)", "unknown top-level key '" + it.key() + "'");
        else
            handler->second(it.value(), file, loader);
    }
    // A scene without "objects" is valid and simply adds none.
    if (auto objects = document.find("objects"); objects != document.end()) {
        if (!objects->is_array())
            loader.error("(scene)", "'objects' must be a list");
        else
            for (const Json& description : *objects)
                loader.build(description, nullptr);
    }
    int faults = loader.finish();
    activeSceneChanged.emit(previous, next);
    // False reports faults in the content; the new scene stays active all the same, and the
    // previous one is not restored.
    return faults == 0;
}

} // namespace vt
