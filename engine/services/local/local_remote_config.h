#pragma once

#include "engine/services/remote_config.h"

#include <string>
#include <thread>

namespace vt {

// Remote values from remote_config.json beside the game's content, read off the main thread; the
// result arrives on the main thread. A missing or broken file is a failed fetch (with a warning
// naming it), so every key keeps its default.
class LocalRemoteConfig final : public RemoteConfig {
public:
    static constexpr const char* kFile = "remote_config.json";

    ~LocalRemoteConfig() override;
    void setDefaults(const RemoteValues& defaults) override { defaults_ = defaults; }
    void fetch(std::function<void(const FetchResult&)> done) override;
    bool activate() override;
    std::optional<RemoteValue> value(const std::string& key) const override;
    std::vector<std::string> keys() const override;

    // The values of a remote_config.json text: an object of names and numbers, texts or flags
    // ("_doc" and other members of other types are left out). False, with a reason, when it is not
    // such an object.
    static bool ParseValues(const std::string& text, RemoteValues& out, std::string& error);

private:
    void deliver(bool ok, RemoteValues values, std::function<void(const FetchResult&)> done);

    RemoteValues defaults_, fetched_, active_;
    bool fetchedNew_ = false;
    std::thread reader_;
};

} // namespace vt
