#pragma once

#include "engine/core/object.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/local/local_service_settings.h"

#include <functional>

namespace vt {

class GameObject;
class Image;
class Text;

// What the local mediation draws: a canvas over everything, kept across scene loads, with the
// banner strip and the medium rectangle at their anchors, the interstitial card and the rewarded
// clip. It is built the first time something is shown (the engine must be running) and built
// again if a new engine has replaced it.
class HouseAdView {
public:
    struct Handlers {
        std::function<void(AdFormat)> clicked;
        std::function<void()> closed; // the player closed the full-screen ad
    };
    explicit HouseAdView(Handlers handlers) : handlers_(std::move(handlers)) {}
    ~HouseAdView();
    HouseAdView(const HouseAdView&) = delete;
    HouseAdView& operator=(const HouseAdView&) = delete;

    // A banner or medium rectangle at its unit's anchor, with the ad's text, or hidden.
    void showView(AdFormat format, const AdUnit& unit, const HouseAdText& ad);
    void hideView(AdFormat format);
    // The full-screen interstitial card; its close button waits until closable().
    void showInterstitial(const HouseAdText& ad);
    void setInterstitialCloseIn(float seconds);
    // The rewarded clip; progress 0 to 1.
    void showRewarded(const HouseAdText& ad);
    void setRewardedProgress(float progress, float secondsLeft);
    void hideFullScreen();

    // The canvas root, or null before anything was shown (tests look inside).
    GameObject* root() const { return root_.get(); }

private:
    bool ensure();
    void build();
    GameObject* viewOf(AdFormat format) const;

    Handlers handlers_;
    Ref<GameObject> root_, banner_, rectangle_, interstitial_, rewarded_;
    Ref<GameObject> interstitialClose_, rewardedBus_;
    Ref<Text> bannerText_, rectangleText_, interstitialTitle_, interstitialText_, interstitialTimer_;
    Ref<Text> rewardedTitle_, rewardedText_, rewardedTimer_;
    Ref<Image> rewardedBar_;
};

} // namespace vt
