#include "engine/services/local/local_remote_config.h"

#include "engine/core/log.h"
#include "engine/services/main_thread_queue.h"

namespace vt {

LocalRemoteConfig::~LocalRemoteConfig() {
    MainThreadQueue::Instance().cancel(this);
}

void LocalRemoteConfig::fetch(std::function<void(const FetchResult&)> done) {
    Log::Info("remote values: no remote source on this machine; the defaults stand");
    MainThreadQueue::Instance().post(this, [done = std::move(done)] {
        if (done) done({FetchOutcome::Fetched, std::chrono::system_clock::now()});
    });
}

std::optional<RemoteValue> LocalRemoteConfig::value(const std::string& key) const {
    auto it = defaults_.find(key);
    if (it == defaults_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> LocalRemoteConfig::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : defaults_)
        out.push_back(entry.first);
    return out;
}

} // namespace vt
