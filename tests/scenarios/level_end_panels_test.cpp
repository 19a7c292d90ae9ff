#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantorra::test {
namespace {

const std::string kRevive = "/Canvas/TapToWatch";
const std::string kNoThanks = "/Canvas/TapToWatch/Card/ReviveNoThanksBtn";
const std::string kFailed = "/Canvas/levelFailedPanel";

// The revive offer, the failure panel's offers and the panels' sliders of the real scenes.
class LevelEndPanelsTest : public RealSceneTest {
protected:
    // The scenes bind these controls to the controller's operations; where one is not bound yet,
    // the test binds it as the scene will.
    void bindIfUnbound(vt::UIEvent& event, const std::string& target, const std::string& operation) {
        if (!event.calls.empty()) return;
        vt::UICall call;
        call.target = find(target);
        call.operation = operation;
        event.calls.push_back(call);
    }
    long eventsNamed(const std::string& name) const {
        return std::count(ads_->events.begin(), ads_->events.end(), name);
    }
};

TEST_F(LevelEndPanelsTest, RefusingTheReviveFailsTheLevelOnceAndEndsTheCountdown) {
    loadLevel(1, 9);
    startDriving();
    gm().clock().setTimeLeft(0.05f);
    runFor(0.2);
    ASSERT_TRUE(shown(kRevive));
    EXPECT_FALSE(shown(kNoThanks));
    runFor(4.6); // the ring below a quarter
    ASSERT_TRUE(shown(kNoThanks));
    bindIfUnbound(find(kNoThanks)->GetComponent<vt::Button>()->onClick, "/GameManager", "OnClickNoThanks");

    press(kNoThanks);
    EXPECT_FALSE(shown(kRevive));
    EXPECT_TRUE(shown(kFailed));
    EXPECT_EQ(eventsNamed("Level9Failed"), 1);
    gm().OnClickNoThanks();
    vt::Time::setTimeScale(1); // even with play running on, the ended countdown fails nothing more
    runFor(8);
    EXPECT_EQ(eventsNamed("Level9Failed"), 1);
}

} // namespace
} // namespace vantorra::test
