#pragma once

#include "engine/services/ad_mediation.h"

#include <array>
#include <functional>

namespace vt {

// The desktop's mediation: no ad network. It reports itself initialised and every format loaded,
// and serves a rewarded video that is granted at once, so rewarded offers can be played; showing
// an interstitial, a banner or a medium rectangle is only logged. Notifications come on the next
// frame through the MainThreadQueue.
class LocalAdMediation final : public AdMediation {
public:
    ~LocalAdMediation() override;

    void initialise(const std::string& sdkKey) override;
    bool isInitialised() const override { return initialised_; }
    void setConsent(const AdConsent& consent) override;
    void setUpFormat(AdFormat format, const AdUnit& unit) override;
    void load(AdFormat format) override;
    bool isReady(AdFormat format) const override;
    void show(AdFormat format) override;
    void hide(AdFormat format) override;
    void showDebugger() override;

private:
    struct Unit {
        AdUnit unit;
        bool setUp = false;
        bool ready = false;
    };
    Unit& unit(AdFormat format) { return units_[static_cast<std::size_t>(format)]; }
    const Unit& unit(AdFormat format) const { return units_[static_cast<std::size_t>(format)]; }
    AdInfo infoOf(AdFormat format) const;
    void nextFrame(std::function<void()> call);
    void loadNextFrame(AdFormat format);
    void serveRewarded();

    bool initialised_ = false;
    std::array<Unit, 4> units_;
};

} // namespace vt
