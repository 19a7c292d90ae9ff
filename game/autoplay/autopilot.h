#pragma once

#include "engine/core/object.h"
#include "game/autoplay/race_pilot.h"
#include "game/autoplay/traffic_watch.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace vt {
class GameObject;
class TrafficSystem;
class VehicleController;
} // namespace vt

namespace vantorra {

class BusStop;
class CollisionCounter;
class GameManagerU;

// A stand-in for the player: once a gameplay scene is loaded it confirms the level description,
// taps through the tutorial, presses the engine button (all through the real controls) and drives
// the bus with the vehicle's AI driver along the traffic lanes (where none lead, along
// navigation-mesh paths) to each armed stop, until the level is complete or has failed. Call
// update() after every frame.
class Autopilot {
public:
    enum class Result { Running, Completed, Failed };

    // Lines of the timeline ("  42.3 s  stop 1 reached"), handed out as they happen.
    using Report = std::function<void(const std::string&)>;
    // With `acceptOffers` it takes the rewarded offers (the coin bundle once, a revive once)
    // through their buttons; otherwise it refuses the revive with its button.
    explicit Autopilot(Report report = {}, bool acceptOffers = false);

    void update();
    Result result() const { return result_; }
    bool finished() const { return result_ != Result::Running; }
    // Game seconds since the autopilot first saw the level.
    double gameSeconds() const;

    int stopsReached() const { return stopsReached_; }
    int faresPaid() const { return faresPaid_; }
    // Contacts of the bus with traffic vehicles and pedestrians so far.
    int collisions() const;

    // Metres per second below which the bus counts as standing; after this many game seconds of
    // standing between stops the route is planned again.
    static constexpr float kStuckSpeed = 1.0f;
    static constexpr double kStuckSeconds = 6.0;
    // How long it waits at a last stop that will not serve it (the level's task is not done) before
    // it gives the level up as failed: the autopilot only drives from stop to stop.
    static constexpr double kTaskWaitSeconds = 30.0;
    // How far beside its planned path the bus reaches for a coin or a cash item the level's task
    // counts, and how far before and after it the path makes room for the swing.
    static constexpr float kPickUpReach = 5.0f;
    static constexpr float kPickUpClearance = 8.0f;
    // Metres below the ground at which the bus is lost (it fell through a gap in the world).
    static constexpr float kLostDepth = -50.0f;
    // A filling station fills a tank below this share; a fuller one drives on.
    static constexpr float kRefuelBelow = 0.75f;
    // Real seconds it looks at a filling station's pop-up before answering.
    static constexpr double kStationPause = 0.5;
    // Within this many metres of a speed check the bus keeps to this speed (km/h).
    static constexpr float kSpeedCheckReach = 110.0f;
    static constexpr float kSpeedCheckKmh = 48.0f;
    // How far the bus's path keeps from a mine's and from a roadside hazard's middle (metres).
    static constexpr float kMineClearance = 7.0f;
    static constexpr float kHazardClearance = 3.2f;
    // The bus as the traffic watch sees it: metres from its middle to its front, and half its width.
    static constexpr float kBusFront = 6.2f;
    static constexpr float kBusHalfWidth = 1.3f;
    // After this many game seconds standing behind traffic that does not move on (a jam that waits
    // for the bus itself), or when stuck with a vehicle within kJamReach metres, the traffic around
    // the bus is cleared.
    static constexpr double kTrafficWaitSeconds = 25.0;
    static constexpr float kJamReach = 15.0f;
    // Metres per second allowed behind traffic below which the bus counts as held, not stuck.
    static constexpr float kHeldSpeed = 3.0f;
    // Game seconds the bus may stay in contact with traffic before the traffic around it is cleared.
    static constexpr double kTouchingSeconds = 1.5;

private:
    enum class Phase { WaitingForLevel, Confirming, Tutorial, StartingEngine, Driving };

    void note(const std::string& event);
    bool press(const vt::GameObject* control, const char* what);
    void confirm();
    void tutorial();
    void startEngine();
    void drive();
    void watchStops();
    void watchFares();
    void watchCheckpoints();
    void watchEnd();
    void watchOffers();
    void watchRevive(GameManagerU& gm);
    void watchFuel(GameManagerU& gm);
    void answerFillingStation(GameManagerU& gm);
    void closeHouseAd();
    void answerPopup();
    BusStop* armedStop() const;
    // The level's stops, found once its content is in place.
    const std::vector<vt::Ref<BusStop>>& stops();
    bool planRoute(vt::GameObject& bus, const BusStop& stop);
    // The navigation mesh's path to the stop, for where no lanes lead.
    std::vector<glm::vec3> navMeshRoute(const glm::vec3& from, const glm::vec3& to, const BusStop& stop);
    float speedLimit() const;
    // Where the coins or cash items still to collect lie, while the level's task counts them.
    std::vector<glm::vec3> taskPickUps() const;
    // The path bent away from the mines and breakable hazards beside it.
    std::vector<glm::vec3> clearOfHazards(const std::vector<glm::vec3>& path) const;
    // Slows the bus to under the speed checks' limit as it nears one, and lets it go again after.
    void keepToSpeedChecks(vt::GameObject& bus);
    // Keeps a safe gap behind the traffic on the bus's path and stops it at red lights; true while
    // traffic or a light asks it to stand.
    bool keepBehindTraffic(vt::VehicleController& vehicle);
    void noteTraffic(const TrafficAhead& limit, float busSpeed);
    vt::TrafficSystem* trafficSystem() const;
    void watchCollisions();
    bool clearJam(const char* why);
    bool trafficBeside(const glm::vec3& at) const;

    Report report_;
    bool acceptOffers_ = false;
    bool cashOfferTaken_ = false;
    bool reviveTaken_ = false;
    bool reviveRefused_ = false;
    double nextOfferPress_ = 0; // real time of the next try at an offer whose video is not ready
    RacePilot race_;
    double nextFuelPress_ = 0;
    bool stationVideoPressed_ = false;
    bool stationSeen_ = false;
    Result result_ = Result::Running;
    Phase phase_ = Phase::WaitingForLevel;
    double startTime_ = -1;
    int presses_ = 0;
    vt::Ref<BusStop> target_;
    std::vector<vt::Ref<BusStop>> stops_;
    std::vector<vt::Ref<BusStop>> served_;
    std::vector<glm::vec3> speedChecks_;
    bool speedChecksFound_ = false;
    bool slowForCheck_ = false;
    int stopsReached_ = 0;
    int faresPaid_ = 0;
    int checkpoints_ = 0;
    int lastCash_ = -1;
    bool fareShown_ = false;
    double standingSince_ = -1;
    double incompleteTaskSince_ = -1;
    vt::Ref<CollisionCounter> collisions_;
    int notedCollisions_ = 0;
    double touchingSince_ = -1;
    TrafficAhead::Cause heldBy_ = TrafficAhead::Cause::None;
    double trafficWaitSince_ = -1;
};

} // namespace vantorra
