#pragma once

#include "engine/services/remote_config.h"

namespace vt {

// The desktop has no remote source yet: a fetch succeeds on the next frame with nothing new, so
// every key answers its default.
class LocalRemoteConfig final : public RemoteConfig {
public:
    ~LocalRemoteConfig() override;
    void setDefaults(const RemoteValues& defaults) override { defaults_ = defaults; }
    void fetch(std::function<void(const FetchResult&)> done) override;
    bool activate() override { return false; }
    std::optional<RemoteValue> value(const std::string& key) const override;
    std::vector<std::string> keys() const override;

private:
    RemoteValues defaults_;
};

} // namespace vt
