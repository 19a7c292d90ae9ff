#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/gameplay/driving_controls.h"
#include "game/gameplay/game_manager_u.h"
#include "game/vehicle/viper.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

class WiperStateTest : public GameplayTest {};

// An animator starts afresh each time it is shown; the wiper button and the blades take the wipers'
// state back, so wipers left on keep sweeping after a stop scene has hidden the bus.
TEST_F(WiperStateTest, WipersLeftOnSweepAgainWhenTheBusIsShownAgain) {
    loadLevel(1, 4);
    startDriving();
    gm().BusViper(); // the wiper button
    ASSERT_TRUE(gm().controls().wipersOn());
    vt::GameObject* bus = gm().setup().bus();
    vt::GameObject* wiper = &bus->transform().Find("Wiper")->gameObject();
    auto on = [](vt::GameObject* o) { return o->GetComponent<vt::Animator>()->GetBool("on"); };
    ASSERT_TRUE(on(wiper));
    // As the bus templates and the driving screen carry them.
    wiper->AddComponent<ViperStatus>();
    gm().viperBtn->AddComponent<Viper>();

    bus->SetActive(false);
    gm().viperBtn->SetActive(false);
    step();
    bus->SetActive(true);
    gm().viperBtn->SetActive(true);
    step();
    EXPECT_FALSE(on(wiper)) << "afresh";
    runFor(0.25);
    EXPECT_TRUE(on(wiper));
    EXPECT_TRUE(on(gm().viperBtn.get()));
}

} // namespace
} // namespace vantorra::test
