#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/media_adapters.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace vantorra::test {
namespace {

const std::string kRevive = "/Canvas/TapToWatch";
const std::string kNoThanks = "/Canvas/TapToWatch/Card/ReviveNoThanksBtn";
const std::string kFailed = "/Canvas/levelFailedPanel";
const std::string kSkip = "/Canvas/levelFailedPanel/Card/SkipBtn";
const std::string kYes = "/PopupPanel/Popup/Frame/YesButton";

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
    long eventsNamed(const std::string& name) {
        const auto names = services().analytics().eventNames();
        return std::count(names.begin(), names.end(), name);
    }
    // Lets the scripted mediation finish its start-up and load a rewarded video.
    void readyRewardedVideo() {
        for (int i = 0; i < 3; ++i)
            services().ads().deliver();
        ASSERT_TRUE(AdsManager::Instance()->isRewardedVideoAdLoaded());
    }
    // Fails the level and readies the skip button: bound, with its four faces.
    vt::GameObject* failWithSkipButton(int level) {
        loadLevel(1, level);
        startDriving();
        gm().showLevelFailed();
        vt::GameObject* skip = find(kSkip);
        bindIfUnbound(skip->GetComponent<vt::Button>()->onClick, "/GameManager", "WatchVideoToSkipLvl");
        while (skip->transform().childCount() < 4)
            makeObject("Face", skip)->SetActive(skip->transform().childCount() == 1);
        return skip;
    }
    bool faceShown(vt::GameObject* button, int face) {
        return button->transform().GetChild(face)->gameObject().activeSelf();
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

struct SkipCase {
    int level;
    int lastSelectedAfter;
};

class SkipLevelTest : public LevelEndPanelsTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipLevelTest, AWatchedVideoUnlocksTheNextLevelPaysAndReturnsToTheLevelList) {
    const SkipCase& c = GetParam();
    vt::GameObject* skip = failWithSkipButton(c.level);
    readyRewardedVideo();
    const int cash = SaveData::Instance->TotalCash;
    int writes = 0;
    EG_SaveLoad::WriteOptions().interruptBefore = [&writes](vt::ReplaceStep step) {
        writes += step == vt::ReplaceStep::OpenTemporary;
        return false;
    };

    press(kSkip);
    press(kYes);
    services().ads().deliver(); // the video is shown and watched to its end
    services().ads().deliver();
    EG_SaveLoad::WriteOptions().interruptBefore = {};
    EXPECT_THAT(*SaveData::Instance->Mode1_UnlockedLevel, ::testing::ElementsAre(c.level, c.level + 1));
    EXPECT_EQ(SaveData::Instance->Mode1_LastSelectedLevel, c.lastSelectedAfter);
    EXPECT_EQ(SaveData::Instance->TotalCash, cash + 5000);
    EXPECT_EQ(writes, 2) << "once in the unlock step, once for the coins";
    EXPECT_EQ(GameManager::Instance().isLevelSelection1, 1);
    EXPECT_FALSE(shown(kFailed));
    EXPECT_FALSE(faceShown(skip, 2)) << "a ready video is never reported missing";
    EXPECT_FALSE(vt::UI::Press(kSkip)) << "the offer is not taken twice";
    step();
    EXPECT_EQ(vt::SceneManager::GetActiveScene().name, "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(CityLevels, SkipLevelTest, ::testing::Values(SkipCase{7, 8}, SkipCase{20, 20}),
                         [](const auto& info) { return "City" + std::to_string(info.param.level); });

TEST_F(LevelEndPanelsTest, WithoutAVideoTheSkipButtonShowsNotAvailableAndStaysUsable) {
    vt::GameObject* skip = failWithSkipButton(7);
    const int cash = SaveData::Instance->TotalCash;
    press(kSkip);
    press(kYes);
    EXPECT_FALSE(faceShown(skip, 0));
    EXPECT_TRUE(faceShown(skip, 1)) << "waiting for a video";
    EXPECT_FALSE(vt::UI::Press(kSkip)) << "one request at a time";
    step(160, 0.05); // the ad front's 5 s of real time, with the game frozen behind the panel
    EXPECT_TRUE(faceShown(skip, 0));
    EXPECT_FALSE(faceShown(skip, 1));
    EXPECT_TRUE(faceShown(skip, 2));
    EXPECT_TRUE(skip->GetComponent<vt::Button>()->interactable());
    EXPECT_EQ(SaveData::Instance->TotalCash, cash);
    EXPECT_EQ(SaveData::Instance->Mode1_LastSelectedLevel, 7);
    EXPECT_TRUE(shown(kFailed));
}

struct SlidersCase {
    const char* name;
    bool failurePanel; // else the pause panel
    std::string music;
    std::string sounds;
};

class PanelSlidersTest : public LevelEndPanelsTest, public ::testing::WithParamInterface<SlidersCase> {};

// The music slider sets the music sources, the sounds slider the listener; both are written.
TEST_P(PanelSlidersTest, SetTheVolumesTheyNameAndWriteThem) {
    const SlidersCase& c = GetParam();
    loadLevel(1, 3);
    startDriving();
    auto* music = makeObject("Music")->AddComponent<vt::AudioSource>();
    find("/Sounds")->GetComponent<SoundManager>()->Bg_Sounds.push_back(music);
    bindIfUnbound(find(c.music)->GetComponent<vt::Slider>()->onValueChanged, "/Sounds", "bgMusicSlider");
    bindIfUnbound(find(c.sounds)->GetComponent<vt::Slider>()->onValueChanged, "/Sounds", "SFXSlider");
    if (c.failurePanel)
        gm().showLevelFailed();
    else
        press(kHud + "PauseBtn");

    ASSERT_TRUE(vt::UI::SetValue(c.music, 0.3f));
    ASSERT_TRUE(vt::UI::SetValue(c.sounds, 0.6f));
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    EXPECT_FLOAT_EQ(media::ListenerVolume(), 0.6f);
    std::ifstream file(EG_SaveLoad::GetSavePath());
    std::stringstream text;
    text << file.rdbuf();
    const vt::Json saved = vt::Json::parse(text.str());
    EXPECT_FLOAT_EQ(saved["GameVolume"].get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(saved["GameSounds"].get<float>(), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelSlidersTest,
                         ::testing::Values(SlidersCase{"Pause", false, "/Canvas/PausePanel/Card/AudioSlider",
                                                       "/Canvas/PausePanel/Card/SoundsSlider"},
                                           SlidersCase{"Failure", true,
                                                       kFailed + "/Card/AudioSliderFailPanel",
                                                       kFailed + "/Card/SoundsSliderFailPanel"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The end cards say which level ended and what it earned, and the world stays drawn behind them.
TEST_F(LevelEndPanelsTest, TheEndCardsNameTheLevelAndItsCoinsOverTheScene) {
    const std::string complete = "/Canvas/levelCompletePanel/Card/";
    loadLevel(1, 16);
    startDriving();
    SaveData::Instance->AddCash(400); // a fare on the way
    gm().LevelComp();
    step();
    ASSERT_TRUE(shown("/Canvas/levelCompletePanel"));
    EXPECT_EQ(textOf(complete + "LevelText"), "City level 16");
    // The fare, the bonus and the level's reward (city level 16 pays the entry of level 17's place).
    EXPECT_EQ(textOf(complete + "CoinsText"), "Coins earned: +47500");
    EXPECT_EQ(textOf(complete + "BonusText"), "Completion bonus: +45000");
    EXPECT_EQ(textOf(complete + "RewardText/AcievedScore"), "2100");
    EXPECT_GT(gm().hud().activeCamera()->farClipPlane, 100.0f) << "the scene behind the card";

    const std::string failed = "/Canvas/levelFailedPanel/Card/";
    loadLevel(2, 3);
    startDriving();
    gm().showLevelFailed();
    step();
    ASSERT_TRUE(shown(kFailed));
    EXPECT_EQ(textOf(failed + "LevelText"), "Highway level 3");
    EXPECT_EQ(textOf(failed + "CoinsText"), "Coins earned: +0");
    EXPECT_GT(gm().hud().activeCamera()->farClipPlane, 100.0f);
}

// After a race the card names the race's prize in place of the reward row's texts, while the row
// still pays it; the highway card of the same scene keeps its own row.
TEST_F(LevelEndPanelsTest, TheRaceCardShowsTheRacePrizeAndTheHighwayCardItsReward) {
    const std::string card = "/Canvas/levelCompletePanel/Card/";
    loadLevel(3, 4);
    const int before = SaveData::Instance->TotalCash;
    gm().LevelComp();
    step(2);
    ASSERT_TRUE(shown("/Canvas/levelCompletePanel"));
    EXPECT_TRUE(shown(card + "RaceStatus"));
    EXPECT_EQ(textOf(card + "RaceStatus"), "Race prize: 1400 coins")
        << "race 4 done: the entry of race 5's place";
    EXPECT_FALSE(shown(card + "RewardText/Label"));
    EXPECT_FALSE(shown(card + "RewardText/AcievedScore"));
    EXPECT_EQ(SaveData::Instance->TotalCash - before, 1400);

    loadLevel(2, 4);
    gm().LevelComp();
    step(2);
    EXPECT_FALSE(shown(card + "RaceStatus"));
    EXPECT_TRUE(shown(card + "RewardText/Label"));
    EXPECT_EQ(textOf(card + "RewardText/AcievedScore"), "1400");
}

TEST_F(LevelEndPanelsTest, CompletingALevelRequestsAReview) {
    loadLevel(1, 3);
    startDriving();
    gm().LevelComp();
    services().review().deliver();
    EXPECT_EQ(services().review().requests(), 1);
    EXPECT_EQ(services().review().launches(), 1) << "the platform decides whether the prompt shows";
}

} // namespace
} // namespace vantorra::test
