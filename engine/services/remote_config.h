#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt {

using RemoteValue = std::variant<bool, double, std::string>;
using RemoteValues = std::map<std::string, RemoteValue>;

enum class FetchOutcome { Fetched, Throttled, Failed, Pending };
std::string_view ToString(FetchOutcome outcome);

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Pending;
    // When the values were fetched (Fetched), or when the throttling ends (Throttled).
    std::chrono::system_clock::time_point time{};
};

// Named values from a source outside the game, with defaults registered by the game.
class RemoteConfig {
public:
    virtual ~RemoteConfig();

    // Answered for every key until fetched values are activated, and for keys the source lacks.
    virtual void setDefaults(const RemoteValues& defaults) = 0;
    // Asks the source for its values anew (no cache); the result arrives on the main thread.
    virtual void fetch(std::function<void(const FetchResult&)> done) = 0;
    // Makes the fetched values the current ones; false when nothing new was fetched.
    virtual bool activate() = 0;
    virtual std::optional<RemoteValue> value(const std::string& key) const = 0;
    // Every key known, defaults included.
    virtual std::vector<std::string> keys() const = 0;

    // A value read as a number, a text or a flag; 0, "" or false for an unknown key.
    double number(const std::string& key) const;
    std::string text(const std::string& key) const;
    bool flag(const std::string& key) const;
};

} // namespace vt
