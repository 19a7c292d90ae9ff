#pragma once

#include "engine/core/signal.h"
#include "engine/io/json_fields.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class GameObject;
class ContentLoader;
struct ScannedFile;

struct Scene {
    int handle = -1;
    int buildIndex = -1;
    std::string name;
    std::string file;
    bool isValid() const { return handle > 0; }
    std::vector<GameObject*> GetRootGameObjects() const;
    friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

// A background scene load: the file is read and parsed on a worker thread, and the scene replaces
// the current one at the end of the first frame after that (once allowSceneActivation is true).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

// Scenes by build index: every content/scenes/*.json names its "buildIndex" and "name".
// Loads are deferred to the end of the frame; the old scene's objects are destroyed then, except
// those marked DontDestroyOnLoad, and activeSceneChanged fires once the new scene is live.
class SceneManager {
public:
    // A top-level member of a scene file other than buildIndex, name and objects is handed to the
    // section handler registered under its key (for example the world description).
    using SectionHandler =
        std::function<void(const Json& section, const std::string& file, ContentLoader& loader)>;
    static void RegisterSection(std::string key, SectionHandler handler);

    // With completeBackgroundLoadsAtOnce (headless runs), a background load finishes at the end of the
    // frame that asked for it, so simulated runs do not depend on thread timing.
    explicit SceneManager(std::string scenesFolder, bool completeBackgroundLoadsAtOnce = false);
    ~SceneManager();
    static SceneManager* Current();

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();

    // Loads at once (start-up and tests); returns false if the scene is unknown or broken.
    bool loadNow(int buildIndex);
    // Loads a scene from a JSON document that is not in the build list (tests, tools).
    bool loadDocument(const Json& document, const std::string& file);

    // Frame-loop hooks.
    void pollBackgroundLoads();
    void processPendingLoad();

    Signal<Scene, Scene> activeSceneChanged;
    Signal<Scene> sceneUnloading;
    const std::string& lastLoadError() const { return lastError_; }
    int buildIndexOf(std::string_view name) const;
    // The scene folder is scanned on workers from construction on; this waits for the scan and
    // reports its faults. Every use of the build list waits for it too.
    void finishScan() const;

private:
    struct BuildEntry {
        std::string name;
        std::string file;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;
        std::future<std::pair<bool, Json>> parsed;
        std::string error;
    };

    void scan();
    std::map<int, BuildEntry>& build() const;
    void request(int buildIndex, bool background);
    bool readScene(const std::string& file, Json& document, std::string& error) const;
    bool replaceScene(int buildIndex, const Json& document, const std::string& file);

    std::string folder_;
    mutable std::map<int, BuildEntry> build_;             // complete once finishScan() has run
    mutable std::vector<std::future<ScannedFile>> scans_; // the scan while it runs
    Scene active_;
    int nextHandle_ = 1;
    std::unique_ptr<PendingLoad> pending_;
    std::string lastError_;
    SceneManager* previous_ = nullptr;
    bool completeAtOnce_ = false;
};

} // namespace vt
