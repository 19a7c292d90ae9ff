/*
 * Checks the scripted cars' reasons to stop, go on, hide, flash and honk. The fixture builds cars
 * that follow a straight path and box-shaped trigger zones that a test moves on and off them by
 * hand. A car counts as held or moving when its path mover and its wheels agree, so a half-stopped
 * car satisfies neither. Most timings are checked just before and just after the expected moment,
 * which makes the order and length of the runs part of each test.
 */
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/path/path_mover.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/core/save_data.h"
#include "game/traffic/get_distance.h"
#include "game/traffic/player_car_traffic.h"
#include "game/traffic/state_controller1.h"
#include "game/traffic/traffic_car_horn.h"
#include "game/traffic/traffic_intraction.h"
#include "game/traffic/trig.h"
#include "game/traffic/trigger.h"
#include "game/vehicle/wheel_rotation.h"
#include "tests/game/passengers/stops_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vantorra::test {

// Builds the cars and zones on top of the stops fixture, which supplies the level, the bus and the
// moves of the bus.
class ScriptedCarsTest : public StopsTest {
protected:
    // A scripted car that drives along +z at 10 m/s from z -40 on the line x once it is started,
    // with two spinning wheels.
    vt::GameObject* car(const std::string& name, float x, const std::string& tag = "car1") {
        vt::GameObject* car = makeObject(name);
        car->setTag(tag);
        auto* body = car->AddComponent<vt::Rigidbody>();
        // The path mover places the car, so forces and gravity must not move it as well.
        body->setIsKinematic(true);
        body->setUseGravity(false);
        car->AddComponent<vt::BoxCollider>()->setSize({1.8f, 1.5f, 4});
        auto* mover = car->AddComponent<vt::PathMover>();
        mover->speed = 10;
        // The car waits for StartMoving, which lets a test set up zones and components first.
        mover->playOnStart = false;
        mover->SetPath(std::vector<glm::vec3>{{x, 0, -40}, {x, 0, 400}});
        for (const char* wheel : {"WheelL", "WheelR"})
            makeObject(wheel, car)->AddComponent<WheelRotation>();
        return car;
    }
    // A static trigger zone at (x, 0, z).
    vt::GameObject* zone(const std::string& name, glm::vec3 at, glm::vec3 size = {8, 4, 10}) {
        vt::GameObject* zone = makeObject(name);
        zone->transform().setPosition(at);
        auto* box = zone->AddComponent<vt::BoxCollider>();
        box->setIsTrigger(true);
        box->setSize(size);
        return zone;
    }
    // The two short steps give the physics time to report the entry or exit before the caller
    // starts to count its delay.
    void moveZone(vt::GameObject* zone, glm::vec3 to) {
        zone->transform().setPosition(to);
        step(2, 0.021);
    }
    // Held: the mover stands and every wheel stops; moving: both go.
    static bool held(vt::GameObject* car) {
        bool wheelsStill = true;
        // The argument true is meant to take in inactive children too. With no wheels at all, both
        // helpers would look at the mover alone.
        for (WheelRotation* wheel : car->GetComponentsInChildren<WheelRotation>(true))
            wheelsStill = wheelsStill && !wheel->enabled();
        return !car->GetComponent<vt::PathMover>()->isMoving() && wheelsStill;
    }
    static bool moving(vt::GameObject* car) {
        bool wheelsSpin = true;
        for (WheelRotation* wheel : car->GetComponentsInChildren<WheelRotation>(true))
            wheelsSpin = wheelsSpin && wheel->enabled();
        return car->GetComponent<vt::PathMover>()->isMoving() && wheelsSpin;
    }
    void start(int cityLevel) {
        loadStops(1, cityLevel);
        startDriving();
        moveBusTo(-300); // out of the way
    }
};

TEST_F(ScriptedCarsTest, TwoCarsLeavingTheBusZoneASecondApartEachRestart2point2SecondsAfterItsOwnDeparture) {
    start(3);
    vt::GameObject* busZone = zone("BusZone", {0, 0, 0});
    busZone->setTag("PlayerTrafic");
    busZone->AddComponent<PlayerCarTraffic>();
    vt::GameObject* a = car("CarA", -2);
    vt::GameObject* b = car("CarB", 2);
    for (vt::GameObject* c : {a, b})
        c->GetComponent<vt::PathMover>()->StartMoving();
    // The zone reaches from z -5 to 5 and a car's front is 2 m ahead of its centre, so a car from
    // z -40 touches it after about 33 m, or 3.3 s at 10 m/s.
    runFor(5);
    ASSERT_TRUE(held(a));
    ASSERT_TRUE(held(b));

    // The zone now spans x 2 to 10. Car A spans -2.9 to -1.1 and is out; car B spans 1.1 to 2.9
    // and still overlaps it.
    moveZone(busZone, {6, 0, 0}); // A is out, B still in
    runFor(1);
    moveZone(busZone, {60, 0, 0}); // B is out a second later
    // About 2.05 s have passed since A left, just short of the 2.2 s; the next 0.25 s take it to
    // about 2.3 s.
    runFor(1.0);
    EXPECT_TRUE(held(a)) << "A waits 2.2 s after it left";
    runFor(0.25);
    EXPECT_TRUE(moving(a));
    EXPECT_TRUE(held(b)) << "B counts from its own departure";
    // B left about a second after A, so it has waited some 1.3 s at the check above and 2.3 s
    // after this run.
    runFor(1.0);
    EXPECT_TRUE(moving(b));

    // Back in the zone before its delay is up, a car stays held.
    moveZone(busZone, b->transform().position());
    moveZone(busZone, {60, 0, 0});
    // 1.5 s is less than the delay, so the return must cancel the pending restart. The second 1.5
    // s goes past 2.2 s, when a restart left pending would have set the car going.
    runFor(1.5);
    moveZone(busZone, b->transform().position());
    runFor(1.5);
    EXPECT_TRUE(held(b));

    // The bus put away at a stop lets go of the car in its zone as if it had left it.
    busZone->SetActive(false);
    // The delay is bracketed again: held at 2.1 s, moving at 2.3 s after the zone is switched off.
    runFor(2.1);
    EXPECT_TRUE(held(b));
    runFor(0.2);
    EXPECT_TRUE(moving(b));
}

// One row of the zone test: the zone component to build, the vehicle's tag, the city level, and
// what should happen. When holds is false the release value is not looked at.
struct HoldCase {
    const char* zone;
    const char* tag;
    int cityLevel;
    bool holds;
    double release; // seconds of real time after leaving; 0: never
};

class StopZonesTest : public ScriptedCarsTest, public ::testing::WithParamInterface<HoldCase> {};

// The time runs at half speed, so that a real-time delay shows as such.
TEST_P(StopZonesTest, HoldsWhomItIsForAndReleasesOnItsOwnClock) {
    const HoldCase& c = GetParam();
    start(c.cityLevel);
    vt::GameObject* stopZone = zone("StopZone", {0, 0, 0});
    // The name picks the component; any text other than "trigger" gives Trig.
    if (std::string(c.zone) == "trigger")
        stopZone->AddComponent<trigger>();
    else
        stopZone->AddComponent<Trig>();
    vt::GameObject* v = car("Vehicle", 0, c.tag);
    v->GetComponent<vt::PathMover>()->StartMoving();
    runFor(5);
    // The zone stays where it is, so a vehicle it ignores has driven into it and is still moving
    // after 5 s.
    if (!c.holds) {
        EXPECT_TRUE(moving(v));
        return;
    }
    ASSERT_TRUE(held(v));
    // The slowdown comes after the car is held, so the approach runs at full speed. From here a
    // delay counted in game time would last twice as long as one in real time, and the last check
    // would find the car still held.
    vt::Time::setTimeScale(0.5f);
    moveZone(stopZone, {60, 0, 0});
    if (c.release == 0) {
        runFor(30);
        EXPECT_TRUE(held(v)) << "held for good";
        return;
    }
    // The two runs look 0.15 s before and 0.15 s after the expected release.
    runFor(c.release - 0.15);
    EXPECT_TRUE(held(v));
    runFor(0.3);
    EXPECT_TRUE(moving(v));
}

// Between them the rows say that trigger holds car1 and releases it, holds bus1 at level 4 but not
// at level 3, and that Trig holds car1 for good and lets bus1 pass.
INSTANTIATE_TEST_SUITE_P(Zones, StopZonesTest,
                         ::testing::Values(HoldCase{"trigger", "car1", 3, true, trigger::kRestartDelay},
                                           HoldCase{"trigger", "bus1", 4, true, trigger::kRestartDelay},
                                           HoldCase{"trigger", "bus1", 3, false, 0},
                                           HoldCase{"Trig", "car1", 3, true, 0},
                                           HoldCase{"Trig", "bus1", 4, false, 0}));

TEST_F(ScriptedCarsTest, ACarHeldByTheBusZoneGoesOnHalfASecondAfterTheBusIsFarEnough) {
    start(3);
    vt::GameObject* c = car("Car", 3);
    auto* gap = c->AddComponent<get_distance>();
    gap->distance = 30;
    // Its own queue zone behind it is no reason to wait.
    vt::GameObject* own = zone("Queue", {0, 0, -5}, {2, 2, 4});
    // The false keeps the position given to zone() as a local offset, so the zone rides along with
    // its centre 5 m behind the car's. It spans 3 to 7 m behind, clear of the car's own box.
    own->transform().SetParent(&c->transform(), false);
    own->setTag("trafic");
    c->GetComponent<vt::PathMover>()->StartMoving();
    runFor(0.5);
    ASSERT_TRUE(moving(c));

    // The bus stands in the zone's place, about 7 m from where the car is stopped and so well
    // within the 30 m set above.
    moveBusTo(0);
    vt::GameObject* busZone = zone("BusZone", {0, 0, 0});
    busZone->setTag("PlayerTrafic");
    runFor(4);
    ASSERT_TRUE(held(c));
    moveZone(busZone, {60, 0, 0});
    // Leaving the zone is the first of two conditions. released() stays true while the car waits
    // for the second, the distance of the bus, and is false again once it drives.
    EXPECT_TRUE(gap->released());
    runFor(3);
    EXPECT_TRUE(held(c)) << "the bus is still within 30 m";

    // The bus is now about 47 m away, so the half second starts here: still held after 0.4 s,
    // moving after 0.6 s.
    moveBusTo(40);
    runFor(0.4);
    EXPECT_TRUE(held(c));
    runFor(0.2);
    EXPECT_TRUE(moving(c));
    EXPECT_FALSE(gap->released());

    // Another car's queue zone holds it too.
    vt::GameObject* ahead = car("Ahead", 3);
    vt::GameObject* queue = zone("AheadQueue", {0, 0, -5}, {2, 2, 4});
    queue->transform().SetParent(&ahead->transform(), false);
    queue->setTag("trafic");
    // The car ahead was never started, so it stands 12 m in front and its queue zone begins 5 m
    // from this car's centre. This car's front has 3 m to go, about 0.3 s.
    ahead->transform().setPosition(c->transform().position() + glm::vec3(0, 0, 12));
    runFor(1);
    EXPECT_TRUE(held(c));
}

TEST_F(ScriptedCarsTest, AnUnseenCarIsPutAwayFourSecondsLaterAndComesBackWhenSeen) {
    start(3);
    vt::GameObject* c = car("Car", 3);
    vt::GameObject* body = makeObject("Body", c);
    // The wheels are children 0 and 1, so Body is child 2. It is moved to the front before
    // StateController1 is added, as the checks expect this child to be the one switched off and
    // on.
    c->transform().GetChild(2)->SetSiblingIndex(0);
    auto* state = c->AddComponent<StateController1>();
    c->GetComponent<vt::PathMover>()->StartMoving();
    // The mover was started above, so standing still after this step shows that the controller
    // stopped it as well as hiding the body.
    step();
    EXPECT_FALSE(body->activeSelf()) << "put away from the start";
    EXPECT_FALSE(c->GetComponent<vt::PathMover>()->isMoving());

    state->OnBecameVisible();
    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(c->GetComponent<vt::PathMover>()->isMoving());
    state->OnBecameInvisible();
    // The first wait is broken off after 2 s. Were it still running, it would hide the body 2 s
    // into the second wait, well before the 3.9 s check.
    runFor(2);
    state->OnBecameVisible(); // seen again: the pending hide is off
    state->OnBecameInvisible();
    runFor(3.9);
    EXPECT_TRUE(body->activeSelf());
    runFor(0.2);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(c->GetComponent<vt::PathMover>()->isMoving());
}

TEST_F(ScriptedCarsTest, ACarFlashesItsLightsAtTheBusAndHonksAngrilyWhenTheBusHitsIt) {
    start(3);
    vt::GameObject* c = car("Car", 0);
    // Centred 14 m ahead and 24 m long, the zone runs from the car's front edge at 2 m to 26 m
    // ahead, so the bus at 14 lands in its middle.
    vt::GameObject* lights = zone("HeadlightZone", {0, 0, 14}, {6, 4, 24});
    lights->transform().SetParent(&c->transform(), false);
    auto* horn = lights->AddComponent<TrafficCarHorn>();
    for (const char* name : {"LightL", "LightR"}) {
        vt::GameObject* light = makeObject(name, c);
        // The lights start off, so finding them on shows that the bus entering the zone switched
        // them.
        light->SetActive(false);
        horn->HeadLights.emplace_back(light);
    }
    moveBusTo(14);
    EXPECT_TRUE(horn->HeadLights[0]->activeSelf() && horn->HeadLights[1]->activeSelf());
    moveBusTo(-300);
    EXPECT_FALSE(horn->HeadLights[0]->activeSelf() || horn->HeadLights[1]->activeSelf());

    // An unusual value, so that the check at the end shows the honk took its volume from the
    // player's setting.
    SaveData::Instance->GameVolume = 0.4f;
    auto* angry = c->AddComponent<Traffic_Intraction>();
    angry->AngryEmoji = makeObject("AngryEmoji", c)->AddComponent<vt::ParticleSystem>();
    auto* sound = c->AddComponent<vt::AudioSource>();
    sound->clip = vt::AudioClip::Create("honk", 1);
    angry->audioSource = sound;
    // The collision is filled in by hand and passed straight to the handler, so no real contact is
    // needed. The opponent goes first, because a sound started by the bus would hide a wrong
    // reaction to it.
    vt::Collision hit;
    vt::GameObject* other = makeObject("Opponent");
    other->setTag("AI");
    hit.gameObject = other;
    angry->OnCollisionEnter(hit);
    EXPECT_FALSE(sound->isPlaying()) << "only the player's bus angers it";
    hit.gameObject = bus();
    angry->OnCollisionEnter(hit);
    EXPECT_TRUE(angry->AngryEmoji->isPlaying());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FLOAT_EQ(sound->volume, 0.4f);
}

} // namespace vantorra::test
