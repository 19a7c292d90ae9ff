#include "tests/window/game_window_fixture.h"

#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "tests/support/game_fixture.h"

namespace vt {
namespace {

// The real city scene and heads-up display, clicked with the mouse through the window.
class RealHud : public test::GameWindowTest {
protected:
    RealHud() : GameWindowTest(1280, 720) {}

    // Clicks the centre of a control as a player would, in window pixels from the top-left corner.
    void click(const char* path) {
        GameObject* control = GameObject::Find(path);
        ASSERT_NE(control, nullptr) << path;
        const glm::vec2 centre = control->GetComponent<RectTransform>()->screenRect().center();
        mouseClick(static_cast<int>(centre.x), height_ - static_cast<int>(centre.y));
        step(2);
    }
};

TEST_F(RealHud, ClicksConfirmTheLevelAndStartTheEngine) {
    // A returning player on city level 2: the tutorial has been seen.
    vantorra::SaveData::Instance->isShowTutorial = true;
    vantorra::SaveData::Instance->Mode1_LastSelectedLevel = 2;
    vantorra::GameManager::Instance().CurrentModeSelected = 1;
    vantorra::GameManager::Instance().Initialized = true;
    ASSERT_TRUE(engine().scenes().loadNow(3));
    step(3);

    click("Canvas/levelDescriptionPanel/Card/OKButton");
    EXPECT_EQ(vantorra::GameManager::Instance().OkStartLevel, 1) << "the description was confirmed";
    step(6); // the engine button shows 0.1 s later
    ASSERT_TRUE(GameObject::Find("Canvas/GamePlayPanel/UIGrp/engineBtn")) << "the engine button is shown";

    EXPECT_FALSE(vantorra::GameManager::Instance().StartGamePlay);
    click("Canvas/GamePlayPanel/UIGrp/engineBtn/Button");
    step(90); // the button's delay, then the drive begins
    EXPECT_TRUE(vantorra::GameManager::Instance().StartGamePlay) << "the engine button started the drive";
}

} // namespace
} // namespace vt
