#pragma once

#include "engine/services/ad_mediation.h"
#include "tests/support/services/held_notifications.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vt::test {

// An ad mediation for tests. It records every request (not the isReady queries), answers as the
// test scripts (loads succeed and rewarded videos reward unless told otherwise) and holds its
// notifications until deliver().
class ScriptedAdMediation final : public AdMediation {
public:
    // "initialise <key>", "setConsent", "setUpFormat <format> <unit>", "load <format>",
    // "show <format>", "hide <format>", "showDebugger"; formats as ToString(AdFormat) names them.
    const std::vector<std::string>& calls() const { return calls_; }
    int count(const std::string& call) const;
    void clearCalls() { calls_.clear(); }

    // The following loads of `format` succeed (no code) or fail with the error code.
    void scriptLoads(AdFormat format, std::string failureCode = {});
    // Whether the following rewarded videos reward the player or are closed early.
    void scriptReward(bool given) { rewardGiven_ = given; }
    // Each ad displayed from now on also reports this revenue (US dollars).
    void scriptRevenue(std::optional<double> revenue) { revenue_ = revenue; }
    // The mediation ends a load of its own accord: a banner refreshed, a video that came late.
    void refresh(AdFormat format) { holdLoad(format); }

    int deliver() { return held_.deliver(); }
    std::size_t held() const { return held_.count(); }

    void initialise(const std::string& sdkKey) override;
    bool isInitialised() const override { return initialised_; }
    void setConsent(const AdConsent& consent) override;
    void setUpFormat(AdFormat format, const AdUnit& unit) override;
    void load(AdFormat format) override;
    bool isReady(AdFormat format) const override { return ready_[index(format)]; }
    void show(AdFormat format) override;
    void hide(AdFormat format) override;
    void showDebugger() override { calls_.push_back("showDebugger"); }

    AdConsent consent;

private:
    static std::size_t index(AdFormat format) { return static_cast<std::size_t>(format); }
    AdInfo infoOf(AdFormat format) const;
    void record(const char* call, AdFormat format);
    void holdLoad(AdFormat format);
    void holdDisplay(AdFormat format);

    std::vector<std::string> calls_;
    HeldNotifications held_;
    bool initialised_ = false;
    bool rewardGiven_ = true;
    std::optional<double> revenue_;
    std::array<bool, 4> ready_{};
    std::array<std::string, 4> loadFailure_;
    std::array<std::string, 4> unitIds_;
};

} // namespace vt::test
