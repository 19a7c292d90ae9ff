/*
 * Tests the traffic lights alone on hand-built junctions, then the whole traffic system in loaded
 * scenes. The light tests advance time in small steps and compare the states they read. The scene
 * tests load a road network, add a TrafficSystem, call Initialize with a centre object and then
 * step the engine, tallying events frame by frame and judging the totals at the end. Where they
 * ask physics about overlaps, they sync the transforms first, so that the colliders stand where
 * the vehicles were just moved.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/traffic_system.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace vt::test {
namespace {

// The graph has no lanes: the lights need just the junction and its number of approaches, which is
// also the number of turns in a cycle.
LaneGraph OneSignalledJunction(int approaches) {
    LaneGraph graph;
    graph.junctions.resize(1);
    graph.junctions[0].signalled = true;
    graph.junctions[0].approachCount = approaches;
    return graph;
}

TEST(TrafficLightsTest, ApproachesTakeTurnsWithYellowAndAllRedBetween) {
    const LaneGraph graph = OneSignalledJunction(3);
    TrafficLights lights;
    lights.greenTime = 10;
    lights.yellowTime = 3;
    lights.allRedTime = 2;
    lights.reset(graph);
    // Find the start of approach 0's green, then walk through one cycle of 45 s.
    while (lights.state(0, 0) != LightState::Green || lights.state(0, 2) != LightState::Red)
        lights.advance(0.01f);
    // The loop above may stop anywhere in approach 0's green, depending on where reset() starts
    // the cycle. Running that green out gives a known starting point: the first step of its
    // yellow.
    while (lights.state(0, 0) == LightState::Green)
        lights.advance(0.01f);
    std::vector<std::vector<LightState>> seen(3);
    // 4500 steps of 0.01 s are 45 s, one cycle of three turns of 10 + 3 + 2 s.
    for (int i = 0; i < 4500; ++i) {
        int greens = 0;
        for (int a = 0; a < 3; ++a) {
            LightState s = lights.state(0, a);
            // Yellow counts as going too, so one approach's yellow may not overlap another's
            // green.
            greens += s != LightState::Red ? 1 : 0;
            // A state is stored only when it differs from the last one, which reduces 4500 samples
            // to the sequence of phases.
            if (seen[static_cast<std::size_t>(a)].empty() || seen[static_cast<std::size_t>(a)].back() != s)
                seen[static_cast<std::size_t>(a)].push_back(s);
        }
        EXPECT_LE(greens, 1) << "two approaches may go at once at " << i;
        lights.advance(0.01f);
    }
    using enum LightState;
    // From the start of its yellow, approach 0 has 3 s of yellow, 32 s of red and 10 s of green,
    // which ends just as the walk does. The other two start and end in red, so red appears twice
    // for them.
    EXPECT_THAT(seen[0], ::testing::ElementsAre(Yellow, Red, Green));
    EXPECT_THAT(seen[1], ::testing::ElementsAre(Red, Green, Yellow, Red));
    EXPECT_THAT(seen[2], ::testing::ElementsAre(Red, Green, Yellow, Red));
    // Approach 0 is at the end of its green: 1 goes after its yellow and the all-red, then 2.
    EXPECT_NEAR(lights.timeToGreen(0, 1), 5.0f, 0.05f);
    // Approach 1 gets its green after 3 + 2 = 5 s; its own turn of 15 s then has to pass, which
    // makes 20 s for approach 2.
    EXPECT_NEAR(lights.timeToGreen(0, 2), 20.0f, 0.05f);
}

// The lights work out a junction's turn once per moment; new phase lengths take effect at once.
TEST(TrafficLightsTest, NewPhaseLengthsApplyWithoutTimePassing) {
    const LaneGraph graph = OneSignalledJunction(2);
    TrafficLights lights;
    lights.reset(graph);
    // The small step makes the loop stop within 0.05 s of the start of yellow, so the time into
    // the cycle is known closely enough for the sums below.
    while (lights.state(0, 0) != LightState::Yellow)
        lights.advance(0.05f);
    EXPECT_EQ(lights.state(0, 1), LightState::Red);
    // Turns of 4 + 3 + 2 s: 12 s into the cycle approach 1 has had 3 s of its green.
    lights.greenTime = 4;
    // There is no advance() between the new length and these reads, so a state remembered for this
    // moment under the old lengths would fail here.
    EXPECT_EQ(lights.state(0, 0), LightState::Red);
    EXPECT_EQ(lights.state(0, 1), LightState::Green);
}

// The signal poles redraw a junction only when its phase key changes: no state may change without.
TEST(TrafficLightsTest, ThePhaseKeyChangesWheneverAnApproachsStateDoes) {
    LaneGraph graph;
    graph.junctions.resize(2);
    graph.junctions[0].signalled = true;
    graph.junctions[0].approachCount = 3;
    graph.junctions[1].approachCount = 1; // not signalled: always green
    TrafficLights lights;
    lights.reset(graph);
    std::vector<LightState> before;
    int keyBefore = lights.phaseKey(0), changes = 0;
    for (int i = 0; i < 6000; ++i) {
        std::vector<LightState> now;
        for (int a = 0; a < 3; ++a)
            now.push_back(lights.state(0, a));
        const int key = lights.phaseKey(0);
        // The first pass has nothing to compare with. The check goes one way: a changed state
        // needs a new key, but a new key with unchanged states is allowed.
        if (!before.empty() && now != before) {
            ++changes;
            EXPECT_NE(key, keyBefore) << "at " << i;
        }
        before = now;
        // State and key are kept as a pair from the same moment, before time moves on; otherwise
        // the next comparison would mix two moments.
        keyBefore = key;
        lights.advance(0.013f);
    }
    EXPECT_GE(changes, 8) << "two cycles of three approaches";
    EXPECT_EQ(lights.phaseKey(1), -1);
    // The graph has two junctions, so 7 is out of range; it gives the same -1 as a junction
    // without signals.
    EXPECT_EQ(lights.phaseKey(7), -1);
}

// Traffic in the grid city (junctions every 80 m from 0 to 240) around its middle.
class TrafficTest : public EngineTest {
protected:
    // The scene is loaded before the objects are made. The system is left without Initialize, so
    // that each test can first move the centre and then choose its own count and distances.
    TrafficTest() {
        engine().scenes().loadDocument(Json{{"name", "Grid"}, {"world", "worlds/grid_city.json"}},
                                       "grid.json");
        centre_ = makeObject("Bus");
        centre_->transform().setPosition({120, 0, 120});
        traffic_ = makeObject("TrafficController")->AddComponent<TrafficSystem>();
    }
    // True when some other collider stands inside a slightly shrunken box of the vehicle.
    static bool Overlaps(const TrafficVehicle& v) {
        const Transform& t = v.transform();
        // The box sits 0.75 m up along the vehicle's own up axis. The sizes are half extents, so
        // 0.45 instead of 0.5 trims each side by a tenth and near contact doesn't count. In height
        // it covers 0.75 ± 0.585 m, which keeps it above a level road.
        glm::vec3 centre = t.position() + t.up() * 0.75f;
        for (Collider* c :
             Physics::OverlapBox(centre, glm::vec3(v.width, 1.3f, v.length) * 0.45f, t.rotation()))
            if (&c->gameObject() != &v.gameObject() && c->gameObject().tag() != "World") return true;
        return false;
    }

    // The traffic is kept around this object, so moving it changes where vehicles may exist.
    GameObject* centre_;
    TrafficSystem* traffic_;
};

TEST_F(TrafficTest, KeepsItsCountSpacedApartObeyingTheLights) {
    traffic_->Initialize(centre_, 14, nullptr, 20, 180, 8, 2);
    std::map<TrafficVehicle*, int> lastLane;
    int junctionEntries = 0, redRuns = 0, overlaps = 0;
    float travelled = 0;
    std::map<TrafficVehicle*, glm::vec3> lastPosition;
    // 90 s at 30 frames per second. The first two seconds or so are left for the count to fill up;
    // after that it must be exactly 14 in each frame.
    for (int frame = 0; frame < 90 * 30; ++frame) {
        step(1, 1.0 / 30.0);
        const auto vehicles = traffic_->vehicles();
        if (frame > 60) {
            ASSERT_EQ(vehicles.size(), 14u) << "at frame " << frame;
        }
        // The step has moved the vehicles' transforms; without this the overlap queries could see
        // colliders at older poses.
        Physics::SyncTransforms();
        for (TrafficVehicle* v : vehicles) {
            const TrafficLane& lane = traffic_->lanes()->lanes[static_cast<std::size_t>(v->lane())];
            auto previous = lastLane.find(v);
            // An entry is the frame in which a known vehicle's lane becomes a different one that
            // is a connector. A vehicle seen for the first time has no previous lane and is not
            // counted.
            if (previous != lastLane.end() && previous->second != v->lane() && lane.isConnector()) {
                ++junctionEntries;
                const TrafficJunction& j =
                    traffic_->lanes()->junctions[static_cast<std::size_t>(lane.junction)];
                // Only red counts as a violation: a vehicle may still enter on yellow.
                if (j.signalled && traffic_->lightState(lane.junction, lane.approach) == LightState::Red)
                    ++redRuns;
            }
            lastLane[v] = v->lane();
            if (auto p = lastPosition.find(v); p != lastPosition.end())
                travelled += glm::length(v->transform().position() - p->second);
            lastPosition[v] = v->transform().position();
            if (frame % 5 == 0 && Overlaps(*v)) ++overlaps;
        }
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(redRuns, 0);
    EXPECT_GT(junctionEntries, 20);
    // 14 vehicles over 90 s are 1260 vehicle-seconds, so the total must exceed 3780 m.
    EXPECT_GT(travelled / (14 * 90.0f), 3.0f); // metres per second on average, waits included
}

TEST_F(TrafficTest, VehiclesStayBetweenTheAddAndRemoveDistances) {
    centre_->transform().setPosition({0, 0, 0});
    traffic_->Initialize(centre_, 8, nullptr, 60, 120);
    // Vehicles drive on after they are added, some of them towards the centre, which is why the
    // check below allows 15 m less than the add distance of 60.
    runFor(2);
    ASSERT_EQ(traffic_->vehicles().size(), 8u);
    for (TrafficVehicle* v : traffic_->vehicles())
        EXPECT_GE(glm::length(glm::vec2(v->transform().position().x, v->transform().position().z)),
                  60.0f - 15.0f);
    // Sampled once a second for 20 s; the half metre above 120 is tolerance at the outer edge.
    for (int i = 0; i < 20; ++i) {
        runFor(1);
        for (TrafficVehicle* v : traffic_->vehicles())
            EXPECT_LE(glm::length(glm::vec2(v->transform().position().x, v->transform().position().z)),
                      120.5f);
    }
    // Far from every lane nothing can live; back again the ring fills up.
    centre_->transform().setPosition({2000, 0, 2000});
    runFor(0.5);
    EXPECT_TRUE(traffic_->vehicles().empty());
    centre_->transform().setPosition({120, 0, 120});
    runFor(2);
    EXPECT_EQ(traffic_->vehicles().size(), 8u);
}

TEST_F(TrafficTest, ClearingRemovesOnlyTheVehiclesInsideTheRadius) {
    // An add distance of 0 lets vehicles appear close to the centre, so that some fall within the
    // 60 m cleared below.
    traffic_->Initialize(centre_, 20, nullptr, 0, 200);
    runFor(3);
    const auto before = traffic_->vehicles();
    ASSERT_EQ(before.size(), 20u);
    const glm::vec3 point(120, 0, 120);
    const float radius = 60;
    std::set<TrafficVehicle*> outside;
    int inside = 0;
    for (TrafficVehicle* v : before) {
        if (glm::length(glm::vec2(v->transform().position().x - point.x,
                                  v->transform().position().z - point.z)) < radius)
            ++inside;
        else
            outside.insert(v);
    }
    // Both groups must have members, or the comparison after clearing would prove nothing.
    ASSERT_GT(inside, 0);
    ASSERT_FALSE(outside.empty());
    // No step runs between the snapshot, the clearing and the second look, so the clearing alone
    // accounts for the difference.
    traffic_->ClearTrafficInRadius(point, radius);
    const auto after = traffic_->vehicles();
    EXPECT_EQ(std::set<TrafficVehicle*>(after.begin(), after.end()), outside);
    // Cleared vehicles are switched off and can still be read here through the old pointers.
    for (TrafficVehicle* v : before)
        EXPECT_EQ(v->gameObject().activeSelf(), outside.count(v) == 1);
}

TEST_F(EngineTest, TrafficStopsForABusStandingInItsLane) {
    // One street, 400 m from west to east; at its dead ends the traffic turns round.
    engine().scenes().loadDocument(
        Json::parse(
            R"({"name": "Street", "world": {"roads": {"nodes": [["W", 0, 0], ["E", 400, 0]], "edges": [["W", "E"]]}}})"),
        "street.json");
    GameObject* bus = makeObject("ParkedBus");
    bus->transform().setPosition({200, 0, -1.75f}); // in the eastbound lane
    bus->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* box = bus->AddComponent<BoxCollider>();
    // Along the street the bus covers x from 194.25 to 205.75, half of 11.5 m to each side of 200.
    box->setSize({11.5f, 2.6f, 2.5f});
    box->setCenter({0, 1.5f, 0});
    auto* traffic = makeObject("TrafficController")->AddComponent<TrafficSystem>();
    traffic->Initialize(bus, 6, nullptr, 20, 300);
    int touching = 0, waitingBehind = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        step(1, 1.0 / 30.0);
        if (frame % 3) continue;
        Physics::SyncTransforms();
        // The half extents 5.9 and 1.4 reach 0.15 m beyond the bus in length and width, so a
        // vehicle that stops almost against it counts as touching.
        for (Collider* c : Physics::OverlapBox({200, 1.5f, -1.75f}, {5.9f, 1.4f, 1.4f}))
            if (c->gameObject().GetComponent<TrafficVehicle>()) ++touching;
        for (TrafficVehicle* v : traffic->vehicles()) {
            glm::vec3 p = v->transform().position();
            // Eastbound traffic comes from lower x, so waiting means standing nearly still in the
            // bus's lane between 180 and its rear at 194.25. This counts samples, ten a second,
            // and not separate vehicles.
            if (std::abs(p.z + 1.75f) < 0.5f && p.x > 180 && p.x < 194.25f && v->speed() < 0.2f)
                ++waitingBehind;
        }
    }
    EXPECT_EQ(touching, 0);
    EXPECT_GT(waitingBehind, 0);
}

// A two-lane street each way, 600 m long, with a car broken down in the eastbound kerb lane.
TEST_F(EngineTest, TrafficPassesABrokenDownCarInTheNextLaneSignallingFirst) {
    engine().scenes().loadDocument(Json::parse(R"({"name": "Avenue", "world": {"roads": {
        "nodes": [["W", 0, 0], ["E", 600, 0]], "edges": [{"from": "W", "to": "E", "lanes": 2}]}}})"),
                                   "avenue.json");
    GameObject* centre = makeObject("Centre");
    centre->transform().setPosition({300, 0, 0});
    auto* traffic = makeObject("TrafficController")->AddComponent<TrafficSystem>();
    traffic->Initialize(centre, 10, nullptr, 0, 400);
    const TrafficLane* kerb = nullptr;
    // Picks the eastbound lane with index 0, the kerb lane. The street has a single edge, so there
    // is one such lane.
    for (const TrafficLane& lane : traffic->lanes()->lanes)
        if (!lane.isConnector() && lane.forward && lane.laneIndex == 0) kerb = &lane;
    ASSERT_NE(kerb, nullptr);
    TrafficVehicle* broken = traffic->PlaceVehicle(kerb->positionAt(kerb->length() * 0.6f));
    ASSERT_NE(broken, nullptr);
    broken->brokenDown = true;
    // Read back after placing, so the checks use the pose the car really has and not the one asked
    // for.
    const glm::vec3 stand = broken->transform().position();

    std::map<TrafficVehicle*, int> lane;
    std::map<TrafficVehicle*, float> signalled, x;
    int changes = 0, unsignalled = 0, passes = 0, touching = 0;
    const float dt = 1.0f / 30.0f;
    for (int frame = 0; frame < 90 * 30; ++frame) {
        step(1, dt);
        for (TrafficVehicle* v : traffic->vehicles()) {
            if (v == broken) continue;
            const TrafficLane& now = traffic->lanes()->lanes[static_cast<std::size_t>(v->lane())];
            auto before = lane.find(v);
            if (before != lane.end() && before->second != v->lane()) {
                const TrafficLane& was = traffic->lanes()->lanes[static_cast<std::size_t>(before->second)];
                // Only a move between two lanes of the same edge and direction is a lane change;
                // passing through a connector, as when turning round at a dead end, is not.
                if (!was.isConnector() && !now.isConnector() && was.edge == now.edge &&
                    was.forward == now.forward) {
                    ++changes;
                    // signalled[v] is updated further down, so here it still holds the time up to
                    // the previous frame. A change needs at least 1.4 s, about 42 frames, of
                    // indicating before it.
                    if (signalled[v] < 1.4f) ++unsignalled;
                }
            }
            lane[v] = v->lane();
            // The time starts again from zero as soon as the indicator is off, so separate short
            // blinks don't add up.
            signalled[v] = v->indicator() != 0 ? signalled[v] + dt : 0.0f;
            const float px = v->transform().position().x;
            // A pass is the frame in which an eastbound vehicle's x goes from below the
            // broken-down car's to at or beyond it. The lane test keeps westbound traffic out.
            if (auto last = x.find(v);
                last != x.end() && now.forward && last->second < stand.x && px >= stand.x)
                ++passes;
            x[v] = px;
        }
        if (frame % 3) continue;
        Physics::SyncTransforms();
        // The box lies around the broken-down car, so its own collider is always a candidate and
        // has to be left out.
        for (Collider* c : Physics::OverlapBox(stand + glm::vec3(0, 0.75f, 0), {2.4f, 0.6f, 0.8f}))
            if (&c->gameObject() != &broken->gameObject() && c->gameObject().GetComponent<TrafficVehicle>())
                ++touching;
    }
    EXPECT_GT(changes, 0);
    EXPECT_EQ(unsignalled, 0) << "every lane change is signalled first";
    EXPECT_GT(passes, 0) << "eastbound traffic gets past the broken-down car";
    EXPECT_EQ(touching, 0);
    EXPECT_TRUE(broken->braking()) << "a standing car shows its brake lights";
    EXPECT_EQ(broken->indicator(), 0);
}

// A vehicle standing still keeps its pose without a new write; one moved by hand is put back.
TEST_F(EngineTest, AStandingVehicleIsPutBackWhenMovedByHand) {
    engine().scenes().loadDocument(Json::parse(R"({"name": "Street", "world": {"roads": {
        "nodes": [["W", 0, 0], ["E", 400, 0]], "edges": [["W", "E"]]}}})"),
                                   "street.json");
    GameObject* centre = makeObject("Centre");
    centre->transform().setPosition({200, 0, 0});
    auto* traffic = makeObject("TrafficController")->AddComponent<TrafficSystem>();
    // With a count of 0 the system adds no traffic of its own; the one car is the one placed by
    // hand.
    traffic->Initialize(centre, 0, nullptr, 0, 300);
    TrafficVehicle* car = traffic->PlaceVehicle({200, 0, -1.75f});
    ASSERT_NE(car, nullptr);
    car->brokenDown = true;
    // The car gets a few steps to settle before its pose and version are taken as the reference.
    step(3);
    const glm::vec3 stand = car->transform().position();
    const glm::quat facing = car->transform().rotation();
    const std::uint64_t version = car->transform().version();
    step(3);
    // An unchanged version over three steps shows that the pose was not written again, which
    // comparing positions alone could not tell.
    EXPECT_EQ(car->transform().version(), version);

    car->transform().setPositionAndRotation(stand + glm::vec3(3, 0, 1), glm::quat(1, 0, 0, 0));
    step(1);
    // Exact equality is meant: the car must return to the very same pose, without drift.
    EXPECT_EQ(car->transform().position(), stand);
    EXPECT_EQ(car->transform().rotation(), facing);

    // Moving the system's own object carries its vehicles along, until they are placed again.
    traffic->transform().setPositionAndRotation({5, 0, 5}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    step(1);
    // Here the pose is restored under a moved and turned parent, so rounding is allowed for. The
    // dot product is taken as an absolute value because a quaternion and its negative are the same
    // rotation.
    EXPECT_LT(glm::length(car->transform().position() - stand), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(car->transform().rotation(), facing)), 0.99999f);
}

} // namespace
} // namespace vt::test
