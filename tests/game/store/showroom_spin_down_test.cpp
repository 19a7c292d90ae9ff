/*
 * Drives the store's bus showroom through its navigation buttons and checks how a bus arrives and
 * stops. The fixture saves a prepared record, loads scene 1, opens the store and lets it settle.
 * The test then reads two things for a bus, the enabled spin-down components of its wheels and the
 * animator state of its body, once shortly after a press and again when the roll should be over.
 */
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/menu_manager.h"
#include "game/store/bus_showroom.h"
#include "game/store/store_manager.h"
#include "game/vehicle/wheel_spin_down.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

const std::string kStore = "/MenuCanvas/StorePanel/";

// The garage's showroom: each bus that slides in rolls on its wheels and pulls up with a nod.
class ShowroomSpinDownTest : public GameTest {
protected:
    void openStore() {
        SaveData::Instance->FirstStart = false;
        EG_SaveLoad::SaveProgress();
        Session().Initialized = true;
        Session().CurrentModeSelected = 1;
        ASSERT_TRUE(engine().scenes().loadNow(1));
        step(2);
        find("/MenuManager")->GetComponent<MenuManager>()->OnclickStore();
        runFor(1.0); // the showroom is placed
        ASSERT_NE(StoreManager::instance->bus, nullptr);
    }

    // Each wheel of bus k: its forward and reverse spin-downs enabled.
    std::vector<std::pair<bool, bool>> wheels(int k) {
        std::vector<std::pair<bool, bool>> states;
        vt::GameObject* group = StoreManager::instance->bus->wheelModel[static_cast<std::size_t>(k)].get();
        // Both results are used unchecked, so each direct child of the group must carry both
        // rotation components.
        for (vt::Transform* w : group->transform().children())
            states.emplace_back(w->gameObject().GetComponent<WheelRotation1>()->enabled(),
                                w->gameObject().GetComponent<WheelRotation2>()->enabled());
        return states;
    }

    const std::string& bodyState(int k) {
        return find("/StoreObjects/BusSelection/AllBuses/Bus" + std::to_string(k) + "/Turn/Model")
            ->GetComponent<vt::Animator>()
            ->currentState();
    }
};

TEST_F(ShowroomSpinDownTest, TheNextBusRollsInForwardThePreviousBackwardAndEachPullsUpWithItsNod) {
    openStore();
    press(kStore + "RightNav");
    runFor(0.3);
    // Each pair is {forward, reverse}. With four entries in each vector, the comparisons also
    // demand exactly four wheels.
    const std::vector<std::pair<bool, bool>> forward(4, {true, false}), still(4, {false, false}),
        backward(4, {false, true});
    EXPECT_EQ(wheels(1), forward);
    // With the 0.3 s above, this looks 2.5 s after the press.
    runFor(2.2);
    EXPECT_EQ(wheels(1), still) << "pulled up";
    EXPECT_EQ(bodyState(1), "Nod");

    // Leaving a bus while it still rolls stops its wheels at once.
    press(kStore + "RightNav");
    runFor(0.3);
    EXPECT_EQ(wheels(2), forward);
    press(kStore + "LeftNav");
    // No runFor separates the press from this check, so a stop that waited for the roll to end
    // would fail.
    EXPECT_EQ(wheels(2), still);
    runFor(0.3);
    EXPECT_EQ(wheels(1), backward);
    runFor(2.2);
    EXPECT_EQ(wheels(1), still);
    EXPECT_EQ(bodyState(1), "NodBack");
}

} // namespace
} // namespace vantorra::test
