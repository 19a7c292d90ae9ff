/*
 * Compares the dashboard needle's angle with the marks on its dial while the fuel tank is set to
 * full, half, a quarter and empty and then refilled, and checks the low lamp on the way. The tank
 * is driven directly through setLevel, watch and fillFromCan, with no frames run in between.
 */
#include "engine/core/game_object.h"
#include "engine/io/preferences.h"
#include "game/core/preference_keys.h"
#include "game/rules/dash_fuel_gauge.h"
#include "game/rules/fuel_tank.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

float AngleOf(const vt::GameObject* object) {
    return object->transform().localEulerAngles().z;
}

// The needle gauge on every bus's dashboard follows the heads-up gauge, points at its dial's marks
// and lights its lamp while the tank is low.
TEST_F(RealSceneTest, TheDashboardFuelNeedleFollowsTheTankAndLightsItsLampWhenLow) {
    for (int bus : {0, 5}) {
        SCOPED_TRACE("bus " + std::to_string(bus));
        // The bus is chosen by these preferences, so they must be written before loadLevel puts it
        // into the scene.
        vt::Preferences::SetInt(PreferenceKeys::PlayerLock(bus), 1); // owned
        vt::Preferences::SetInt(PreferenceKeys::SelectedPlayer, bus);
        loadLevel(1, 2);
        startDriving();
        // The argument true includes inactive children in the search.
        DashFuelGauge* dial = gm().setup().bus()->GetComponentInChildren<DashFuelGauge>(true);
        ASSERT_NE(dial, nullptr);
        ASSERT_TRUE(dial->needle && dial->lowLamp);
        const vt::Transform& face = dial->transform();
        EXPECT_NEAR(AngleOf(dial->needle.get()), AngleOf(&face.Find("FullMark")->gameObject()), 0.1f);

        FuelTank& tank = gm().fuel();
        tank.setLevel(0.5f);
        tank.watch();
        EXPECT_NEAR(AngleOf(dial->needle.get()), AngleOf(&face.Find("HalfMark")->gameObject()), 0.1f);
        EXPECT_FALSE(dial->lowLamp->activeSelf());

        tank.setLevel(0.25f);
        tank.watch();
        // The dial has no mark looked up for a quarter, so its own angleFor gives the expected
        // angle. The lamp was off at 0.5 and must be on here.
        EXPECT_NEAR(AngleOf(dial->needle.get()), dial->angleFor(0.25f), 0.1f);
        EXPECT_TRUE(dial->lowLamp->activeSelf()) << "low, as the heads-up gauge turns red";

        tank.setLevel(0);
        EXPECT_NEAR(AngleOf(dial->needle.get()), AngleOf(&face.Find("EmptyMark")->gameObject()), 0.1f);
        tank.fillFromCan();
        EXPECT_NEAR(dial->level(), 1.0f, 1e-6f);
        EXPECT_FALSE(dial->lowLamp->activeSelf());
    }
}

} // namespace
} // namespace vantorra::test
