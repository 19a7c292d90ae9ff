#include "engine/content/resources.h"
#include "engine/io/preferences.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/preference_keys.h"
#include "game/gameplay/bus_top_speed.h"
#include "game/gameplay/mode_table.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vantorra::test {
namespace {

struct BusRun {
    float figure = 0;       // the template's top speed, which the store's bar shows
    float pullPerTonne = 0; // engine force per tonne, which the acceleration bar rates
    float toFifty = 0;      // seconds from a standstill to 50 km/h at full throttle
    float topSpeed = 0;     // the highest speed over the last ten seconds of a long full-throttle run
};

// Each bus of the garage on a long flat straight well below the level, driven at full throttle
// with the city's top speed applied as a level applies it.
class BusFiguresTest : public RealSceneTest {
protected:
    BusRun drive(int bus) {
        BusRun run;
        const float below = -300;
        if (!road_) {
            auto plane = std::make_shared<vt::MeshData>();
            plane->addQuad({-50, below, -50}, {50, below, -50}, {50, below, 4000}, {-50, below, 4000},
                           {0, 1, 0});
            road_ = makeObject("Straight");
            road_->AddComponent<vt::MeshCollider>()->setMesh(plane);
        }
        const vt::Template* source = vt::Resources::LoadTemplate("player/" + std::to_string(bus) + "Bus");
        if (!source) return run;
        vt::GameObject* object =
            vt::GameObject::Instantiate(*source, glm::vec3(0, below + 0.3f, 0), glm::quat(1, 0, 0, 0));
        auto* vc = object->GetComponent<vt::VehicleController>();
        run.figure = vc->topSpeed();
        run.pullPerTonne = vc->engineForce / (object->GetComponent<vt::Rigidbody>()->mass() / 1000);
        vc->setTopSpeed(BusTopSpeed::InLevel(ModeTable::Get(Mode::City).topSpeed, run.figure));
        vc->setEngineRunning(true);
        step(25, 0.02); // settles on its wheels
        vc->fuelInput = 1;
        for (int i = 1; i <= 70 * 50; ++i) {
            step(1, 0.02);
            if (run.toFifty == 0 && vc->speed() >= 50) run.toFifty = 0.02f * static_cast<float>(i);
            if (i > 60 * 50) run.topSpeed = std::max(run.topSpeed, vc->speed());
        }
        vt::GameObject::Destroy(object);
        step();
        return run;
    }

    vt::GameObject* road_ = nullptr;
};

TEST_F(BusFiguresTest, EachBusDrivesAsItsStoreBarsSay) {
    loadLevel(2, 1);
    std::vector<BusRun> runs;
    for (int bus = 0; bus < 6; ++bus)
        runs.push_back(drive(bus));
    for (int bus = 0; bus < 6; ++bus) {
        const BusRun& r = runs[static_cast<std::size_t>(bus)];
        std::printf("bus %d: figure %.0f km/h, top %.1f km/h, 0-50 km/h %.2f s, pull %.0f N/t\n", bus,
                    r.figure, r.topSpeed, r.toFifty, r.pullPerTonne);
        SCOPED_TRACE("bus " + std::to_string(bus));
        // On the city's roads a bus tops out at its own figure.
        EXPECT_NEAR(r.topSpeed, r.figure, 2.0f);
        EXPECT_GT(r.toFifty, 0.0f);
        if (bus > 0) {
            EXPECT_GT(r.figure, runs[static_cast<std::size_t>(bus - 1)].figure) << "dearer buses are faster";
        }
    }
    // The first bus drives every mode at the mode's own top speed.
    EXPECT_FLOAT_EQ(runs[0].figure, ModeTable::Get(Mode::City).topSpeed);
    // More pull per tonne (by more than the measure's noise) reaches 50 km/h sooner.
    for (const BusRun& a : runs)
        for (const BusRun& b : runs)
            if (a.pullPerTonne > b.pullPerTonne * 1.01f) {
                EXPECT_LT(a.toFifty, b.toFifty) << a.pullPerTonne << " against " << b.pullPerTonne << " N/t";
            }
}

struct LevelSpeedCase {
    int mode, level, bus;
    float topSpeed;
    float opponentSpeed; // 0: no opponent
};

class LevelBusSpeedTest : public RealSceneTest, public ::testing::WithParamInterface<LevelSpeedCase> {};

// The level's top speed scaled by the bus's figure over the city's limit; the race opponent keeps
// its pace, so a faster bus has the better chance and the first bus races as before.
TEST_P(LevelBusSpeedTest, TheLevelScalesTheBusFigureAndTheOpponentKeepsItsPace) {
    const LevelSpeedCase& c = GetParam();
    vt::Preferences::SetInt(PreferenceKeys::PlayerLock(c.bus), 1); // owned
    vt::Preferences::SetInt(PreferenceKeys::SelectedPlayer, c.bus);
    loadLevel(c.mode, c.level);
    EXPECT_NEAR(bus().topSpeed(), c.topSpeed, 0.01f);
    if (c.opponentSpeed > 0) {
        BusControls opponent =
            BusControls::Of(c.bus != 0 ? gm().OpponentBus1.get() : gm().OpponentBus2.get());
        EXPECT_FLOAT_EQ(opponent.topSpeed(), c.opponentSpeed);
    }
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelBusSpeedTest,
                         ::testing::Values(LevelSpeedCase{1, 2, 0, 120, 0}, LevelSpeedCase{1, 2, 5, 144, 0},
                                           LevelSpeedCase{2, 1, 0, 110, 0}, LevelSpeedCase{2, 1, 5, 132, 0},
                                           LevelSpeedCase{4, 1, 3, 167.5f, 0},
                                           LevelSpeedCase{3, 1, 0, 113, 106},
                                           LevelSpeedCase{3, 1, 4, 115 * 140 / 120.0f, 115}),
                         [](const ::testing::TestParamInfo<LevelSpeedCase>& info) {
                             return "Mode" + std::to_string(info.param.mode) + "Bus" +
                                    std::to_string(info.param.bus);
                         });

// City level 12 offers the automatic drive: back in manual the bus has its own top speed again.
TEST_F(RealSceneTest, ManualDrivingAfterTheAutomaticDriveGivesTheBusItsOwnTopSpeedBack) {
    vt::Preferences::SetInt(PreferenceKeys::PlayerLock(5), 1); // owned
    vt::Preferences::SetInt(PreferenceKeys::SelectedPlayer, 5);
    loadLevel(1, 12);
    gm().ButtonsControl("auto");
    EXPECT_FLOAT_EQ(bus().topSpeed(), 70);
    gm().ButtonsControl("manual");
    EXPECT_FLOAT_EQ(bus().topSpeed(), 144);
}

TEST(BusTopSpeed, AMissingFigureLeavesTheModesOwnTopSpeed) {
    EXPECT_FLOAT_EQ(BusTopSpeed::InLevel(113, 0, 120), 113);
    EXPECT_FLOAT_EQ(BusTopSpeed::InLevel(113, 130, 0), 113);
    EXPECT_FLOAT_EQ(BusTopSpeed::InLevel(150, 126, 120), 157.5f);
}

} // namespace
} // namespace vantorra::test
