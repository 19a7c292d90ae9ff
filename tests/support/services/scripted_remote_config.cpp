/*
 * Keeps scripted, fetched, active and default values apart. A fetch holds a copy of the current
 * script, and delivering a successful one fills the values that activate() works from.
 */
#include "tests/support/services/scripted_remote_config.h"

#include <set>

namespace vt::test {

void ScriptedRemoteConfig::scriptFetch(FetchOutcome outcome, RemoteValues remote,
                                       std::chrono::system_clock::time_point time) {
    result_ = {outcome, time};
    scripted_ = std::move(remote);
}

void ScriptedRemoteConfig::fetch(std::function<void(const FetchResult&)> done) {
    ++fetches_;
    held_.hold([this, done = std::move(done), result = result_, remote = scripted_] {
        // Stored before the callback runs, so the callback can already call activate().
        if (result.outcome == FetchOutcome::Fetched) fetched_ = remote;
        if (done) done(result);
    });
}

bool ScriptedRemoteConfig::activate() {
    if (fetched_.empty()) return false;
    active_.merge(fetched_);
    fetched_.clear();
    return true;
}

std::optional<RemoteValue> ScriptedRemoteConfig::value(const std::string& key) const {
    // The order matters: a key present in both maps answers with its active value.
    for (const RemoteValues* values : {&active_, &defaults_})
        if (auto it = values->find(key); it != values->end()) return it->second;
    return std::nullopt;
}

std::vector<std::string> ScriptedRemoteConfig::keys() const {
    // The set lists a key held by both maps once, in sorted order.
    std::set<std::string> all;
    for (const RemoteValues* values : {&active_, &defaults_})
        for (const auto& entry : *values)
            all.insert(entry.first);
    return {all.begin(), all.end()};
}

} // namespace vt::test
