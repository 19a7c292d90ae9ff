#pragma once

#include "engine/core/signal.h"

#include <string>
#include <string_view>

namespace vt {

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded };
// The format's name as ad information reports it ("banner", "medium_rectangle", ...).
std::string_view ToString(AdFormat format);

// The nine screen anchors of banners and medium rectangles.
enum class AdAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// The ad unit of a format and, for banners and medium rectangles, where it sits on the screen.
struct AdUnit {
    std::string id;
    AdAnchor anchor = AdAnchor::BottomCenter;
    float width = 0; // 0: the format's own width
};

// What the mediation tells about an ad it served or tried to serve.
struct AdInfo {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    std::string networkName;
    double revenue = 0; // US dollars, with revenue paid
};

struct AdError {
    std::string code; // the mediation's name of the error code
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// What the mediation is told about the player's privacy.
struct AdConsent {
    bool hasUserConsent = false;
    bool isAgeRestrictedUser = false;
    bool isDoNotSell = false;
};

// Every implementation delivers these on the main thread through the MainThreadQueue (a double:
// when its test says), never from inside the call that caused them.
struct AdNotifications {
    Signal<> initialised;
    Signal<const AdInfo&> loaded;
    Signal<const AdInfo&, const AdError&> loadFailed;
    Signal<const AdInfo&> displayed;
    Signal<const AdInfo&, const AdError&> displayFailed;
    Signal<const AdInfo&> hidden;
    Signal<const AdInfo&> clicked;
    Signal<const AdInfo&, const AdReward&> rewardReceived;
    Signal<const AdInfo&> revenuePaid;
};

// The ad mediation: one unit per format; banners, medium rectangles, interstitials and rewarded
// videos are loaded, shown and hidden through it.
class AdMediation {
public:
    virtual ~AdMediation();

    AdNotifications& notifications() { return notifications_; }

    // Starts the mediation; `initialised` follows. Nothing loads before it.
    virtual void initialise(const std::string& sdkKey) = 0;
    virtual bool isInitialised() const = 0;
    virtual void setConsent(const AdConsent& consent) = 0;
    // Gives a format its unit. Banners and medium rectangles are then created hidden and the
    // mediation loads and refreshes them itself, reporting each load; interstitials and rewarded
    // videos load on request.
    virtual void setUpFormat(AdFormat format, const AdUnit& unit) = 0;
    virtual void load(AdFormat format) = 0;
    virtual bool isReady(AdFormat format) const = 0;
    virtual void show(AdFormat format) = 0;
    virtual void hide(AdFormat format) = 0;
    // The mediation's own debugging screen.
    virtual void showDebugger() = 0;
    // Once per frame, on the main thread, with the frame's real seconds: a mediation that runs in
    // the game (loads that take time, ads that play) keeps its clock here.
    virtual void advance(double) {}

private:
    AdNotifications notifications_;
};

} // namespace vt
