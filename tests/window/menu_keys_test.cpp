#include "tests/window/game_window_fixture.h"

#include "engine/core/scene_manager.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "tests/support/game_fixture.h"

#include <SDL.h>

#include <string>

namespace vt {
namespace {

// A first run played with the keys only, from the splash, in a real window at a window size.
class MenuKeys : public test::GameWindowTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    MenuKeys() : GameWindowTest(GetParam().x, GetParam().y) {}

    void tap(int sdlKey) {
        key(sdlKey, true);
        step();
        key(sdlKey, false);
        step(4);
    }
    // The name of the control the ring shows, checked to lie inside the window.
    std::string ringedControl() {
        const RectTransform* ring = FocusGroup::RingTarget();
        if (!ring) return "";
        const Rect r = ring->screenRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width_ && r.y + r.height <= height_)
            << ring->gameObject().path() << " lies outside the window";
        return ring->gameObject().name();
    }
    bool shown(const char* path) {
        const GameObject* o = GameObject::Find(path);
        return o && o->activeInHierarchy();
    }
    // A house ad over the menus closes with Escape once its close button is there, as a player does.
    void closeAnyAd() {
        if (!shown("HouseAds/Interstitial")) return;
        for (int i = 0; i < 200 && !shown("HouseAds/Interstitial/Card/Close"); ++i)
            step();
        tap(SDLK_ESCAPE);
        ASSERT_FALSE(shown("HouseAds/Interstitial")) << "Escape closes the ad";
    }
    // From the splash to the main menu: the privacy notice accepted with Enter, the profile
    // skipped with the arrows and Enter.
    void reachMainMenu() {
        ASSERT_TRUE(engine().scenes().loadNow(0));
        step(10);
        tap(SDLK_DOWN);
        EXPECT_EQ(ringedControl(), "AcceptButton");
        tap(SDLK_RETURN);
        EXPECT_FALSE(shown("Canvas/Splash/PrivacyPanel"));
        for (int i = 0; i < 400 && SceneManager::GetActiveScene().buildIndex != 1; ++i) {
            closeAnyAd();
            step();
        }
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, 1) << "the splash ends in the menu";
        step(10);
        ASSERT_TRUE(shown("MenuCanvas/ProfileCreator")) << "a first run asks for a profile";
        tap(SDLK_DOWN);
        EXPECT_EQ(ringedControl(), "SkipButton");
        tap(SDLK_RETURN);
        step(10);
        ASSERT_TRUE(shown("MenuCanvas/MenuPanel"));
        EXPECT_FALSE(shown("MenuCanvas/ProfileCreator"));
    }
};

TEST_P(MenuKeys, SplashToCityLevelOne) {
    reachMainMenu();
    EXPECT_EQ(ringedControl(), "PlayButton");
    tap(SDLK_RETURN);
    ASSERT_TRUE(shown("MenuCanvas/SelectionScreen"));
    EXPECT_EQ(ringedControl(), "CityButton");
    tap(SDLK_RETURN);
    ASSERT_TRUE(shown("MenuCanvas/LevelSelectionPanel/LevelSelectionPremiumPanel"));
    EXPECT_EQ(ringedControl(), "1") << "the last selected level takes the focus";
    tap(SDLK_RETURN);
    step(10);
    closeAnyAd();
    ASSERT_TRUE(shown("MenuCanvas/StorePanel")) << "a chosen level opens the garage";
    EXPECT_EQ(ringedControl(), "NextButton");
    tap(SDLK_RETURN);
    for (int i = 0; i < 600 && SceneManager::GetActiveScene().buildIndex != 2; ++i)
        step();
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, 2) << "city level 1 starts with its cut-scene";
    EXPECT_EQ(vantorra::GameManager::Instance().CurrentModeSelected, 1);
    EXPECT_EQ(vantorra::GameManager::Instance().CurrentLevel, 1);
}

TEST_P(MenuKeys, EscapeWalksBackAndTheListFollowsTheFocus) {
    reachMainMenu();
    *vantorra::SaveData::Instance->Mode1_UnlockedLevel = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    vantorra::SaveData::Instance->OpenMultiMode = true; // no race-unlocked notice in between
    tap(SDLK_RETURN);
    tap(SDLK_RETURN);
    ASSERT_TRUE(shown("MenuCanvas/LevelSelectionPanel"));
    step(40); // the list's own scroll to the last selected level ends
    for (int i = 0; i < 9; ++i)
        tap(SDLK_RIGHT);
    ASSERT_EQ(ringedControl(), "10");
    const Rect view =
        GameObject::Find("MenuCanvas/LevelSelectionPanel/LevelSelectionPremiumPanel/Scroll/Viewport")
            ->GetComponent<RectTransform>()
            ->screenRect();
    const Rect ring = FocusGroup::RingTarget()->screenRect();
    EXPECT_TRUE(ring.x >= view.x && ring.x + ring.width <= view.x + view.width)
        << "the list scrolled so that the focused level is in view";

    tap(SDLK_ESCAPE);
    EXPECT_TRUE(shown("MenuCanvas/SelectionScreen")) << "Escape on a list goes back to the modes";
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(shown("MenuCanvas/MenuPanel")) << "and on the modes back to the main menu";
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(shown("MenuCanvas/QuitPanel")) << "Escape on the main menu asks whether to quit";
    EXPECT_EQ(ringedControl(), "NoButton");
    tap(SDLK_ESCAPE);
    step(30); // the question closes after a moment
    EXPECT_FALSE(shown("MenuCanvas/QuitPanel")) << "and Escape again answers no";
    EXPECT_FALSE(engine().quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuKeys, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x); });

} // namespace
} // namespace vt
