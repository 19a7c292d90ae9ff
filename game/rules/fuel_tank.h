#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace vt {
class Image;
}

namespace vantorra {

class DashFuelGauge;
class GameManagerU;
class PatrolPump;

// The bus's fuel: the level lives in two gauges, the heads-up one (which decides) and the
// dashboard's, always changed together. Driving drains them; filling stations, the fuel video
// and fuel cans fill them. A low tank warns once per fill, an empty one fails the level once.
class FuelTank {
public:
    // A full tank lasts this long above the crawl speed.
    static constexpr float kTankSeconds = 290;
    static constexpr float kCrawlKmh = 5;
    static constexpr float kLowLevel = 0.3f;
    static constexpr int kRefillPrice = 200;
    static constexpr float kWarningSeconds = 3;
    static constexpr float kNoCashSeconds = 3;
    static constexpr float kSuccessSeconds = 2;
    static constexpr float kVideoSuccessSeconds = 1.2f;
    static constexpr float kDoneNoticeSeconds = 3;

    explicit FuelTank(GameManagerU& gm) : gm_(gm) {}

    // Takes the bus's dashboard gauge and listens for the fuel video's reward.
    void start();

    float level() const;
    void setLevel(float level);
    // One physics step: burns while the bus is in the world and moving faster than a crawl.
    void burn(float seconds);
    // After every frame's updates: the low-fuel warning and the empty-tank failure.
    void watch();

    // A filling station touched: the bus stands and the refill pop-up opens, unless the stations
    // are blocked by an earlier pop-up.
    void stopAtStation(PatrolPump& station);
    bool stationsReady() const { return refillBool_; }
    void rearmStations() { refillBool_ = true; }
    bool popupOpen() const;

    void payForRefill();
    void closePopup();
    void showSuccessPanel(float seconds);
    void closeSuccessPanel();
    void rearmWarning();
    // A fuel can: a free full tank.
    void fillFromCan();

    bool warningArmed() const { return refuel_; }
    bool messageArmed() const { return refuelMsg_; }

private:
    void fillFull();
    void setGaugeColour(bool low);
    void setBusStanding(bool standing);
    void fillFromVideo();
    vt::Task ShowNotEnoughCash();

    GameManagerU& gm_;
    vt::Ref<vt::Image> dashGauge_;
    // The dashboard's needle gauge inside the cabin, which follows the heads-up gauge.
    vt::Ref<DashFuelGauge> dashDial_;
    vt::Connection videoReward_;
    // The gauges have not turned red, the message has not shown since the last fill.
    bool refuel_ = true;
    bool refuelMsg_ = true;
    bool levelFail_ = false;
    // Filling stations accept the bus.
    bool refillBool_ = true;
};

} // namespace vantorra
