/*
 * Reads a JSON file of values on a worker thread and posts the result to the main thread, where
 * deliver() stores it. Fetched values stay out of sight until activate() makes them the active
 * set; lookups try that set first, then the defaults. Only the main thread touches the stored
 * maps, so they need no lock.
 */
#include "engine/services/local/local_remote_config.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"
#include "engine/services/main_thread_queue.h"

#include <set>

namespace vt {

LocalRemoteConfig::~LocalRemoteConfig() {
    // The reader's last act is to post a call that captures this. Joining first means the cancel
    // also catches that call; the other way round it could arrive after the cancel.
    if (reader_.joinable()) reader_.join();
    MainThreadQueue::Instance().cancel(this);
}

bool LocalRemoteConfig::ParseValues(const std::string& text, RemoteValues& out, std::string& error) {
    Json root;
    if (!ParseJson(text, root, error)) return false;
    if (!root.is_object()) {
        error = "not an object of names and values";
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        if (key == "_doc") continue;
        if (value.is_boolean())
            out[key] = value.get<bool>();
        else if (value.is_number())
            out[key] = value.get<double>();
        else if (value.is_string())
            out[key] = value.get<std::string>();
    }
    return true;
}

void LocalRemoteConfig::fetch(std::function<void(const FetchResult&)> done) {
    // Waits for an earlier read to finish, as assigning to a thread that is still joinable would
    // end the program.
    if (reader_.joinable()) reader_.join();
    const std::string file = Resources::PathOf(kFile);
    reader_ = std::thread([this, file, done = std::move(done)]() mutable {
        std::string text, error;
        RemoteValues values;
        const bool ok = Resources::ReadText(file, text, error) && ParseValues(text, values, error);
        if (!ok) error = file + ": " + (error.empty() ? "cannot be read" : error);
        MainThreadQueue::Instance().post(
            this, [this, ok, error, values = std::move(values), done = std::move(done)]() mutable {
                // Logged here, on the main thread, like every other line.
                if (!ok) Log::Warning(error + "; the remote values keep their defaults");
                deliver(ok, std::move(values), std::move(done));
            });
    });
}

void LocalRemoteConfig::deliver(bool ok, RemoteValues values, std::function<void(const FetchResult&)> done) {
    // A failed fetch leaves an earlier result in place, still waiting for activate().
    if (ok) {
        fetched_ = std::move(values);
        fetchedNew_ = true;
    }
    if (done) done({ok ? FetchOutcome::Fetched : FetchOutcome::Failed, std::chrono::system_clock::now()});
}

bool LocalRemoteConfig::activate() {
    if (!fetchedNew_) return false;
    // The whole set is replaced, so a key gone from the new file falls back to its default.
    active_ = fetched_;
    fetchedNew_ = false;
    return true;
}

std::optional<RemoteValue> LocalRemoteConfig::value(const std::string& key) const {
    for (const RemoteValues* values : {&active_, &defaults_})
        if (auto it = values->find(key); it != values->end()) return it->second;
    return std::nullopt;
}

std::vector<std::string> LocalRemoteConfig::keys() const {
    // The set lists a key found in both maps once and returns the names sorted.
    std::set<std::string> all;
    for (const RemoteValues* values : {&active_, &defaults_})
        for (const auto& entry : *values)
            all.insert(entry.first);
    return {all.begin(), all.end()};
}

} // namespace vt
