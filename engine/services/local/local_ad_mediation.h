#pragma once

#include "engine/services/ad_mediation.h"
#include "engine/services/local/house_ad_view.h"
#include "engine/services/local/local_service_settings.h"

#include <array>
#include <functional>
#include <random>

namespace vt {

// The desktop's mediation: no ad network; it serves the game's own house ads, drawn over the game
// (HouseAdView). Loads take their time and may find no ad (the fill rate), a shown banner is loaded
// again from time to time, interstitials are capped to one per so many seconds of play, an
// interstitial closes with its button once it may (a headless run closes it itself) and a rewarded
// clip plays for its length and rewards only when watched to the end. The game is paused while a
// full-screen ad covers it, as a phone pauses it. Settings: LocalServiceSettings::ads; the clock is
// advance(); every notification comes on a later frame through the MainThreadQueue.
class LocalAdMediation final : public AdMediation {
public:
    LocalAdMediation();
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
    void advance(double realSeconds) override;

    // The full-screen ad on show, if any, and the player's close button.
    bool fullScreenShowing() const { return playing_.has_value(); }
    void closeFullScreen();
    HouseAdView& view() { return view_; }

private:
    struct Unit {
        AdUnit unit;
        bool setUp = false;
        bool ready = false;
        bool shown = false;     // a banner the game wants on screen
        double loadDue = -1;    // real time the running load ends, or -1
        double refreshDue = -1; // a shown banner's next load
        int loads = 0;
        int served = 0; // which house ad comes next
    };
    struct Playing {
        AdFormat format;
        double started;
        float pausedScale;
    };

    Unit& unit(AdFormat format) { return units_[static_cast<std::size_t>(format)]; }
    const Unit& unit(AdFormat format) const { return units_[static_cast<std::size_t>(format)]; }
    AdInfo infoOf(AdFormat format) const;
    void post(std::function<void()> call);
    void finishLoad(AdFormat format);
    void showView(AdFormat format);
    const HouseAdText& adFor(AdFormat format);
    void startFullScreen(AdFormat format);
    void playFullScreen();
    void endFullScreen(bool rewarded);
    bool capped() const;

    const HouseAdSettings settings_;
    HouseAdView view_;
    std::mt19937 random_;
    bool initialising_ = false;
    bool initialised_ = false;
    double initialiseDue_ = -1;
    double now_ = 0;      // real seconds since creation
    double playTime_ = 0; // game seconds since creation
    double lastInterstitialAt_ = -1;
    std::optional<Playing> playing_;
    std::array<Unit, 4> units_;
};

} // namespace vt
