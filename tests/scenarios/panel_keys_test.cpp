/*
 * Drives the gameplay scene's panels through injected key events and checks which control holds
 * the focus as each panel opens. One test goes from the level description through the pause menu
 * and back; the other opens both end panels directly through the game manager. Button presses
 * appear only where the engine has to be started.
 */
#include "engine/input/input_feed.h"
#include "engine/ui/focus_group.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

const std::string kDescription = "/Canvas/levelDescriptionPanel";
const std::string kPause = "/Canvas/PausePanel";

// The level's panels worked with the keys alone, in the real gameplay scene.
class PanelKeysTest : public RealSceneTest {
protected:
    // Press and release are fed back to back with no frame between them; the 0.2 s run afterwards
    // lets the scene react before the caller checks it.
    void tap(vt::KeyCode key) {
        vt::InputFeed::Key(key, true);
        vt::InputFeed::Key(key, false);
        runFor(0.2);
    }
    // Gives an empty string when nothing has the focus, so a comparison fails with a readable
    // message instead of dereferencing null.
    std::string focused() {
        vt::GameObject* f = vt::FocusGroup::Focused();
        return f ? f->name() : "";
    }
};

TEST_F(PanelKeysTest, EnterStartsTheLevelAndEscapeOpensAndClosesThePauseMenu) {
    loadLevel(1, 1);
    runFor(0.1);
    ASSERT_TRUE(shown(kDescription));
    EXPECT_EQ(focused(), "SkipButton") << "the route preview's skip bar draws above the description";
    tap(vt::KeyCode::Return);
    EXPECT_FALSE(shown(kDescription));

    press(kHud + "engineBtn/Button");
    runFor(1.1);
    tap(vt::KeyCode::Escape);
    ASSERT_TRUE(shown(kPause));
    EXPECT_EQ(focused(), "ResumeBtn");
    tap(vt::KeyCode::UpArrow);
    EXPECT_NE(focused(), "ResumeBtn") << "the arrows move the focus through the menu";
    tap(vt::KeyCode::Escape);
    EXPECT_FALSE(shown(kPause)) << "Escape resumes the level";
    EXPECT_EQ(errors(), "");
}

TEST_F(PanelKeysTest, TheEndPanelsStartOnTheirNextStep) {
    struct Case {
        const char* panel;
        void (GameManagerU::*show)();
        const char* first;
    };
    const Case cases[] = {
        {"levelCompletePanel", &GameManagerU::Completed, "NextBtn"},
        {"levelFailedPanel", &GameManagerU::showLevelFailed, "RestartBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Reloading for each case keeps the completed panel from still showing when the failed one
        // is tested.
        loadLevel(1, 2);
        startDriving();
        (gm().*c.show)();
        runFor(0.5);
        ASSERT_TRUE(shown(kCanvas + c.panel));
        EXPECT_EQ(focused(), c.first);
    }
}

} // namespace
} // namespace vantorra::test
