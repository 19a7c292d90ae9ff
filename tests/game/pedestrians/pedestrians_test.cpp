/*
 * These tests check how pedestrians are placed, walk, react and are returned around the player's
 * bus. A scene gets a manager with a limited pool, spawn points are made by hand, and 0.6 s of
 * running lets the pool fill and the sensor arm before anything is placed. From then on a spawn
 * point takes a pedestrian either because the moved bus brings the sphere to it or because the
 * test calls Intract directly. The manager's count, the pool entries' active state and each
 * point's own flag are compared, since they must agree. The last tests cover the signal that sends
 * off a walker and the civilian tied to graphics quality.
 */
#include "engine/anim/animator.h"
#include "engine/io/preferences.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/environment/quality_setting_script.h"
#include "game/pedestrians/ai_mover.h"
#include "game/pedestrians/civillian_destroy.h"
#include "game/pedestrians/enable_walking.h"
#include "game/pedestrians/npc.h"
#include "game/pedestrians/npc_manager.h"
#include "game/pedestrians/spawn_point.h"
#include "game/pedestrians/trigg.h"
#include "tests/game/passengers/stops_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantorra::test {

// The stop-chain scene with a pedestrian pool (tests/data/content/templates/pedestrians, the
// interaction sphere 30 m round the bus) and spawn points made by hand beside the road (x 6),
// each with a route of two points 4 m apart.
class PedestriansTest : public StopsTest {
protected:
    // The pool is added through the scene document rather than by hand, so the manager exists from
    // the moment the level loads. A negative quality leaves the chooser out altogether, which is a
    // case of its own: the pool then takes the top budget of 15 instead of the 8 of quality 0.
    void loadWithPool(int mode, int level, int quality = -1) {
        loadStops(mode, level, "stops/levels/TwoStops", [&](vt::Json& scene) {
            vt::Json components = vt::Json::array();
            if (quality >= 0)
                components.push_back(
                    {{"type", "QualitySettingScript"}, {"testmode", true}, {"QualityLevel", quality}});
            // The radius of 30 decides which spawn points count as reached, so the z values used
            // below are chosen against it: a point at 300 is inside when the bus stands at 300,
            // one at 600 is far outside.
            components.push_back({{"type", "NPCManager"},
                                  {"IntrectionPrefeb", "pedestrians/Sensor"},
                                  {"radius", 30},
                                  {"npcPrefab", vt::Json::array({"pedestrians/Walker"})}});
            scene["objects"].push_back({{"name", "Pedestrians"}, {"components", components}});
        });
    }
    // Builds a point at x 6 whose two route ends are its own children, placed 2 m before and
    // behind it. For z 300 the route runs from 298 to 302. The name comes from the list's size, so
    // it stays unique as long as the list is not cleared within one scene.
    SpawnPoint* spawnAt(float z) {
        vt::GameObject* point = makeObject("Spawn" + std::to_string(spawns_.size()));
        point->transform().setPosition({6, 0, z});
        auto* spawn = point->AddComponent<SpawnPoint>();
        for (float dz : {-2.0f, 2.0f}) {
            vt::GameObject* p = makeObject("P", point);
            p->transform().setPosition({6, 0, z + dz});
            spawn->Points.emplace_back(p);
        }
        spawns_.push_back(spawn);
        return spawn;
    }
    NPCManager& manager() { return *NPCManager::instance; }
    // Counts from the spawn points' side, while activePedestrians counts from the pool's side.
    // Comparing both with the manager's countnpc shows up a pedestrian that is active but belongs
    // to no point, or the reverse.
    int placed() const {
        int n = 0;
        for (const SpawnPoint* s : spawns_)
            n += s->assin ? 1 : 0;
        return n;
    }
    int activePedestrians() {
        int n = 0;
        for (const auto& entry : manager().npcPool)
            n += entry && entry->activeSelf() ? 1 : 0;
        return n;
    }
    // The assigned object is the pool entry and the NPC is looked up among its children, so moving
    // the pedestrian does not have to move the entry. An unfilled point gives null, which callers
    // assert against before use.
    static NPC* npcOf(const SpawnPoint& s) {
        return s.assignNPC ? s.assignNPC->GetComponentInChildren<NPC>() : nullptr;
    }
    static bool animBool(NPC& npc, const char* name) { return npc.animator->GetBool(name); }

    // A light body tagged as the player's, standing in for the bus near a pedestrian.
    vt::GameObject* fakeBus(const glm::vec3& at, float mass = 1) {
        vt::GameObject* bus = makeObject("FakeBus");
        bus->setTag("Player");
        bus->transform().setPosition(at);
        auto* body = bus->AddComponent<vt::Rigidbody>();
        // With a mass of 1 by default the body barely disturbs a pedestrian by contact. Gravity
        // off and rotation frozen keep it at its height and heading, so the velocity a test sets
        // is the motion it gets.
        body->setMass(mass);
        body->setUseGravity(false);
        body->setFreezeRotation(true);
        auto* box = bus->AddComponent<vt::BoxCollider>();
        box->setSize({1, 2, 2});
        box->setCenter({0, 1, 0});
        return bus;
    }

    // Filled by spawnAt with pointers it does not own; they refer to objects of the loaded scene,
    // so a test that loads again has to clear the list first.
    std::vector<SpawnPoint*> spawns_;
};

TEST_F(PedestriansTest, AtQualityZeroEightPedestriansAtMostAndAFullPoolLeavesANewlyReachedPointEmpty) {
    loadWithPool(1, 3, 0);
    // Ten points from z 300 to 318 all lie within 30 m of a bus at 300; the farthest is about 19 m
    // away. With a pool of eight, exactly two must therefore stay empty for lack of pedestrians,
    // not for lack of reach.
    for (int k = 0; k < 10; ++k)
        spawnAt(300 + 2.0f * static_cast<float>(k));
    runFor(0.6); // the pool taken (0.3 s) and the sphere armed (0.5 s)
    ASSERT_EQ(manager().poolSize, 8);
    EXPECT_EQ(manager().npcPool.size(), 8u);
    EXPECT_EQ(activePedestrians(), 0) << "the pool waits inactive";

    moveBusTo(300);
    EXPECT_EQ(placed(), 8);
    EXPECT_EQ(manager().countnpc, 8);
    EXPECT_EQ(activePedestrians(), 8);

    // One point returns its pedestrian; the empty ones still inside the sphere stay empty until
    // the sphere leaves them and comes back.
    SpawnPoint* full = spawns_[0];
    // Which two points miss out depends on the order the sensor reports them, so the test searches
    // for an empty one instead of assuming an index.
    SpawnPoint* empty = nullptr;
    for (SpawnPoint* s : spawns_)
        if (!s->assin) empty = s;
    ASSERT_NE(empty, nullptr);
    full->Intract(3, false);
    step(2, 0.021);
    EXPECT_EQ(manager().countnpc, 7);
    EXPECT_FALSE(empty->assin);
    moveBusTo(0);
    EXPECT_EQ(manager().countnpc, 0) << "leaving the sphere returns every pedestrian";
    moveBusTo(300);
    EXPECT_EQ(manager().countnpc, 8);
    EXPECT_EQ(activePedestrians(), 8);
}

// The sensor keeps up with spawn points that move, appear or are switched off while it is armed.
TEST_F(PedestriansTest, TheSensorSeesSpawnPointsMovedAddedAndSwitchedOffAfterItArmed) {
    loadWithPool(1, 3);
    SpawnPoint* near = spawnAt(300);
    SpawnPoint* far = spawnAt(600);
    runFor(0.6);
    moveBusTo(300);
    ASSERT_TRUE(near->assin);
    ASSERT_FALSE(far->assin);

    // From the bus at z 300 this is about 7.8 m away, well within the sphere. The bus itself does
    // not move, so only the point's new position can cause the placement.
    far->transform().setPosition({6, 0, 305});
    step(2, 0.021);
    EXPECT_TRUE(far->assin) << "moved into reach";
    SpawnPoint* added = spawnAt(310);
    // This point is made after the pool was taken, so the test hands it the pool, its size and the
    // manager itself. The points made before the 0.6 s run need no such wiring.
    added->poolSize = manager().poolSize;
    added->npcPool = manager().npcPool;
    added->npcmanager = &manager();
    step(2, 0.021);
    EXPECT_TRUE(added->assin) << "added within reach";
    // Three points are filled here. Switching this one off brings the count from 3 to 2, and
    // moving the far one away brings it to 1.
    near->gameObject().SetActive(false);
    step(2, 0.021);
    EXPECT_FALSE(near->assin) << "switched off: its pedestrian goes back";
    EXPECT_EQ(manager().countnpc, 2);
    far->transform().setPosition({6, 0, 600});
    step(2, 0.021);
    EXPECT_FALSE(far->assin) << "moved out of reach";
    EXPECT_EQ(manager().countnpc, 1);
}

TEST_F(PedestriansTest, AFilledSpawnPointTakesNoSecondPedestrian) {
    loadWithPool(1, 3);
    SpawnPoint* spawn = spawnAt(300);
    runFor(0.6);
    ASSERT_EQ(manager().poolSize, 15) << "without a quality chooser the top budget";
    spawn->Intract(3, true);
    // Keeps the address of the first pedestrian, because a swap for another pool entry would leave
    // both counts at 1 and go unnoticed.
    const vt::GameObject* first = spawn->assignNPC.get();
    spawn->Intract(3, true);
    EXPECT_EQ(spawn->assignNPC.get(), first);
    EXPECT_EQ(manager().countnpc, 1);
    EXPECT_EQ(activePedestrians(), 1);
    spawn->Intract(3, false);
    // Returning twice must not lower the count twice, which would give -1 and upset the budget for
    // later placements.
    spawn->Intract(3, false);
    EXPECT_EQ(manager().countnpc, 0) << "a second return changes nothing";
}

TEST_F(PedestriansTest, APlacedPedestrianWalksItsRouteBackAndForth) {
    loadWithPool(1, 3);
    SpawnPoint* spawn = spawnAt(300);
    runFor(0.6);
    spawn->Intract(3, true);
    NPC* npc = npcOf(*spawn);
    ASSERT_NE(npc, nullptr);
    // Both extremes start beyond any real position, so the first sample replaces them.
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 300; ++frame) { // 10 s: 4 m each way at 1.3 m/s
        step();
        const float z = npc->transform().position().z;
        low = std::min(low, z);
        high = std::max(high, z);
    }
    // The route ends are at 298 and 302. The inner bounds prove that it went both ways past the
    // middle, the outer ones that it strays no more than half a metre beyond an end.
    EXPECT_LT(low, 299.2f);
    EXPECT_GT(high, 300.8f);
    EXPECT_GT(low, 297.5f) << "it turns within a metre of its end points";
    EXPECT_LT(high, 302.5f);
}

TEST_F(PedestriansTest, AnAlertedPedestrianFacesTheBusAndStandsIdleOnlyBelowSpeedOne) {
    loadWithPool(1, 3);
    SpawnPoint* spawn = spawnAt(300);
    runFor(0.6);
    spawn->Intract(3, true);
    NPC* npc = npcOf(*spawn);
    ASSERT_NE(npc, nullptr);
    runFor(0.6); // the pedestrian takes the bus
    vt::GameObject* bus = fakeBus({4.5f, 0, npc->transform().position().z});
    // The replacement has to come after the 0.6 s run, since the pedestrian picks up the real bus
    // during it. With the controller cleared, the body's velocity is the speed the test supplies.
    npc->bus = bus;
    npc->busController = nullptr;
    auto* body = bus->GetComponent<vt::Rigidbody>();

    struct Case {
        float kmh;
        bool idle;
    };
    // The order alternates, so the idle flag has to be switched on and off again rather than set
    // once. Exactly 1.0 counts as moving: the bound is strict.
    for (const Case c : {Case{1.5f, false}, Case{0.9f, true}, Case{1.0f, false}, Case{0.0f, true}}) {
        // Speeds are in km/h and the body takes m/s, so 1.5 becomes about 0.42. All four cases
        // together move the bus less than 0.3 m, and it stays near the pedestrian throughout.
        body->setVelocity({0, 0, c.kmh / 3.6f});
        runFor(0.3);
        SCOPED_TRACE(c.kmh);
        EXPECT_TRUE(npc->Alert);
        EXPECT_TRUE(npc->exclamationMark->activeSelf());
        EXPECT_TRUE(animBool(*npc, "alert"));
        EXPECT_EQ(animBool(*npc, "ideal"), c.idle);
        // Height is dropped before comparing directions, as the pedestrian only turns about the
        // vertical. A dot product above 0.99 allows about 8 degrees of error.
        const glm::vec3 toBus = bus->transform().position() - npc->transform().position();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toBus.x, 0, toBus.z)), npc->transform().forward()),
                  0.99f);
    }
    const glm::vec3 standing = npc->transform().position();
    runFor(1);
    EXPECT_LT(glm::distance(npc->transform().position(), standing), 0.05f)
        << "it does not walk while alerted";

    // This puts 24 m between the two across the road, enough to end the alert although the same
    // body still exists and is still assigned.
    bus->transform().setPosition({30, 0, 300});
    runFor(1);
    EXPECT_FALSE(npc->Alert);
    EXPECT_FALSE(npc->exclamationMark->activeSelf());
    EXPECT_FALSE(animBool(*npc, "ideal"));
    EXPECT_GT(glm::distance(npc->transform().position(), standing), 0.5f) << "it walks on";
}

TEST_F(PedestriansTest, TheHitPushesHardAboveThirtyAndADeadPedestrianIsRevivedByTheNextPlacement) {
    struct Case {
        float kmh;
        float push;
    };
    // The limit belongs to the weak side: 30 km/h gives the weak push and only more than that the
    // strong one.
    EXPECT_EQ(NPC::PushForce(31), NPC::kStrongPush);
    EXPECT_EQ(NPC::PushForce(30), NPC::kWeakPush);
    for (const Case c : {Case{31, 15000}, Case{30, 1500}}) {
        SCOPED_TRACE(c.kmh);
        loadWithPool(1, 3);
        // The second pass loads the scene anew, so the first pass's point must not stay in the
        // list.
        spawns_.clear();
        SpawnPoint* spawn = spawnAt(300);
        runFor(0.6);
        spawn->Intract(3, true);
        NPC* npc = npcOf(*spawn);
        ASSERT_NE(npc, nullptr);
        runFor(0.6);
        // Walking would add its own velocity and could turn the pedestrian away from the
        // approaching body, so it is stopped before the front is worked out.
        npc->aiMover->Pause();
        // The stand-in comes at the pedestrian's front, slow enough that the contact itself hardly
        // moves a 70 kg body: what moves it is the push.
        const glm::vec3 front = npc->transform().position() + npc->transform().forward() * 3.0f;
        vt::GameObject* bus = fakeBus(front);
        npc->bus = bus;
        npc->busController = nullptr;
        bus->GetComponent<vt::Rigidbody>()->setVelocity(-npc->transform().forward() * (c.kmh / 3.6f));
        // The 3 m gap takes about 0.36 s at 30 km/h, so 30 frames of 0.02 s leave room to spare.
        // Stopping at the first dead frame lets the velocity be read before it fades.
        for (int frame = 0; frame < 30 && !npc->dead; ++frame)
            step(1, 0.02);
        ASSERT_TRUE(npc->dead);
        step(2, 0.02);
        const glm::vec3 v = npc->rb->velocity();
        const float backwards = glm::dot(glm::vec3(v.x, 0, v.z), -npc->transform().forward());
        // A force acting for one 0.02 s physics step changes speed by force times step over mass.
        // For 70 kg that is about 4.3 m/s with 15000 and 0.43 m/s with 1500, so the 0.35 tolerance
        // still tells the two apart.
        const float expected = c.push * 0.02f / npc->rb->mass();
        EXPECT_NEAR(backwards, expected, 0.35f);
        EXPECT_TRUE(animBool(*npc, "die"));
        EXPECT_FALSE(npc->aiMover->enabled());
        EXPECT_FALSE(npc->exclamationMark->activeSelf());

        // The effect 2 m above after 2 s, gone 3 s later.
        runFor(2.1);
        vt::GameObject* puff = world().findActiveByName("Puff");
        ASSERT_NE(puff, nullptr);
        EXPECT_NEAR(puff->transform().position().y - npc->transform().position().y, 2.0f, 0.3f);
        runFor(3.1);
        EXPECT_EQ(world().findActiveByName("Puff"), nullptr);

        // Leaving the point returns the body; the next placement brings it back alive.
        vt::GameObject* entry = spawn->assignNPC.get();
        spawn->Intract(3, false);
        EXPECT_FALSE(entry->activeSelf());
        EXPECT_EQ(manager().countnpc, 0);
        spawn->Intract(3, true);
        // The same pool entry must come back, otherwise the checks below would look at a
        // pedestrian that was never killed. The zero local position shows that the pushed body was
        // put back onto its entry.
        ASSERT_EQ(spawn->assignNPC.get(), entry);
        EXPECT_FALSE(npc->dead);
        EXPECT_FALSE(animBool(*npc, "die"));
        EXPECT_TRUE(npc->aiMover->enabled());
        EXPECT_EQ(npc->transform().localPosition(), glm::vec3(0.0f));
        EXPECT_FALSE(npc->rb->useGravity());
    }
}

TEST_F(PedestriansTest, TheRaceHasNoPedestrians) {
    loadWithPool(3, 2);
    SpawnPoint* spawn = spawnAt(300);
    runFor(0.6);
    EXPECT_FALSE(manager().gameObject().activeSelf());
    EXPECT_TRUE(manager().npcPool.empty());
    EXPECT_EQ(manager().sphere(), nullptr);
    // Even a direct placement must leave the point empty here, since the manager is switched off
    // and its pool was never taken.
    spawn->Intract(3, true);
    EXPECT_FALSE(spawn->assin);
}

TEST_F(PedestriansTest, AStopSceneHidingTheBusReturnsItsPedestriansAndShowingItPlacesThemAgain) {
    loadWithPool(1, 3);
    spawnAt(300);
    runFor(0.6);
    moveBusTo(300);
    ASSERT_EQ(manager().countnpc, 1);
    // The bus keeps its place at z 300 while hidden, so showing it is enough to have the point
    // reached again without any move.
    bus()->SetActive(false);
    step(2, 0.021);
    EXPECT_EQ(manager().countnpc, 0);
    bus()->SetActive(true);
    step(2, 0.021);
    EXPECT_EQ(manager().countnpc, 1);
}

TEST_F(PedestriansTest, ABusInATriggZoneSendsOneWalkerOneStepFiveSecondsLater) {
    loadWithPool(1, 3);
    vt::GameObject* zone = makeObject("Zone");
    zone->transform().setPosition({0, 0, 300});
    auto* box = zone->AddComponent<vt::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({6, 4, 6});
    zone->AddComponent<trigg>();
    vt::GameObject* walker = makeObject("Walker");
    walker->transform().setPosition({10, 0, 0});
    vt::GameObject* des = makeObject("Destination");
    des->transform().setPosition({10, 0, 50});
    walker->AddComponent<EnableWalking>()->des = des;
    step();
    moveBusTo(300);
    // The total stays just short of five seconds here and passes it with the next 0.4 s, which
    // brackets the delay without depending on an exact frame.
    runFor(4.8);
    EXPECT_EQ(vt::Preferences::GetInt(trigg::kStandingKey), 0);
    EXPECT_EQ(walker->transform().position().z, 0);
    runFor(0.4);
    // The key reads 0 both before and after the signal, so it cannot prove on its own that the
    // signal was sent; the walker's small move forward does.
    EXPECT_EQ(vt::Preferences::GetInt(trigg::kStandingKey), 0) << "the walker took the signal";
    EXPECT_GT(walker->transform().position().z, 0);
    EXPECT_LE(walker->transform().position().z, 0.05f) << "one frame's step";
    EXPECT_GT(walker->transform().forward().z, 0.99f);
}

TEST_F(PedestriansTest, ACivilianStaysOnlyAboveTheLowestQuality) {
    for (const int quality : {0, 1}) {
        SCOPED_TRACE(quality);
        loadWithPool(1, 3, quality);
        QualitySettingScript::instance->QualityLevel = quality; // the chooser is kept across scene loads
        vt::GameObject* civilian = makeObject("Civilian");
        civilian->AddComponent<CivillianDestroy>();
        step(2);
        EXPECT_EQ(world().findActiveByName("Civilian") != nullptr, quality > 0);
    }
}

} // namespace vantorra::test
