/*
 * Checks two parts of cut-scenes against simulated time: that a base cut-scene switches its object
 * off and reports its end once, and that a bus is driven to its target with its wheels turning
 * only on the way. Both tests build their objects by hand and then let time run to either side of
 * the expected end.
 */
#include "game/camera/cut_scene_handler_base.h"
#include "game/camera/do_move_bus.h"
#include "game/vehicle/wheel_rotation.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace vantorra::test {
namespace {

// A cut-scene that only counts its set-up: the base's timing is what is tested.
class TimedCutScene : public CutSceneHandlerBase {
    VT_COMPONENT(TimedCutScene)
public:
    void Initialize() override { ++initialized; }
    int initialized = 0;
};
VT_REGISTER_COMPONENT(TimedCutScene)

using CutScenePartsTest = vt::test::EngineTest;

TEST_F(CutScenePartsTest, ABaseCutSceneEndsItsObjectAfterItsTime) {
    vt::GameObject* holder = makeObject("CutScene");
    auto* scene = holder->AddComponent<TimedCutScene>();
    scene->cutSceneTime = 2;
    int ends = 0;
    vt::Connection counted = scene->OnCutsceneEnd.connect([&] { ++ends; });
    // The two runs bracket the 2 s: still active at 1.9, ended by 2.1.
    runFor(1.9);
    EXPECT_TRUE(holder->activeSelf());
    runFor(0.2);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scene->initialized, 1);
}

TEST_F(CutScenePartsTest, DoMoveBusDrivesTheBusInWithItsWheelsTurningUntilItArrives) {
    vt::GameObject* mover = makeObject("Mover");
    // Kept inactive while the fields are filled in, so that the move starts with them set.
    mover->SetActive(false);
    vt::GameObject* bus = makeObject("Bus", mover);
    vt::GameObject* wheel = makeObject("Wheel", bus);
    wheel->AddComponent<WheelRotation>()->speed = 0.01f;
    // Switched off here, so finding it enabled later shows that the mover did it.
    wheel->GetComponent<WheelRotation>()->setEnabled(false);
    auto* move = mover->AddComponent<DoMoveBus>();
    move->Bus = bus;
    move->Wheels = {wheel};
    move->initialPosition = {5, 0, 5};
    move->targetPosition = {0, 0, 12};

    mover->SetActive(true);
    step(3);
    EXPECT_EQ(DoMoveBus::instance, move);
    EXPECT_EQ(mover->transform().position(), glm::vec3(5, 0, 5));
    EXPECT_TRUE(wheel->GetComponent<WheelRotation>()->enabled());
    EXPECT_NE(wheel->transform().localRotation(), glm::quat(1, 0, 0, 0)) << "the wheel turns";
    runFor(2.1);
    // The mover itself was placed at initialPosition; the bus travels inside it, so arrival is
    // checked in local space.
    EXPECT_NEAR(glm::distance(bus->transform().localPosition(), glm::vec3(0, 0, 12)), 0, 1e-4);
    EXPECT_FALSE(wheel->GetComponent<WheelRotation>()->enabled()) << "it stops with the bus";
}

} // namespace
} // namespace vantorra::test
