/*
 * Follows a level from confirming its description through the tutorial to the engine button, and
 * then through the pause menu and its side functions. The tests act through UI presses or by
 * calling the handlers on gm(), and check visible objects, global values and the events the
 * fixture's services recorded. Time scale, Preferences and SaveData are shared by the whole game,
 * so a test sets the values it depends on before loading or pausing. A restart from the pause menu
 * shows in the active scene only after another step.
 */
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/environment/quality_setting_script.h"
#include "game/gameplay/feedback_mail.h"
#include "game/gameplay/media_adapters.h"
#include "game/gameplay/pause_menu_changes.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vantorra::test {
namespace {

// Ends in a slash so that a child's name can be added directly.
const std::string kHud = "/Canvas/GamePlayPanel/UIGrp/";
const char* kOk = "/Canvas/LevelDescription/OKButton";
const char* kTutorial = "/Canvas/TutorialPanel";

// Reads the flag from the save file and not from SaveData::Instance, so it tells whether
// confirming really wrote the record to disk.
bool SavedTutorialFlag() {
    std::ifstream file(EG_SaveLoad::GetSavePath());
    std::stringstream text;
    text << file.rdbuf();
    return vt::Json::parse(text.str())["isShowTutorial"];
}

// Adds a check of the tutorial hints T0 to T10 that works both ways: the listed ones must be
// visible and all others hidden, so an empty list means that no hint is left.
class TutorialTest : public GameplayTest {
protected:
    void expectHints(std::initializer_list<int> visible) {
        for (int i = 0; i <= 10; ++i) {
            bool expected = std::find(visible.begin(), visible.end(), i) != visible.end();
            EXPECT_EQ(shown("/Canvas/Tutorial/T" + std::to_string(i)), expected) << "T" << i;
        }
    }
};

TEST_F(TutorialTest, TheFirstConfirmationRunsTheTutorialAndTheEngineButtonComesAtStepFive) {
    // False means that the tutorial has not been shown yet. Confirming sets the flag and saves it
    // at once, before the player has gone through the steps.
    SaveData::Instance->isShowTutorial = false;
    loadLevel(1, 1);
    press(kOk);
    EXPECT_TRUE(SaveData::Instance->isShowTutorial);
    EXPECT_TRUE(SavedTutorialFlag());
    EXPECT_EQ(GameManager::Instance().OkStartLevel, 1);
    EXPECT_TRUE(shown(kTutorial));
    EXPECT_TRUE(shown("/Canvas/Minimap"));
    expectHints({0});
    // Without the tutorial the engine button appears after a tenth of a second, so half a second
    // shows that the tutorial holds it back.
    runFor(0.5);
    EXPECT_FALSE(shown(kHud + "EngineButton"));

    struct Step {
        std::initializer_list<int> hints;
        bool arrow;
    };
    // One tap on the panel for each step. The map arrow belongs to the fourth step alone and is
    // gone again after the fifth.
    for (Step s : {Step{{1, 8}, false}, Step{{2, 3}, false}, Step{{4, 5}, false}, Step{{10}, true}}) {
        press(kTutorial);
        expectHints(s.hints);
        EXPECT_EQ(shown(kHud + "MapArrow"), s.arrow);
        EXPECT_FALSE(shown(kHud + "EngineButton"));
    }
    EXPECT_EQ(GameManagerU::count, 4);
    EXPECT_FALSE(vt::UI::Press(kTutorial)) << "after step 4 the panel takes no more taps";
    EXPECT_TRUE(log().contains(vt::LogLevel::Error, "tutorial"));

    // The fifth step is called directly because the panel no longer reacts to taps. It is the one
    // that brings the engine button.
    gm().ContinueTutorial();
    expectHints({6, 7});
    EXPECT_FALSE(shown(kHud + "MapArrow"));
    EXPECT_TRUE(shown(kHud + "EngineButton"));

    press(kHud + "EngineButton/Button");
    // Just past the engine button's delay of about a second, after which the tutorial closes and
    // the driving controls appear.
    runFor(1.1);
    EXPECT_FALSE(shown(kTutorial));
    expectHints({});
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/UItoHide"));
    EXPECT_TRUE(shown(kHud));
}

TEST_F(TutorialTest, LaterLevelsShowTheEngineButtonATenthOfASecondAfterConfirming) {
    loadLevel(1, 6);
    press(kOk);
    EXPECT_FALSE(shown(kTutorial));
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/UItoHide"));
    EXPECT_FALSE(shown(kHud + "EngineButton"));
    runFor(0.15);
    EXPECT_TRUE(shown(kHud + "EngineButton"));
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel"));
    EXPECT_FALSE(shown("/Canvas/LevelDescription"));
}

TEST_F(TutorialTest, TheHighwayTutorialLogsItsOwnLine) {
    SaveData::Instance->isShowTutorial = false;
    loadLevel(2, 1);
    press(kOk);
    // Five calls go through the same number of steps as the city tutorial and end at the same
    // hints, 6 and 7.
    for (int i = 0; i < 5; ++i)
        gm().ContinueTutorialHighway();
    expectHints({6, 7});
    EXPECT_TRUE(shown(kHud + "EngineButton"));
    EXPECT_TRUE(log().contains(vt::LogLevel::Error, "highway tutorial"));
}

TEST_F(GameplayTest, ConfirmingSetsTheFarClipByQuality) {
    auto* quality = makeObject("Quality")->AddComponent<QualitySettingScript>();
    struct Case {
        int level;
        float farClip;
    };
    // An unknown quality level (7) leaves the camera's own far clip.
    for (Case c : {Case{0, 200}, Case{1, 300}, Case{2, 500}, Case{3, 800}, Case{7, 0}}) {
        SCOPED_TRACE(c.level);
        quality->QualityLevel = c.level;
        loadLevel(1, 3);
        runFor(0.2);
        // Read before confirming. The case with a far clip of 0 expects exactly this value
        // afterwards.
        const float own = gm().hud().activeCamera()->farClipPlane;
        press(kOk);
        EXPECT_FLOAT_EQ(gm().hud().activeCamera()->farClipPlane, c.farClip > 0 ? c.farClip : own);
    }
}

TEST_F(GameplayTest, PauseLogsTheEventWithTheCityLevelAndFreezesTheGame) {
    struct Case {
        int mode, level, cityLevel;
        const char* event;
    };
    // The number in the event is the saved city level: mode 2 level 5 with city level 7 logs
    // "Levelno_7".
    for (Case c : {Case{1, 4, 4, "Mode_1Levelno_4Pause"}, Case{2, 5, 7, "Mode_2Levelno_7Pause"}}) {
        SCOPED_TRACE(c.event);
        SaveData::Instance->Mode1_LastSelectedLevel = c.cityLevel;
        loadLevel(c.mode, c.level);
        startDriving();
        // Loading and starting have already logged events. Clearing both services lets the checks
        // below ask for exactly one event.
        services().analytics().clear();
        services().attribution().clear();
        const float farClip = gm().hud().activeCamera()->farClipPlane;
        press(kHud + "PauseButton");
        ASSERT_EQ(services().analytics().events().size(), 1u);
        EXPECT_EQ(services().analytics().events()[0].name, c.event);
        ASSERT_EQ(services().attribution().events().size(), 1u);
        EXPECT_EQ(services().attribution().titledValues()[0],
                  std::make_pair(std::string("Pause"), std::string(c.event)));
        EXPECT_FLOAT_EQ(vt::Time::timeScale(), 0.000001f);
        EXPECT_TRUE(shown("/Canvas/PausePanel"));
        EXPECT_FALSE(shown("/Canvas/GamePlayPanel"));
        EXPECT_TRUE(media::ListenerPaused());
        EXPECT_FLOAT_EQ(media::ListenerVolume(), 0);
        EXPECT_FLOAT_EQ(gm().hud().activeCamera()->farClipPlane, farClip)
            << "the level is drawn behind the panel";
        EXPECT_FALSE(bus().busSounds());

        float frozen = gm().clock().timeLeft();
        // The time scale is tiny but not zero, so two seconds take about 0.000002 s off the clock,
        // far less than the 0.001 allowed.
        runFor(2);
        EXPECT_NEAR(gm().clock().timeLeft(), frozen, 0.001);

        // Changed while the game is paused, so the volume after resuming must come from the saved
        // setting and not from a value kept at the pause.
        SaveData::Instance->GameSounds = 0.4f;
        press("/Canvas/PausePanel/ResumeButton");
        EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1);
        EXPECT_FALSE(media::ListenerPaused());
        EXPECT_FLOAT_EQ(media::ListenerVolume(), 0.4f);
        EXPECT_TRUE(bus().busSounds());
        EXPECT_TRUE(shown("/Canvas/GamePlayPanel"));
        EXPECT_TRUE(shown("/Canvas/Minimap"));
        EXPECT_FALSE(shown("/Canvas/PausePanel"));
    }
}

TEST_F(GameplayTest, ResumeKeepsTheMinimapHiddenWhileTheEngineButtonWaits) {
    loadLevel(1, 4);
    press(kOk);
    // Long enough for the engine button to appear, but it is not pressed. Resuming in this state
    // must not bring up the minimap.
    runFor(0.2);
    gm().OnClickPause();
    gm().OnClickResume();
    EXPECT_FALSE(shown("/Canvas/Minimap"));
    // A separate pause that slows time to 0.001 and not to the 0.000001 of the pause button.
    gm().pausee();
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 0.001f);
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel"));
}

TEST_F(GameplayTest, TheDensitySliderShowsApplyOnlyForAChangeAndOkRestarts) {
    // Stored before loading, as the panel takes its old value from here on its first frame.
    vt::Preferences::SetInt("TrafficDensity", 4);
    loadLevel(1, 3);
    const std::string slider = "/Canvas/PausePanel/Traffic/DensitySlider";
    const std::string apply = "/Canvas/PausePanel/Traffic/ApplyButton";
    auto* changes = find("/Canvas/PausePanel/Traffic")->GetComponent<PauseMenuChanges>();
    startDriving();
    press(kHud + "PauseButton");
    step(); // the panel's first frame
    EXPECT_EQ(changes->oldSliderValue, 4);
    ASSERT_TRUE(vt::UI::SetValue(slider, 7));
    EXPECT_EQ(changes->newSliderValue, 7);
    EXPECT_TRUE(shown(apply));
    // Back at the old value, Apply disappears again: what counts is the difference from 4, not
    // that the slider was moved.
    ASSERT_TRUE(vt::UI::SetValue(slider, 4));
    EXPECT_FALSE(shown(apply));
    ASSERT_TRUE(vt::UI::SetValue(slider, 2));
    // Discard puts both the remembered new value and the slider itself back to 4.
    changes->Discard();
    EXPECT_EQ(changes->newSliderValue, 4);
    EXPECT_FLOAT_EQ(find(slider)->GetComponent<vt::Slider>()->value(), 4);
    ASSERT_TRUE(vt::UI::SetValue(slider, 6));
    press(apply);
    EXPECT_TRUE(shown("/Canvas/PausePanel/Traffic/ApplyPanel"));
    // Ok stores the 6, clears the confirmation and sets the time scale back to 1, so the restarted
    // level does not begin frozen.
    changes->Ok();
    EXPECT_EQ(vt::Preferences::GetInt("TrafficDensity"), 6);
    EXPECT_EQ(GameManager::Instance().OkStartLevel, 0);
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1);
}

// Confirming a new traffic density restarts the level: with the story cut-scene before city level 1,
// as the level began, and in its own scene otherwise.
TEST_F(GameplayTest, ConfirmingTheDensityRestartsCityLevel1WithTheStory) {
    struct Case {
        int mode, level, scene;
    };
    // Scene -1 stands for the level's own scene. Only city level 1 goes to another one, scene 2.
    for (Case c : {Case{1, 1, 2}, Case{2, 1, -1}, Case{1, 2, -1}}) {
        SCOPED_TRACE(c.mode * 100 + c.level);
        loadLevel(c.mode, c.level);
        // Taken before Ok, which replaces the active scene.
        const int own = vt::SceneManager::GetActiveScene().buildIndex;
        find("/Canvas/PausePanel/Traffic")->GetComponent<PauseMenuChanges>()->Ok();
        step();
        EXPECT_EQ(vt::SceneManager::GetActiveScene().buildIndex, c.scene >= 0 ? c.scene : own);
    }
}

TEST_F(GameplayTest, NoticesStarsAndLinks) {
    loadLevel(1, 3);
    gm().Notify();
    EXPECT_TRUE(shown("/Canvas/BrakeFailed"));
    // At this scale 4.1 s are next to nothing in game time, so the notice can only disappear if it
    // is timed in real time.
    vt::Time::setTimeScale(0.000001f);
    runFor(4.1);
    EXPECT_FALSE(shown("/Canvas/BrakeFailed")) << "the notice keeps real time";
    vt::Time::setTimeScale(1);

    // The argument is the index of the last lit star, so 2 lights Star0 to Star2.
    gm().RateUsStars(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown("/Canvas/PausePanel/Stars/Star" + std::to_string(i)), i <= 2) << i;

    vt::test::ScriptedUrlOpener& opened = services().urls();
    gm().OnClickRateUs();
    gm().EmailUs();
    ASSERT_EQ(opened.opened().size(), 2u);
    EXPECT_EQ(opened.opened()[0], gm().StorePageAddress);
    const std::string& mail = opened.opened()[1];
    EXPECT_EQ(
        mail.rfind("mailto:" + gm().SupportMailAddress + "?subject=FEEDBACK%2FSUGGESTION&body=Please%20Enter",
                   0),
        0u)
        << mail;
    // Neither may appear in the address: form encoding would write a space as "+", which a mail
    // program can show as a plus sign.
    EXPECT_EQ(mail.find('+'), std::string::npos);
    EXPECT_EQ(mail.find(' '), std::string::npos);
    // Decoded, this is two line breaks followed by "Model: ", which shows that line breaks and
    // colons are escaped as well.
    EXPECT_NE(mail.find("%0A%0AModel%3A%20"), std::string::npos) << mail;
}

TEST(FeedbackMail, EscapesSpacesAsPercentTwenty) {
    // The space becomes %20, the plus %2B and the slash %2F; letters stay as they are.
    EXPECT_EQ(MyEscapeURL("a b+c/d"), "a%20b%2Bc%2Fd");
}

} // namespace
} // namespace vantorra::test
