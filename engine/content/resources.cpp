/*
 * Reads content files and keeps parsed templates in one process-wide cache guarded by a mutex.
 * LoadTemplate answers from the cache, remembering failures as well as successes, until ClearCache
 * or SetContentRoot empties both maps.
 */
#include "engine/content/resources.h"

#include "engine/core/log.h"
#include "engine/io/bounded_file.h"

#include <cerrno>
#include <mutex>
#include <sys/stat.h>

namespace vt {
namespace {
struct Cache {
    std::mutex mutex;
    std::string root = VT_DEFAULT_CONTENT_DIR;
    // unique_ptr keeps a Template's address stable while the map grows; std::less<> allows lookups
    // by string_view without building a string.
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::map<std::string, bool, std::less<>> failed;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}
} // namespace

// Destroys the cached templates, so pointers from LoadTemplate must not be kept across this call.
void Resources::SetContentRoot(std::string root) {
    std::lock_guard lock(TheCache().mutex);
    TheCache().root = std::move(root);
    TheCache().templates.clear();
    TheCache().failed.clear();
}

const std::string& Resources::ContentRoot() {
    return TheCache().root;
}

std::string Resources::PathOf(std::string_view relative) {
    return ContentRoot() + "/" + std::string(relative);
}

bool Resources::ReadText(const std::string& file, std::string& text, std::string& error) {
    return ReadRegularFile(file, kContentFileLimit, text, error);
}

bool Resources::ReadText(const std::string& file, std::string& text) {
    std::string error;
    if (ReadText(file, text, error)) return true;
    // Callers report a missing file in their own words; anything else gets its reason logged.
    struct stat info {};
    // errno is read only when stat fails, so a file that exists but was refused is logged and a
    // missing one is not.
    if (::stat(file.c_str(), &info) == 0 || errno != ENOENT) Log::Error(error);
    return false;
}

// The lock is held through reading and parsing, so two threads asking for the same path load it
// once.
const Template* Resources::LoadTemplate(std::string_view path) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.templates.find(path); it != cache.templates.end()) return it->second.get();
    // A failed path is not tried again, which keeps its error from being logged for every
    // instance.
    if (cache.failed.count(path)) return nullptr;
    std::string file = cache.root + "/templates/" + std::string(path) + ".json";
    std::string text, error;
    Json root;
    if (!ReadText(file, text, error)) {
        Log::Error(file + ": template '" + std::string(path) + "' cannot be read: " + error);
    } else if (!ParseJson(text, root, error)) {
        Log::Error(file + ": " + error);
    } else if (!root.is_object()) {
        Log::Error(file + ": a template must be one JSON object");
    } else {
        auto t = std::make_unique<Template>(std::string(path), file, std::move(root));
        // Taken before the move below empties t.
        const Template* raw = t.get();
        cache.templates.emplace(std::string(path), std::move(t));
        return raw;
    }
    cache.failed.emplace(std::string(path), true);
    return nullptr;
}

// Also forgets failures, so a corrected file can load; earlier Template pointers become invalid.
void Resources::ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().templates.clear();
    TheCache().failed.clear();
}

} // namespace vt
