/*
 * Plays a level in the player's place, one step per frame through update(). Each step first runs
 * the watchers, which answer ads and pop-ups, count stops, fares and checkpoints and can end the
 * run through result_. Then one handler runs for phase_: confirming, tutorial, engine start or
 * driving, with a race skipping the tutorial. While driving, drive() takes the first armed stop
 * and planRoute() builds a path from lanes or the navigation mesh, bends it around hazards and
 * through pick-ups, and hands it to the vehicle's AI driver. Once result_ is no longer Running,
 * update() does nothing more.
 */
#include "game/autoplay/autopilot.h"

#include "engine/core/game_object.h"
#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/traffic_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "engine/vehicle/vehicle_ai_driver.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/world/lane_route.h"
#include "engine/world/world_geometry.h"
#include "game/ads/ads_manager.h"
#include "game/autoplay/collision_counter.h"
#include "game/autoplay/pick_up_detour.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"
#include "game/menu/popup_panel.h"
#include "game/passengers/bus_stop.h"
#include "game/passengers/cutsen_manager.h"
#include "game/route/objective_controller.h"
#include "game/rules/breakable_hazard.h"
#include "game/rules/landmines.h"
#include "game/rules/speed_check.h"
#include "game/store/cash_pick.h"
#include "game/store/coin.h"
#include "game/traffic/traffic_component.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdio>

namespace vantorra {

namespace {

// The button under `root` whose click calls `operation`, or the first one when none names it.
vt::Button* ButtonCalling(const vt::GameObject* root, const std::string& operation) {
    if (!root) return nullptr;
    std::vector<vt::Button*> buttons = root->GetComponentsInChildren<vt::Button>();
    for (vt::Button* button : buttons)
        for (const vt::UICall& call : button->onClick.calls)
            if (call.operation == operation) return button;
    // The fallback may be a button that does something other than `operation`; watchOffers()
    // therefore checks the button's first call again before it presses.
    return buttons.empty() ? nullptr : buttons.front();
}

// Unlike ButtonCalling() this has no fallback, so tutorial() passes over a button that does
// something else.
bool CallsTutorial(const vt::Button& button) {
    for (const vt::UICall& call : button.onClick.calls)
        if (call.operation == VT_OP(GameManagerU, ContinueTutorial) ||
            call.operation == VT_OP(GameManagerU, ContinueTutorialHighway))
            return true;
    return false;
}

// Accepts null, so a result of ButtonCalling() can be passed in without a check of its own.
bool Usable(const vt::Button* button) {
    return button && button->isActiveAndEnabled() && button->interactable();
}

vt::VehicleController* VehicleOf(vt::GameObject& bus) {
    return bus.GetComponentInChildren<vt::VehicleController>(true);
}

} // namespace

Autopilot::Autopilot(Report report, bool acceptOffers)
    : report_(std::move(report)), acceptOffers_(acceptOffers) {}

// A negative startTime_ means that update() has not yet met an enabled game manager; until then
// the clock reads zero.
double Autopilot::gameSeconds() const {
    return startTime_ < 0 ? 0 : vt::Time::timeAsDouble() - startTime_;
}

void Autopilot::note(const std::string& event) {
    if (!report_) return;
    char time[32];
    // Pads the seconds to seven characters so the timeline lines up: 42.3 gets three spaces in
    // front. snprintf stops at the buffer's size, so a huge time is cut instead of overrunning it.
    std::snprintf(time, sizeof time, "%7.1f s  ", gameSeconds());
    report_(time + event);
}

bool Autopilot::press(const vt::GameObject* control, const char* what) {
    if (!control) return false;
    // The press goes through the UI by the control's path, so the UI can refuse it. A refusal is
    // noted and returned as false, and most callers then leave their state alone and try again in
    // a later frame.
    vt::PressResult pressed = vt::UI::Press(control->path());
    if (!pressed) {
        note(std::string("could not press ") + what + ": " + pressed.message);
        return false;
    }
    ++presses_;
    return true;
}

void Autopilot::update() {
    if (finished()) return;
    GameManagerU* gm = GameManagerU::instance.get();
    // Without an enabled manager nothing is started, so the run's clock begins at the first frame
    // that has one.
    if (!gm || !gm->isActiveAndEnabled()) return;
    if (startTime_ < 0) {
        startTime_ = vt::Time::timeAsDouble();
        // Replaces the initial -1, so that the first comparison in watchFares() starts from the
        // cash in hand.
        lastCash_ = SaveData::Instance ? SaveData::Instance->TotalCash : 0;
        note("level loaded");
        phase_ = Phase::Confirming;
    }
    // The end is checked before the other watchers, so no offer or stop is handled once an end
    // panel is up.
    watchEnd();
    if (finished()) return;
    watchOffers();
    // A race has no stops to look for (the search walks the whole scene).
    if (ModeOf(gm->setup().mode()) != Mode::Race) watchStops();
    watchFares();
    watchCheckpoints();
    // watchStops() can also end the run, when the wait for the level's task times out; the phase
    // handler must not act after that.
    if (finished()) return;
    switch (phase_) {
    case Phase::WaitingForLevel:
    case Phase::Confirming:
        confirm();
        break;
    case Phase::Tutorial:
        tutorial();
        break;
    case Phase::StartingEngine:
        startEngine();
        break;
    case Phase::Driving:
        drive();
        break;
    }
}

void Autopilot::confirm() {
    GameManagerU& gm = *GameManagerU::instance;
    if (!IsShownInScene(gm.levelDescriptionPanel.get())) {
        // The race shows no description; its countdown starts the drive.
        if (ModeOf(gm.setup().mode()) == Mode::Race) phase_ = Phase::StartingEngine;
        return;
    }
    vt::Button* ok = ButtonCalling(gm.levelDescriptionPanel.get(), VT_OP(GameManagerU, OnClickOK));
    // Read before the press, since the note below is about the state the click found, not the one
    // it left.
    const bool previewing =
        Objective_Controller::instance && Objective_Controller::instance->previewRunning();
    // If the button is not usable yet or the press is refused, phase_ stays as it is and the next
    // frame tries again.
    if (Usable(ok) && press(&ok->gameObject(), "the level description's OK")) {
        if (previewing) note("route preview skipped");
        note("level description confirmed");
        phase_ = Phase::Tutorial;
    }
}

void Autopilot::tutorial() {
    GameManagerU& gm = *GameManagerU::instance;
    vt::Button* engine = ButtonCalling(gm.engineBtn.get(), VT_OP(GameManagerU, StartEngin));
    // A usable engine button marks the end of the tutorial. It also covers a level with no
    // tutorial steps to tap, which passes straight through here.
    if (IsShownInScene(gm.engineBtn.get()) && Usable(engine)) {
        phase_ = Phase::StartingEngine;
        return;
    }
    // The tutorial goes on by a tap on its panel or, once the panel is locked, by a hint's own button.
    std::vector<const vt::GameObject*> places{gm.TutorialPanel.get()};
    // Hints come after the panel, so a usable button on the panel is taken first.
    for (const auto& hint : gm.TutorialObjects)
        places.push_back(hint.get());
    for (const vt::GameObject* place : places) {
        if (!place || !place->activeInHierarchy()) continue;
        for (vt::Button* next : place->GetComponentsInChildren<vt::Button>()) {
            if (!Usable(next) || !CallsTutorial(*next)) continue;
            // One attempt per frame, whether or not it succeeds: the click can change what is
            // shown, so the buttons are looked up afresh next time.
            if (press(&next->gameObject(), "the tutorial")) note("tutorial step");
            return;
        }
    }
}

void Autopilot::startEngine() {
    GameManagerU& gm = *GameManagerU::instance;
    // A race needs no engine button here; from the next frame drive() hands control to race_.
    if (ModeOf(gm.setup().mode()) == Mode::Race) {
        phase_ = Phase::Driving;
        return;
    }
    vt::Button* engine = ButtonCalling(gm.engineBtn.get(), VT_OP(GameManagerU, StartEngin));
    if (IsShownInScene(gm.engineBtn.get()) && Usable(engine) &&
        press(&engine->gameObject(), "the engine button")) {
        note("engine started");
        phase_ = Phase::Driving;
    }
}

// An empty list is searched for again at each call, so stops that appear late are still found.
// Once one has been found the list is kept and no further search is made.
const std::vector<vt::Ref<BusStop>>& Autopilot::stops() {
    if (stops_.empty())
        for (vt::GameObject* root : vt::World::Current()->roots())
            for (BusStop* stop : root->GetComponentsInChildren<BusStop>(true))
                stops_.emplace_back(stop);
    return stops_;
}

// Reads stops_ directly and does not search, so it depends on watchStops() having called stops()
// earlier in the same update(). With several candidates the first in scene order wins.
BusStop* Autopilot::armedStop() const {
    for (const auto& stop : stops_)
        if (stop && stop->isActiveAndEnabled() && !stop->serving()) return stop.get();
    return nullptr;
}

float Autopilot::speedLimit() const {
    // In km/h, the unit of kSpeedCheckKmh. Near a check the lower of the two applies: 75 drops to
    // 48 on a highway, while 40 stays 40 elsewhere.
    return ModeOf(GameManagerU::instance->setup().mode()) == Mode::Highway ? 75 : 40;
}

bool Autopilot::planRoute(vt::GameObject& bus, const BusStop& stop) {
    vt::VehicleController* vehicle = VehicleOf(bus);
    if (!vehicle) {
        note("the bus has no vehicle controller");
        return false;
    }
    const glm::vec3 from = vehicle->transform().position();
    const glm::vec3 to = stop.transform().position();
    // Along the traffic lanes the bus keeps to its own side of the road and its bends stay on the
    // road; the navigation mesh's shortest line hugs the inside of every bend, half the bus beyond it.
    std::vector<glm::vec3> points;
    if (const vt::WorldGeometry* geometry = vt::WorldGeometry::Active(); geometry && geometry->world())
        points = vt::PlanLaneRoute(geometry->lanes(), from, vehicle->transform().forward(), to);
    // navMeshRoute() returns at least two points, so the list cannot be empty when its last point
    // is replaced below.
    if (points.empty()) points = navMeshRoute(from, to, stop);
    // Into the zone's middle: the path ends at the stop's own position.
    points.back() = to;
    // Clear of the hazards first, then through the task's pick-ups, which lie in lane.
    points = clearOfHazards(points);
    // taskPickUps() is empty when the task is done or counts neither coins nor cash, which leaves
    // no detours to make.
    points = ThroughPickUps(points, taskPickUps(), kPickUpReach, kPickUpClearance);
    auto* driver = vehicle->gameObject().GetComponent<vt::VehicleAIDriver>();
    // The driver component is added for the first route and reused for later ones.
    if (!driver) driver = vehicle->gameObject().AddComponent<vt::VehicleAIDriver>();
    // keepToSpeedChecks() changes the limit just when the bus crosses the edge of a check's reach.
    // A route planned inside that reach must therefore set the lowered limit itself.
    driver->speedLimit = slowForCheck_ ? std::min(speedLimit(), kSpeedCheckKmh) : speedLimit();
    driver->stopDistance = 0;
    driver->SetPath(std::move(points));
    driver->setEnabled(true);
    return true;
}

// Works in the ground plane: x and z are moved out of each circle, and pushing leaves a point's
// height as it was. The first and last points stay fixed, so the path still starts at the bus and
// ends at the stop.
std::vector<glm::vec3> Autopilot::clearOfHazards(const std::vector<glm::vec3>& path) const {
    struct Obstacle {
        glm::vec2 at;
        float clearance;
    };
    std::vector<Obstacle> obstacles;
    const auto add = [&obstacles](const vt::Component& c, float clearance) {
        // An inactive mine or hazard is not in the way, so it does not bend the path.
        if (!c.gameObject().activeInHierarchy()) return;
        const glm::vec3 p = c.transform().position();
        obstacles.push_back({{p.x, p.z}, clearance});
    };
    for (vt::GameObject* root : vt::World::Current()->roots()) {
        for (landmines* mine : root->GetComponentsInChildren<landmines>())
            add(*mine, kMineClearance);
        for (BreakableHazard* hazard : root->GetComponentsInChildren<BreakableHazard>())
            add(*hazard, kHazardClearance);
    }
    if (obstacles.empty() || path.size() < 2) return path;
    // Close-spaced points, each pushed out of every obstacle's circle; the last (the stop) stays.
    constexpr float kSpacing = 3.0f;
    std::vector<glm::vec3> out{path.front()};
    for (std::size_t i = 1; i < path.size(); ++i) {
        const glm::vec3 a = path[i - 1], b = path[i];
        // Rounds down, with at least one piece so that the division below is valid: a 10 m leg
        // becomes three pieces of 3.33 m, and a 2 m leg stays whole.
        const int pieces = std::max(1, static_cast<int>(glm::length(b - a) / kSpacing));
        for (int k = 1; k <= pieces; ++k)
            out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces)));
    }
    const auto pushOut = [&out, &obstacles] {
        // Leaving out both ends keeps them in place and makes the neighbours i - 1 and i + 1
        // valid.
        for (std::size_t i = 1; i + 1 < out.size(); ++i)
            for (const Obstacle& o : obstacles) {
                // The vector from the obstacle's middle to the point. With a clearance of 7, a
                // point 3 m to the side is moved out along this line until it is 7 m away.
                glm::vec2 away(out[i].x - o.at.x, out[i].z - o.at.y);
                const float d = glm::length(away);
                if (d >= o.clearance) continue;
                // The heading, taken from the two neighbours. A point on the obstacle's middle has
                // no direction of its own to normalize, so it uses this turned by 90 degrees:
                // heading (0, 1) gives (1, 0). If the neighbours coincide too, +x is used.
                const glm::vec2 along(out[i + 1].x - out[i - 1].x, out[i + 1].z - out[i - 1].z);
                // Straight at it: step aside to the right of the way.
                if (d < 0.01f) away = glm::length(along) > 0 ? glm::vec2(along.y, -along.x) : glm::vec2(1, 0);
                const glm::vec2 moved = o.at + glm::normalize(away) * o.clearance;
                out[i].x = moved.x;
                out[i].z = moved.y;
            }
    };
    // Pushed points make a sudden kink that the driver would cut; smoothing spreads the swerve over
    // the stretch before and after, and the next push keeps it clear.
    pushOut();
    for (int pass = 0; pass < 30; ++pass) {
        // A separate copy, so each average reads its neighbours from before this pass. A lone
        // point 4 m out between points at 0 becomes 2 m, and its neighbours become 1 m each.
        std::vector<glm::vec3> smooth = out;
        for (std::size_t i = 1; i + 1 < out.size(); ++i)
            smooth[i] = (out[i - 1] + 2.0f * out[i] + out[i + 1]) * 0.25f;
        out = std::move(smooth);
        // Smoothing draws points back towards the obstacles, so each pass, including the last,
        // ends with a push.
        pushOut();
    }
    return out;
}

std::vector<glm::vec3> Autopilot::navMeshRoute(const glm::vec3& from, const glm::vec3& to,
                                               const BusStop& stop) {
    const int drivable = vt::NavMesh::Area(vt::kNavAreaRoad) | vt::NavMesh::Area(vt::kNavAreaDirt) |
                         vt::NavMesh::Area(vt::kNavAreaGround);
    vt::NavMeshPath path = vt::NavMesh::CalculatePath(from, to, drivable);
    // The first try keeps to road, dirt and ground. The unrestricted one is made just when that
    // path is invalid; a partial path is kept and noted.
    if (path.status == vt::NavMeshPathStatus::Invalid) path = vt::NavMesh::CalculatePath(from, to);
    if (path.status != vt::NavMeshPathStatus::Complete)
        note(std::string("the navigation mesh has ") +
             (path.status == vt::NavMeshPathStatus::Partial ? "only a partial path" : "no path") + " to " +
             stop.gameObject().name());
    // Fewer than two corners give nothing to follow, so the route becomes a straight line to the
    // stop.
    if (path.corners.size() < 2) return {from, to};
    return path.corners;
}

void Autopilot::drive() {
    GameManagerU& gm = *GameManagerU::instance;
    vt::GameObject* bus = gm.setup().bus();
    if (!bus || !bus->activeInHierarchy()) {
        target_.reset(); // at a stop: the bus comes back elsewhere
        // With the target cleared as well, the bus gets a new route when it returns, even if the
        // same stop is armed.
        standingSince_ = -1;
        return;
    }
    // The counter is added once, in the first frame in which the bus has a body, and kept in
    // collisions_.
    if (!collisions_)
        if (vt::VehicleController* vehicle = VehicleOf(*bus); vehicle && vehicle->body())
            collisions_ = vehicle->body()->gameObject().AddComponent<CollisionCounter>();
    watchCollisions();
    if (ModeOf(gm.setup().mode()) == Mode::Race) {
        race_.update(gameSeconds(), [this](const std::string& event) { note(event); });
        return;
    }
    // Runs before the search for an armed stop, so the limit is also kept up to date while no stop
    // is armed.
    keepToSpeedChecks(*bus);
    BusStop* armed = armedStop();
    if (!armed) return;
    vt::VehicleController* vehicle = VehicleOf(*bus);
    if (vehicle && vehicle->transform().position().y < kLostDepth) {
        result_ = Result::Failed;
        const glm::vec3 at = vehicle->transform().position();
        char where[96];
        std::snprintf(where, sizeof where, " near x %.0f, z %.0f", at.x, at.z);
        note(std::string("gave up: the bus fell through the ground") + where);
        return;
    }
    const bool held = vehicle && keepBehindTraffic(*vehicle);
    // Waiting behind traffic or at a light is not being stuck.
    const bool standing = vehicle && !held && vehicle->speed() / 3.6f < kStuckSpeed;
    // The clock restarts as soon as the bus moves or is held, so just an unbroken stand counts.
    // The speed is divided by 3.6 for metres per second: 3 km/h is 0.83, below kStuckSpeed, and
    // counts as standing.
    if (!standing)
        standingSince_ = -1;
    else if (standingSince_ < 0)
        standingSince_ = gameSeconds();
    const bool stuck = standing && standingSince_ >= 0 && gameSeconds() - standingSince_ > kStuckSeconds;
    // A route is kept until the armed stop changes or the bus is stuck. While the bus waits at the
    // last stop for the level's task, standing is expected and does not cause a new plan.
    if (target_.get() == armed && (!stuck || incompleteTaskSince_ >= 0)) return;
    if (stuck) {
        note("standing still; planning the route again");
        // Pressed against a vehicle that waits for the bus: neither would move on.
        if (vehicle && trafficBeside(vehicle->transform().position())) clearJam("held by traffic");
    }
    // The standing clock starts over with the new route, giving it the full kStuckSeconds before
    // the next replan.
    target_ = armed;
    standingSince_ = -1;
    if (planRoute(*bus, *armed)) note("driving to " + armed->gameObject().name());
}

void Autopilot::keepToSpeedChecks(vt::GameObject& bus) {
    // A flag of its own, because a level may have no speed checks; testing for an empty list would
    // then search the scene every frame.
    if (!speedChecksFound_) {
        speedChecksFound_ = true;
        for (vt::GameObject* root : vt::World::Current()->roots())
            for (SpeedCheck* check : root->GetComponentsInChildren<SpeedCheck>(true))
                speedChecks_.push_back(check->transform().position());
    }
    vt::VehicleController* vehicle = VehicleOf(bus);
    auto* driver = vehicle ? vehicle->gameObject().GetComponent<vt::VehicleAIDriver>() : nullptr;
    // There is no driver before the first planRoute(). slowForCheck_ stays unchanged, so the
    // change is picked up once there is one.
    if (!driver) return;
    const glm::vec3 at = vehicle->transform().position();
    bool near = false;
    // Distance is measured on the ground plane, so a difference in height does not matter. One
    // check within reach is enough.
    for (const glm::vec3& check : speedChecks_)
        near = near || glm::length(glm::vec2(check.x - at.x, check.z - at.z)) < kSpeedCheckReach;
    // Acts just on entering or leaving the reach, so the note appears once for each approach.
    if (near == slowForCheck_) return;
    slowForCheck_ = near;
    driver->speedLimit = near ? std::min(speedLimit(), kSpeedCheckKmh) : speedLimit();
    if (near) note("slowing for a speed check");
}

void Autopilot::watchStops() {
    for (const auto& ref : stops()) {
        BusStop* stop = ref.get();
        if (!stop || !stop->serving()) continue;
        // A stop goes on serving over many frames; served_ makes it count once.
        if (std::find(served_.begin(), served_.end(), ref) != served_.end()) continue;
        served_.push_back(ref);
        ++stopsReached_;
        note(stop->gameObject().name() + " reached");
        if (stop->tempcutsceen)
            if (auto* scene = stop->tempcutsceen->GetComponent<Cutsen_Manager>()) {
                // End decides which list is counted: the passengers getting out when it is set,
                // those getting in otherwise.
                const std::size_t n =
                    scene->End ? scene->passengerOutBus.size() : scene->passengerInBus.size();
                note(std::to_string(n) + (scene->End ? " passengers alighting" : " passengers boarding"));
            }
    }
    GameManagerU& gm = *GameManagerU::instance;
    // The first sight of the panel starts the clock, and hiding the panel later does not reset it.
    if (IsShownInScene(gm.IncompleteTaskPanel.get()) && incompleteTaskSince_ < 0) {
        incompleteTaskSince_ = gameSeconds();
        note("last stop reached before the level's task is done");
    }
    // If the task gets done in the meantime, the wait does not end in failure, however long it
    // took.
    if (incompleteTaskSince_ >= 0 && !gm.flow().taskDone() &&
        gameSeconds() - incompleteTaskSince_ > kTaskWaitSeconds) {
        result_ = Result::Failed;
        note("gave up: the level's task is not done");
    }
}

void Autopilot::watchCheckpoints() {
    const int passed = GameManager::Instance().CheckpostCounter;
    // A counter that falls is followed without a note: after going from 3 to 0, the next 1 is
    // reported again.
    if (passed > checkpoints_) note("checkpoint " + std::to_string(passed) + " passed");
    checkpoints_ = passed;
}

std::vector<glm::vec3> Autopilot::taskPickUps() const {
    GameManagerU& gm = *GameManagerU::instance;
    const LevelTask task = LevelRules::For(gm.setup().mode(), gm.setup().levelNumber()).task;
    std::vector<glm::vec3> points;
    // Either of the two tasks gathers both coins and cash items below; any other task gathers
    // none.
    if (gm.flow().taskDone() || (task != LevelTask::Coins && task != LevelTask::Cash)) return points;
    for (vt::GameObject* root : vt::World::Current()->roots()) {
        for (const Coin* coin : root->GetComponentsInChildren<Coin>())
            if (!coin->picked()) points.push_back(coin->transform().position());
        for (const CashPick* cash : root->GetComponentsInChildren<CashPick>())
            if (!cash->picked()) points.push_back(cash->transform().position());
    }
    return points;
}

// A fare shows its amount on the display; pick-ups pay too, so the coins alone do not tell.
void Autopilot::watchFares() {
    GameManagerU& gm = *GameManagerU::instance;
    const bool fareShown = IsShownInScene(gm.FareAmountObject.get());
    const int cash = SaveData::Instance ? SaveData::Instance->TotalCash : 0;
    // Counts the frame in which the display appears, not those in which it stays up. The amount is
    // the change since the previous frame: 120 followed by 170 is noted as +50.
    if (fareShown && !fareShown_ && phase_ == Phase::Driving && !gm.flow().levelComplete()) {
        ++faresPaid_;
        note("fare paid: +" + std::to_string(cash - lastCash_) + " coins (total " + std::to_string(cash) +
             ")");
    }
    // Updated in every phase, so a display that was already up when driving began is not counted
    // as a new fare.
    fareShown_ = fareShown;
    lastCash_ = cash;
}

// A full-screen house ad is closed with its button once it shows; the revive offer is taken once
// or refused; the coin bundle is taken once the drive has begun.
void Autopilot::watchOffers() {
    closeHouseAd();
    answerPopup();
    GameManagerU& gm = *GameManagerU::instance;
    watchRevive(gm);
    watchFuel(gm);
    // The revive and fuel handling above comes before this test, because it also has work to do
    // when offers are not accepted.
    if (!acceptOffers_ || cashOfferTaken_ || phase_ != Phase::Driving) return;
    const vt::Button* cash = ButtonCalling(gm.GamePlayPanel.get(), VT_OP(GameManagerU, WatchVideoToGiveCash));
    // ButtonCalling() may have returned its fallback, and pressing that would do something else on
    // the gameplay panel.
    const bool callsCash = cash && !cash->onClick.calls.empty() &&
                           cash->onClick.calls.front().operation == VT_OP(GameManagerU, WatchVideoToGiveCash);
    AdsManager* ads = AdsManager::Instance();
    if (callsCash && Usable(cash) && ads && ads->isRewardedVideoAdLoaded() &&
        press(&cash->gameObject(), "the coin offer")) {
        cashOfferTaken_ = true;
        note("coin offer taken");
    }
}

void Autopilot::watchRevive(GameManagerU& gm) {
    if (!IsShownInScene(gm.TapToWatch.get())) return;
    if (acceptOffers_ && !reviveTaken_) {
        const vt::Button* watch = ButtonCalling(gm.TapToWatch.get(), VT_OP(GameManagerU, WatchVideoToRevive));
        if (!Usable(watch) || vt::Time::realtimeAsDouble() < nextOfferPress_) return;
        // Set before the press, so a refused press also waits a second before the next try.
        nextOfferPress_ = vt::Time::realtimeAsDouble() + 1;
        if (!press(&watch->gameObject(), "the revive offer")) return;
        // Without a video the button stays usable and says so; it is tried again a second later.
        if (!watch->interactable()) {
            reviveTaken_ = true;
            note("revive offer taken");
        }
        return;
    }
    // Also reached with offers accepted once reviveTaken_ is set, so a second revive offer is
    // refused. The refusal is pressed once per run.
    if (!reviveRefused_ && IsShownInScene(gm.ReviveNoThanksBtn.get()) &&
        press(gm.ReviveNoThanksBtn.get(), "the revive refusal")) {
        reviveRefused_ = true;
        note("revive offer refused");
    }
}

// A low tank is filled with the display's video when offers are taken; a filling station's pop-up
// is answered by the tank and the purse.
void Autopilot::watchFuel(GameManagerU& gm) {
    if (gm.fuel().popupOpen()) {
        answerFillingStation(gm);
        return;
    }
    // With the pop-up closed both flags are cleared, so the next filling station gets its own
    // pause and its own try at the video.
    stationVideoPressed_ = false;
    stationSeen_ = false;
    if (!acceptOffers_ || gm.fuel().level() > FuelTank::kLowLevel || !IsShownInScene(gm.watchVideoBtn.get()))
        return;
    const vt::Button* video = ButtonCalling(gm.watchVideoBtn.get(), VT_OP(GameManagerU, WatchVideoForRefill));
    AdsManager* ads = AdsManager::Instance();
    if (!Usable(video) || !ads || !ads->isRewardedVideoAdLoaded() ||
        vt::Time::realtimeAsDouble() < nextFuelPress_)
        return;
    // Shares its timer with the filling station. This one waits five seconds, whether or not the
    // press succeeds, while a newly opened pop-up sets its own pause instead.
    nextFuelPress_ = vt::Time::realtimeAsDouble() + 5;
    if (press(&video->gameObject(), "the fuel video")) note("low on fuel: fuel video taken");
}

void Autopilot::answerFillingStation(GameManagerU& gm) {
    // A moment to read the pop-up first, as a player would.
    if (!stationSeen_) {
        stationSeen_ = true;
        // Overwrites any wait left from the fuel video, so the first answer comes kStationPause
        // after the pop-up is first seen.
        nextFuelPress_ = vt::Time::realtimeAsDouble() + kStationPause;
    }
    if (vt::Time::realtimeAsDouble() < nextFuelPress_) return;
    // At most one round of answers a second, which leaves the pop-up time to react to a press.
    nextFuelPress_ = vt::Time::realtimeAsDouble() + 1;
    const vt::GameObject* popup = gm.RefillCashPanel.get();
    const vt::Button* pay = ButtonCalling(popup, VT_OP(GameManagerU, RefillOnCash));
    const vt::Button* video = ButtonCalling(popup, VT_OP(GameManagerU, WatchVideoForRefill));
    const vt::Button* close = ButtonCalling(popup, VT_OP(GameManagerU, CloseRefuelPopUp));
    // Adding a half rounds to the nearest whole percent: a level of 0.746 gives 75.1 and is shown
    // as 75.
    const int percent = static_cast<int>(gm.fuel().level() * 100 + 0.5f);
    const bool wants = gm.fuel().level() < kRefuelBelow;
    // Coins come first, then the video if offers are accepted, and closing last. After a refill
    // that lifts the level to kRefuelBelow or more, `wants` is false and a pop-up that is still
    // open is closed.
    if (wants && Progress().TotalCash >= FuelTank::kRefillPrice && Usable(pay)) {
        if (press(&pay->gameObject(), "the refill button"))
            note("filling station: refilled at " + std::to_string(percent) + "% for " +
                 std::to_string(FuelTank::kRefillPrice) + " coins");
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (wants && acceptOffers_ && !stationVideoPressed_ && Usable(video) && ads &&
        ads->isRewardedVideoAdLoaded()) {
        // Set before the press, so the video is tried once per visit even if the press is refused.
        stationVideoPressed_ = true;
        if (press(&video->gameObject(), "the refill video"))
            note("filling station: refill video at " + std::to_string(percent) + "%");
        return;
    }
    // A video under way leaves its button waiting; one that failed leaves the pop-up to close.
    if (stationVideoPressed_ && video && !video->interactable()) return;
    // Reached when the tank is full enough, or when neither coins nor a video can fill it.
    if (Usable(close) && press(&close->gameObject(), "the filling station's close button"))
        note("filling station passed at " + std::to_string(percent) + "%");
}

// The pop-up service's consent question is answered by the setting; a message is closed.
void Autopilot::answerPopup() {
    Popup_Panel* popup = Popup_Panel::instance.get();
    if (!popup || !popup->Showing()) return;
    // The consent button tells a question from a plain message, and so decides which buttons can
    // be the answer.
    const bool question = IsShownInScene(popup->_okConcentBtn.get());
    const vt::GameObject* answer =
        question ? (acceptOffers_ ? popup->_okConcentBtn.get() : popup->_cancleConcentBtn.get())
                 : popup->cancleBtn.get();
    if (press(answer, "the pop-up"))
        note(question ? (acceptOffers_ ? "consent given" : "consent refused") : "pop-up closed");
}

// An interstitial over the game is closed once its button shows; a rewarded clip is watched.
void Autopilot::closeHouseAd() {
    // Looked up by its full path in each frame; with no such object, or an inactive one, nothing
    // is pressed.
    const vt::GameObject* close = vt::GameObject::Find("/HouseAds/Interstitial/Card/Close");
    if (close && close->activeInHierarchy() && press(close, "the ad's close button")) note("ad closed");
}

void Autopilot::watchEnd() {
    GameManagerU& gm = *GameManagerU::instance;
    // Completion is tested first, so it wins if both panels are showing. Setting result_ makes
    // finished() true, which stops update() in this same frame.
    if (IsShownInScene(gm.levelCompletePanel.get())) {
        result_ = Result::Completed;
        note("level completed");
    } else if (IsShownInScene(gm.levelFailedPanel.get())) {
        result_ = Result::Failed;
        note("level failed");
    }
}

} // namespace vantorra
