/*
 * Checks where the bus is put down when the respawn button is pressed, and what a respawn must
 * leave alone. The fixture adds tagged trigger boxes to the loaded level, moves the bus into them
 * and presses the button on the game's own panel, then compares the bus with the zone it expects.
 * Which zone counts depends on the order in which the bus entered them, so the sequence of moves
 * in each test is part of what it checks.
 */
#include "engine/physics/box_collider.h"
#include "game/core/save_data.h"
#include "game/gameplay/level_clock.h"
#include "game/gameplay/respawner.h"
#include "game/rules/fuel_tank.h"
#include "tests/game/passengers/stops_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vantorra::test {

class RespawnTest : public StopsTest {
protected:
    // A respawn zone across the road at z, facing along it.
    vt::GameObject* respawnZone(const std::string& name, float z) {
        vt::GameObject* zone = makeObject(name);
        zone->setTag("respawn");
        zone->transform().setPosition({0, 0, z});
        auto* box = zone->AddComponent<vt::BoxCollider>();
        // A trigger notices the bus without blocking it, so the bus can pass through the zone.
        box->setIsTrigger(true);
        box->setSize({8, 4, 4});
        return zone;
    }
    Respawner* respawner() { return gm().setup().respawner(); }
    void respawn() {
        press("/Canvas/GamePlayPanel/UIGrp/RespawnButton");
        step();
    }
    // Compares x and z only; the height at which the bus is set down is not checked.
    void expectAt(const vt::GameObject* place) {
        const glm::vec3 at = bus()->transform().position(), expected = place->transform().position();
        EXPECT_NEAR(at.x, expected.x, 0.01);
        EXPECT_NEAR(at.z, expected.z, 0.01);
    }
};

TEST_F(RespawnTest, TheBusGoesBackToTheLastZoneItDroveThroughAndTheLevelStartBeforeAny) {
    loadStops(1, 9);
    startDriving();
    vt::GameObject* start = respawner()->respawnPoint.get();
    ASSERT_TRUE(start) << "a template without a respawn point respawns at the level's start";
    const glm::vec3 startAt = start->transform().position();
    moveBusTo(40);
    respawn();
    expectAt(start);
    EXPECT_NEAR(bus()->transform().position().z, startAt.z, 0.01);

    vt::GameObject* first = respawnZone("RespawnA", 10);
    vt::GameObject* second = respawnZone("RespawnB", 100);
    moveBusTo(10);
    EXPECT_EQ(respawner()->respawnPoint.get(), first);
    moveBusTo(100);
    EXPECT_EQ(respawner()->respawnPoint.get(), second);
    moveBusTo(10); // driving back through the earlier zone
    // 45 lies outside both zones, so this shows that leaving a zone keeps it as the current point.
    moveBusTo(45);
    EXPECT_EQ(respawner()->respawnPoint.get(), first);
}

TEST_F(RespawnTest, RespawningTwiceInARowPutsTheBusAtTheSamePointAndKeepsFuelTimeCoinsAndStops) {
    loadStops(1, 9);
    startDriving();
    vt::GameObject* zone = respawnZone("RespawnA", 100);
    serveFirstStop();
    moveBusTo(100);
    moveBusTo(130);
    ASSERT_TRUE(stop(2)->activeSelf());
    SaveData::Instance->TotalCash = 1234;
    const float fuel = gm().fuel().level();
    const float timeLeft = gm().clock().timeLeft();

    for (int twice = 0; twice < 2; ++twice) {
        SCOPED_TRACE(twice);
        respawn();
        expectAt(zone);
        runFor(1);
        bus()->transform().setPosition({3, 0, 120}); // drifted off before the second press
        step();
    }
    EXPECT_EQ(SaveData::Instance->TotalCash, 1234);
    EXPECT_NEAR(gm().fuel().level(), fuel, 0.02f);
    EXPECT_LT(gm().clock().timeLeft(), timeLeft) << "the clock runs on";
    // Two rounds of one second plus a few single frames take a little over 2 s, so a loss of up to
    // 3 s is accepted.
    EXPECT_GT(gm().clock().timeLeft(), timeLeft - 3);
    EXPECT_FALSE(stop(1)->activeSelf());
    EXPECT_TRUE(stop(2)->activeSelf()) << "the stop chain is where it was";
}

} // namespace vantorra::test
