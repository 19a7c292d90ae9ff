#pragma once

#include "engine/services/remote_config.h"
#include "tests/support/services/held_notifications.h"

namespace vt::test {

// Remote values for tests: a fetch ends as scripted, with the scripted values, when the test
// delivers; activate() then makes them current.
class ScriptedRemoteConfig final : public RemoteConfig {
public:
    void scriptFetch(FetchOutcome outcome, RemoteValues remote = {},
                     std::chrono::system_clock::time_point time = {});
    const RemoteValues& defaults() const { return defaults_; }
    int fetches() const { return fetches_; }
    int deliver() { return held_.deliver(); }

    void setDefaults(const RemoteValues& defaults) override { defaults_ = defaults; }
    void fetch(std::function<void(const FetchResult&)> done) override;
    bool activate() override;
    std::optional<RemoteValue> value(const std::string& key) const override;
    std::vector<std::string> keys() const override;

private:
    RemoteValues defaults_, scripted_, fetched_, active_;
    FetchResult result_;
    HeldNotifications held_;
    int fetches_ = 0;
};

} // namespace vt::test
