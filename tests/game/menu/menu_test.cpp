/*
 * Drives the main menu through its own scene and buttons and checks both what is shown and what is
 * stored, from the profile and settings to level lists, mode unlocks, rewarded videos, pop-ups and
 * the splash before it. Tests mostly set up the record or session, call openMenu, which loads
 * scene 1, and then press buttons by their path in the hierarchy. The record, the session and the
 * time scale are shared by the whole process, so tests that open a scene in a loop reset the
 * records at the top of each round. A few checks call static functions directly and compare them
 * with a table.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/game_play_loader.h"
#include "game/menu/level_selection1.h"
#include "game/menu/menu_manager.h"
#include "game/menu/pop_ups.h"
#include "game/menu/popup_panel.h"
#include "game/menu/scroll_chk.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vantorra {
namespace {

// These prefixes end in a slash so that a child's path can be appended as it is.
const std::string kMenu = "/MenuCanvas/";
const std::string kLists = "/MenuCanvas/LevelSelectionPanel/";
const std::string kPopup = "/PopupPanel/Popup/Frame/";

// A level button is named by its number alone, so the holder is what tells the lists of the modes
// apart.
std::string LevelPath(const std::string& holder, int level) {
    return kLists + holder + "/Scroll/Viewport/Content/" + std::to_string(level);
}

// Reads the record back from disk rather than from memory, so a check on the result also proves
// that the game wrote it. The save must already exist.
vt::Json ReadSave() {
    std::ifstream file(EG_SaveLoad::GetSavePath());
    std::stringstream text;
    text << file.rdbuf();
    return vt::Json::parse(text.str());
}

// The main menu over the game's own content, entered as the splash leaves it: the progress loaded
// and the session initialised.
class MenuTest : public test::GameTest {
protected:
    // A returning player unless told otherwise; `prepare` changes the record before the menu starts.
    void openMenu(bool firstRun = false) {
        SaveData& progress = *SaveData::Instance;
        progress.FirstStart = firstRun;
        // Puts every mode in kAllModes back to level 1 only, overwriting lists a test filled
        // before the call. A test that needs more levels sets them again after openMenu. On a
        // first run the lists are left as they were.
        if (!firstRun)
            for (Mode mode : kAllModes)
                *progress.UnlockedLevelsOf(mode) = {1};
        Session().Initialized = true;
        ASSERT_TRUE(engine().scenes().loadNow(1));
        step(2);
    }
    MenuManager& menu() { return *MenuManager::instance; }
    LevelSelection1& lists() { return *LevelSelection1::instance; }
    // A missing object, or one without a Button, also counts as not interactable. A false result
    // therefore does not prove that the button exists.
    bool interactable(const std::string& path) {
        vt::GameObject* object = find(path);
        auto* button = object ? object->GetComponent<vt::Button>() : nullptr;
        return button && button->interactable();
    }
    // The mode must be 1 to 4, because it picks the button at index mode - 1: mode 3 presses
    // RaceButton. The path goes through the mode selection as a player's would, so a locked mode
    // does not simply open its list.
    void openList(int mode) {
        press(kMenu + "MenuPanel/PlayButton");
        const char* buttons[] = {"CityButton", "HighwayButton", "RaceButton", "OffRoadButton"};
        press(kMenu + "SelectionScreen/" + buttons[mode - 1]);
        step();
    }
    int activeScene() { return vt::SceneManager::GetActiveScene().buildIndex; }
};

TEST_F(MenuTest, TheFirstRunAsksForAProfileAndAnEmptyNameIsGuest) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    // Each case is a complete first start, from the profile screen to the saved record. The empty
    // case is stored as Guest, the other under the name as typed.
    for (const Case& c : {Case{"", "Guest"}, Case{"Mira", "Mira"}}) {
        SCOPED_TRACE(c.typed);
        test::ResetGameRecords();
        openMenu(true);
        EXPECT_TRUE(shown(kMenu + "ProfileCreator"));
        EXPECT_FALSE(shown(kMenu + "MenuPanel"));
        // Gives the avatars some frames to reach their size: avatar 0 must stand at twice its
        // scale before one has been pressed.
        step(15);
        EXPECT_NEAR(find(kMenu + "ProfileCreator/Avatars/0")->transform().localScale().x, 2.0f, 1e-3);

        press(kMenu + "ProfileCreator/Avatars/3");
        press(kMenu + "ProfileCreator/EnterNameButton");
        EXPECT_TRUE(shown(kMenu + "ProfileCreator/InpputNameField"));
        if (!c.typed.empty()) vt::UI::Type(kMenu + "ProfileCreator/InpputNameField/NameInput", c.typed);
        press(kMenu + "ProfileCreator/InpputNameField/OkButton");
        // The name label appears only for a typed name. Guest is what gets stored, not what the
        // player is shown here.
        EXPECT_EQ(shown(kMenu + "ProfileCreator/YourNameText"), !c.typed.empty());
        if (!c.typed.empty()) {
            EXPECT_EQ(textOf(kMenu + "ProfileCreator/YourNameText/Name"), c.typed);
        }
        press(kMenu + "ProfileCreator/NxtBtonToLoadPlayerMatchScreen/NextButton");

        EXPECT_TRUE(shown(kMenu + "MenuPanel"));
        const vt::Json save = ReadSave();
        EXPECT_EQ(save["PlayerName"], c.stored);
        EXPECT_EQ(save["PlayerAvatar"], 3);
        EXPECT_EQ(save["FirstStart"], false);
        // openMenu(true) does not touch the level lists, so the level 1 expected in each of them
        // is not the fixture's doing.
        for (const char* list :
             {"Mode1_UnlockedLevel", "Mode2_UnlockedLevel", "Mode3_UnlockedLevel", "Mode4_UnlockedLevel"})
            EXPECT_EQ(save[list], vt::Json::array({1})) << list;
    }
}

TEST_F(MenuTest, ControlSchemesShowTheirHighlightAndAnUnknownOneOnlySaves) {
    openMenu();
    const std::string card = kMenu + "SettingPanel/Card/";
    const std::string highlights[] = {card + "SteerButton/SteerSelector",
                                      card + "ButtonsButton/ButtonSelector",
                                      card + "TiltButton/TiltSelector"};
    // The order ends on 1, which is then the scheme that the unknown one below has to leave in
    // place.
    for (int scheme : {0, 2, 1}) {
        menu().ControlSelector(scheme);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown(highlights[i]), i == scheme) << scheme;
        EXPECT_EQ(Progress().ControlSelected, scheme);
    }
    // With the file deleted first, its return proves that scheme 3 still saves, while the stored
    // scheme and the highlight stay at 1.
    std::filesystem::remove(EG_SaveLoad::GetSavePath());
    menu().ControlSelector(3);
    EXPECT_TRUE(std::filesystem::exists(EG_SaveLoad::GetSavePath()));
    EXPECT_EQ(Progress().ControlSelected, 1);
    EXPECT_TRUE(shown(highlights[1]));
    EXPECT_FALSE(shown(highlights[0]));
    EXPECT_FALSE(shown(highlights[2]));
}

TEST_F(MenuTest, VolumesAreStoredAndSetTheMixersInDecibels) {
    openMenu();
    press(kMenu + "MenuPanel/SettingsButton");
    EXPECT_TRUE(vt::UI::SetValue(kMenu + "SettingPanel/Card/AudioSlider", 0.5f));
    EXPECT_TRUE(vt::UI::SetValue(kMenu + "SettingPanel/Card/SoundsSlider", 1.0f));
    // Both start at values other than the expected ones, so a GetFloat that wrote nothing would
    // make the checks below fail.
    float music = 0, sounds = -1;
    ASSERT_TRUE(menu().mixer && menu().SoundsMixer);
    menu().mixer->GetFloat("MusicVol", music);
    menu().SoundsMixer->GetFloat("SoundsVol", sounds);
    // The slider value is turned into decibels as 20 * log10(value): 0.5 gives -6.0206 and 1 gives
    // 0. For 0 the logarithm has no finite value, which is why the last check of this test expects
    // an infinity.
    EXPECT_NEAR(music, -6.0206f, 1e-3);
    EXPECT_NEAR(sounds, 0.0f, 1e-6);
    EXPECT_EQ(ReadSave()["GameVolume"], 0.5);
    EXPECT_TRUE(std::isinf(MenuAudioSettings::Decibels(0)));
}

TEST_F(MenuTest, ReturningFromALevelOpensItsListWithTheModesOverlayForSixSeconds) {
    struct Case {
        int mode;
        std::string holder;
        std::string overlay; // "" for none
    };
    for (const Case& c : {Case{2, "LevelSelectionSuperPremium", "MountainLoading"},
                          Case{4, "LevelSelectionSuperDhuper", ""}}) {
        SCOPED_TRACE(c.mode);
        test::ResetGameRecords();
        // Both session values have to be set after the reset and before the menu starts, which is
        // when they are acted on. The flag is used up by that start: it must read 0 afterwards, so
        // that the next visit to the menu begins normally.
        Session().CurrentModeSelected = c.mode;
        Session().isLevelSelection1 = 1;
        openMenu();
        EXPECT_TRUE(shown(kMenu + "LevelSelectionPanel"));
        EXPECT_TRUE(shown(kLists + c.holder));
        EXPECT_FALSE(shown(kMenu + "MenuPanel"));
        EXPECT_EQ(Session().isLevelSelection1, 0);
        // An empty overlay equals none of the three names, so for mode 4 all of them must be
        // hidden.
        for (const char* overlay : {"TempLoading", "MountainLoading", "MultiplayerLoading"})
            EXPECT_EQ(shown(kMenu + overlay), c.overlay == overlay) << overlay;
        if (c.overlay.empty()) continue;
        // 5.8 s is just short of the six seconds and the further 0.4 s goes just past them, to 6.2
        // s, so the pair of checks brackets the moment of hiding.
        runFor(5.8);
        EXPECT_TRUE(shown(kMenu + c.overlay));
        runFor(0.4);
        EXPECT_FALSE(shown(kMenu + c.overlay));
    }
}

TEST_F(MenuTest, SettingsAndTheQuitQuestionDoNotOpenOverEachOther) {
    openMenu();
    press(kMenu + "MenuPanel/SettingsButton");
    press(kMenu + "MenuPanel/QuitButton");
    EXPECT_TRUE(shown(kMenu + "SettingPanel"));
    EXPECT_FALSE(shown(kMenu + "QuitPanel"));
    press(kMenu + "SettingPanel/Card/CloseButton");
    // The panel is given time to close, and the quit question can be tried from a clean menu only
    // once it has gone.
    runFor(1);
    EXPECT_FALSE(shown(kMenu + "SettingPanel"));

    press(kMenu + "MenuPanel/QuitButton");
    // Called directly instead of through the settings button, so the refusal has to come from the
    // method itself and not from a covered button.
    menu().OpenSettingPAnel();
    EXPECT_TRUE(shown(kMenu + "QuitPanel"));
    EXPECT_FALSE(shown(kMenu + "SettingPanel"));
    press(kMenu + "QuitPanel/Card/NoButton");
    runFor(1.2);
    EXPECT_FALSE(shown(kMenu + "QuitPanel"));
    EXPECT_TRUE(shown(kMenu + "MenuPanel"));
    // Answering no must leave the game running; the same flag turns true only after the yes below.
    EXPECT_FALSE(engine().quitRequested());

    press(kMenu + "MenuPanel/QuitButton");
    press(kMenu + "QuitPanel/Card/YesButton");
    step();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MenuTest, EachModeAndLevelLoadsItsScene) {
    struct Case {
        int mode, level;
        bool testMode;
        int scene;
    };
    // In mode 1 the level decides: level 1 has scene 2 and level 2 has scene 3, while the test
    // mode sends level 1 to scene 3 as well. Modes 2 and 3 share scene 4, mode 4 uses scene 5, and
    // mode 0, which is no real mode, ends up in scene 4.
    for (const Case& c :
         {Case{1, 1, false, 2}, Case{1, 2, false, 3}, Case{1, 1, true, 3}, Case{2, 4, false, 4},
          Case{3, 1, false, 4}, Case{4, 2, false, 5}, Case{0, 1, false, 4}})
        EXPECT_EQ(GamePlayLoader::SceneFor(c.mode, c.level, c.testMode), c.scene)
            << c.mode << " " << c.level << " " << c.testMode;
}

TEST_F(MenuTest, ChoosingACityLevelLogsItAndStartsItsScene) {
    struct Case {
        int level;
        int scene;
    };
    for (const Case& c : {Case{1, 2}, Case{2, 3}}) {
        SCOPED_TRACE(c.level);
        test::ResetGameRecords();
        SaveData::Instance->Mode1_UnlockedLevel = SaveData::NewList();
        openMenu();
        *Progress().Mode1_UnlockedLevel = {1, 2};
        // Level 2 is unlocked between the two calls: after openMenu, which reduces the list to
        // level 1, and before the list is opened and shows what it holds.
        openList(1);
        press(LevelPath("LevelSelectionPremiumPanel", c.level));
        EXPECT_EQ(Session().CurrentLevel, c.level);
        EXPECT_EQ(ReadSave()["Mode1_LastSelectedLevel"], c.level);
        // The event must be the latest one logged, so it is read before the garage and loading
        // steps can add others.
        EXPECT_EQ(services().analytics().eventNames().back(),
                  "CityLevel" + std::to_string(c.level) + "Selected");
        ASSERT_TRUE(shown(kMenu + "StorePanel")) << "the level opens the garage";
        press(kMenu + "StorePanel/NextButton");
        EXPECT_TRUE(shown(kMenu + "LoadingPanel"));
        // The scene is not expected at once: the loading panel comes first and the level must be
        // active within 1.1 s.
        runFor(1.1);
        EXPECT_EQ(activeScene(), c.scene);
    }
}

TEST_F(MenuTest, ARaceLevelChosenAfterTheStoreShowsTheOpponentSearchFirst) {
    // Opens the race mode before the menu starts; otherwise its button would be locked and the
    // list could not be reached.
    SaveData::Instance->OpenMultiMode = true;
    openMenu();
    Session().FromStore = 1;
    openList(3);
    press(LevelPath("LevelSelectionMultiplayer", 1));
    // Choosing the level uses up the mark left by the store, so a later choice is not taken for
    // one made after it.
    EXPECT_EQ(Session().FromStore, 0);
    step();
    EXPECT_TRUE(shown(kMenu + "PlayerMAtchScreen"));
    // The menu scene is still active after 4.8 s and the race scene is active by 6.3 s, so the
    // opponent search has to run its time before the level loads.
    runFor(4.8);
    EXPECT_EQ(activeScene(), 1);
    runFor(1.5);
    EXPECT_EQ(activeScene(), 4);
}

TEST_F(MenuTest, HasSubSequenceFindsARunOfConsecutiveLevels) {
    struct Case {
        std::vector<int> main, query;
        bool found;
    };
    // The query has to appear as one unbroken run. In {1, 1, 2, 3, 4, 5} it starts at the second
    // element, and in {1, 2, 1, 2, 3} the search must start again after 1, 2 fails to continue
    // with 3. The gap in {1, 2, 3, 5, 6} breaks the run, a query longer than the list cannot
    // match, and an empty query counts as not found.
    const Case cases[] = {
        {{1, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, true},
        {{2, 3, 4, 5}, {1, 2, 3, 4, 5}, false},
        {{1, 2, 3, 5, 6}, {1, 2, 3, 4, 5}, false},
        {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}, true},
        {{1, 2, 1, 2, 3}, {1, 2, 3}, true},
        {{1, 2}, {1, 2, 3}, false},
        {{1, 2, 3}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuManager::HasSubSequence(c.main, c.query), c.found);
}

TEST_F(MenuTest, TheRaceModeOpensOnceForGoodWithANoticeTheFirstTime) {
    *SaveData::Instance->Mode1_UnlockedLevel = {1, 2, 3, 5, 6};
    *SaveData::Instance->Mode2_UnlockedLevel = {1, 2};
    // Opening the menu puts the lists back to level 1, which is why they are filled a second time
    // below. Level 4 is missing from the city list, so it holds no run from 1 to 5 and the race
    // mode must stay locked.
    openMenu();
    *Progress().Mode1_UnlockedLevel = {1, 2, 3, 5, 6};
    *Progress().Mode2_UnlockedLevel = {1, 2};
    runFor(1.5);
    const std::string race = kMenu + "SelectionScreen/RaceButton";
    EXPECT_FALSE(interactable(race));
    EXPECT_TRUE(shown(race + "/MultiplayerModeLocked2"));

    menu().MultiPlayerNotification();
    EXPECT_TRUE(shown(kMenu + "MultiPlayerNotify"));
    menu().CloseMultiPlayerNotification();

    *Progress().Mode1_UnlockedLevel = {1, 2, 3, 4, 5};
    // With levels 1 to 5 complete the check opens the mode, shows the notice and saves the flag.
    menu().CheckMultiModeStatus(0);
    step(2);
    EXPECT_TRUE(interactable(race));
    EXPECT_FALSE(shown(race + "/MultiplayerModeLocked2"));
    EXPECT_TRUE(shown(kMenu + "CongratsNotifyMultiPlayer"));
    EXPECT_EQ(ReadSave()["OpenMultiMode"], true);
    press(kMenu + "CongratsNotifyMultiPlayer/Card/OkButton");
    EXPECT_TRUE(shown(kMenu + "SelectionScreen"));

    // The next start: open, without the notice.
    *Progress().Mode1_UnlockedLevel = {1};
    // The city list is short again at this start, so the mode can be open only because the flag
    // was kept, not because the levels still qualify.
    ASSERT_TRUE(engine().scenes().loadNow(1));
    runFor(1.5);
    EXPECT_TRUE(interactable(race));
    EXPECT_FALSE(shown(kMenu + "CongratsNotifyMultiPlayer"));
}

TEST_F(MenuTest, ListsShowUnlockedLevelsAndTheLastSelectedOne) {
    openMenu();
    *Progress().Mode2_UnlockedLevel = {1, 2, 3};
    Progress().Mode2_LastSelectedLevel = 3;
    openList(2);
    // Level 4 is the first one past the unlocked list, so it covers the locked side of each check,
    // and level 3 is the only one marked as selected.
    for (int level : {1, 2, 3, 4}) {
        const std::string path = LevelPath("LevelSelectionSuperPremium", level);
        EXPECT_EQ(interactable(path), level <= 3) << level;
        EXPECT_EQ(shown(path + "/Lock"), level > 3) << level;
        EXPECT_EQ(shown(path + "/Selected"), level == 3) << level;
    }
}

TEST_F(MenuTest, ScrollTargetsFollowTheLastSelectedLevel) {
    struct Case {
        int mode, level;
        std::optional<float> target;
    };
    // A target is a scrollbar position from 0 to 1: in mode 1, level 4 is at the 0 end and level
    // 17 at the 1 end. Level 21, level -1 and mode 5 have no target, which is told apart from a
    // target of 0 by the empty optional.
    for (const Case& c :
         {Case{1, 10, 0.4746687f}, Case{1, 4, 0.0f}, Case{1, 17, 1.0f}, Case{1, 21, std::nullopt},
          Case{2, 5, 0.4047826f}, Case{4, 7, 1.0f}, Case{3, -1, std::nullopt}, Case{5, 1, std::nullopt}})
        EXPECT_EQ(ScrollChk::Target(c.mode, c.level), c.target) << c.mode << " " << c.level;

    openMenu();
    Progress().Mode1_LastSelectedLevel = 10;
    openList(1);
    auto* scrollbar =
        find(kLists + "LevelSelectionPremiumPanel/Scroll/Scrollbar")->GetComponent<vt::Scrollbar>();
    // The bar needs time to travel to its target, and the check allows it to stop within 0.01 of
    // it.
    runFor(1.4);
    EXPECT_NEAR(scrollbar->value(), 0.4746687f, 0.01f);
}

// Every test here begins with the highway list open, a rewarded video loaded and the question for
// level 6 on the screen. The game's time stands still until that question is answered.
class VideoUnlockTest : public MenuTest {
protected:
    void SetUp() override {
        openMenu();
        *Progress().Mode2_UnlockedLevel = {1, 2, 3};
        deliverAds();
        ASSERT_TRUE(AdsManager::Instance() && AdsManager::Instance()->isRewardedVideoAdLoaded());
        openList(2);
        press(watch());
        EXPECT_TRUE(shown("/PopupPanel/Popup"));
        EXPECT_EQ(vt::Time::timeScale(), 0.0f);
    }
    // Delivery and a frame take turns, so that something the game requests in answer to one
    // delivery can arrive in a later round.
    void deliverAds() {
        for (int i = 0; i < 6; ++i) {
            services().ads().deliver();
            step();
        }
    }
    std::string level6() { return LevelPath("LevelSelectionSuperPremium", 6); }
    std::string watch() { return level6() + "/WatchVideo"; }
};

TEST_F(VideoUnlockTest, AVideoUnlocksHighwayLevelSixAndSelectsIt) {
    press(kPopup + "YesButton");
    EXPECT_EQ(vt::Time::timeScale(), 1.0f);
    deliverAds();
    // Level 6 is added to 1, 2 and 3 while 4 and 5 stay out: a video opens the one level it was
    // watched for. Memory and the save file are checked separately, since the unlock has to reach
    // both.
    EXPECT_EQ(*Progress().Mode2_UnlockedLevel, (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(Progress().Mode2_LastSelectedLevel, 6);
    EXPECT_EQ(ReadSave()["Mode2_UnlockedLevel"], vt::Json::array({1, 2, 3, 6}));
    EXPECT_TRUE(interactable(level6()));
    EXPECT_FALSE(shown(level6() + "/Lock"));
    // The pop-up that asked the question is reused for the congratulation, so it is open again
    // with a new title.
    EXPECT_TRUE(shown("/PopupPanel/Popup"));
    EXPECT_EQ(textOf(kPopup + "Title"), "CONGRATULATION !");
    EXPECT_EQ(activeScene(), 1); // unlocked, not started
}

TEST_F(VideoUnlockTest, DecliningOrAFailedVideoLeavesTheLevelLocked) {
    press(kPopup + "NoButton");
    // Declining also drops the pending reward, so nothing is left over that a later video could
    // grant.
    EXPECT_FALSE(Popup_Panel::RewardFunction);
    EXPECT_EQ(vt::Time::timeScale(), 1.0f);
    EXPECT_EQ(*Progress().Mode2_UnlockedLevel, (std::vector<int>{1, 2, 3}));

    // From here the offer is accepted but the video ends without a reward, which must leave the
    // same list as declining.
    services().ads().scriptReward(false);
    press(watch());
    press(kPopup + "YesButton");
    deliverAds();
    EXPECT_EQ(*Progress().Mode2_UnlockedLevel, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(shown(level6() + "/Lock"));
}

TEST_F(MenuTest, ConsentRunsItsOperationOnceAndClosingAPopUpRestartsTime) {
    openMenu();
    Popup_Panel& popup = *Popup_Panel::instance;
    int runs = 0;
    popup.Concent([&runs] { ++runs; }, 0);
    EXPECT_EQ(vt::Time::timeScale(), 0.0f);
    press(kPopup + "YesButton");
    // A second confirmation without a new question must do nothing, so the counter stays at 1.
    popup.ConcentOK();
    EXPECT_EQ(runs, 1);

    // Starting from half speed shows that closing sets the time scale to 1 instead of restoring
    // the value it had before.
    vt::Time::setTimeScale(0.5f);
    popup.PopUp("Title", "Text", popup.Picture(Popup_Panel::Coins));
    EXPECT_FALSE(shown(kPopup + "YesButton"));
    EXPECT_TRUE(shown(kPopup + "Image/Coins"));
    press(kPopup + "CloseButton");
    EXPECT_EQ(vt::Time::timeScale(), 1.0f);

    // The last slash is cut off because the frame object itself is wanted, not one of its
    // children.
    auto* frame = find(kPopup.substr(0, kPopup.size() - 1))->GetComponent<vt::RectTransform>();
    // A shifted frame is anchored to the right edge, at 1, with the number as its offset from
    // there; position 0 anchors it to the middle, at 0.5.
    popup.SetPosition(-550);
    EXPECT_EQ(frame->anchorMin().x, 1.0f);
    EXPECT_EQ(frame->anchoredPosition().x, -550.0f);
    popup.SetPosition(0);
    EXPECT_EQ(frame->anchorMax().x, 0.5f);
    EXPECT_EQ(frame->anchoredPosition().x, 0.0f);
}

TEST_F(MenuTest, FourLoadingCallsShowTheThreePopUpsInTurn) {
    vt::GameObject* holder = makeObject("Cycler");
    auto* cycler = holder->AddComponent<PopUps>();
    cycler->LoadingPanel = makeObject("Loading");
    for (int i = 0; i < 3; ++i)
        cycler->_popups.emplace_back(makeObject("PopUp" + std::to_string(i)));
    // All three start hidden, so one found active below was shown by the cycler.
    for (const auto& popup : cycler->_popups)
        popup->SetActive(false);
    step();
    // The fourth call expects pop-up 0 again, which shows the index wrapping after the last one.
    for (int expected : {0, 1, 2, 0}) {
        cycler->LoadingMethod();
        EXPECT_TRUE(cycler->isLoading);
        runFor(1.1);
        EXPECT_EQ(vt::Time::timeScale(), 0.0f);
        EXPECT_TRUE(cycler->_popups[static_cast<std::size_t>(expected)]->activeSelf()) << expected;
        cycler->PopUpClose();
        EXPECT_EQ(vt::Time::timeScale(), 1.0f);
        // Loading has to be over before the next round calls LoadingMethod again, so each round
        // waits it out after closing the pop-up.
        runFor(1.1);
        EXPECT_FALSE(cycler->isLoading);
        EXPECT_FALSE(cycler->LoadingPanel->activeSelf());
    }
}

class SplashTest : public test::GameTest {};

TEST_F(SplashTest, TheMenuFollowsSevenSecondsAfterTheSplashAnsweredOrNot) {
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        test::ResetGameRecords();
        // Preferences are kept apart from the game records, so they are cleared as well; otherwise
        // the second round would not be a first start.
        vt::Preferences::DeleteAll();
        ASSERT_TRUE(engine().scenes().loadNow(0));
        step();
        // The answer counts as declined as soon as the splash starts, and accepting sets it to 0.
        // A player who never answers is therefore stored as having declined.
        EXPECT_EQ(vt::Preferences::GetInt(PreferenceKeys::declined), 1);
        EXPECT_EQ(vt::Preferences::GetInt(PreferenceKeys::IS_FIRST_TIME_NOT), 1);
        if (answer) {
            press("/Canvas/Splash/PrivacyPanel/AcceptButton");
            EXPECT_EQ(vt::Preferences::GetInt(PreferenceKeys::declined), 0);
            EXPECT_FALSE(shown("/Canvas/Splash/PrivacyPanel"));
        }
        // Together the two waits bracket the seven seconds: the splash is still active at 6.8 s
        // and the menu has replaced it by 7.2 s.
        runFor(6.8);
        EXPECT_EQ(vt::SceneManager::GetActiveScene().buildIndex, 0);
        runFor(0.4);
        EXPECT_EQ(vt::SceneManager::GetActiveScene().name, "MainMenu");
        // The pop-up of the run came from the splash; the menu's copy removed itself.
        step(2);
        int popups = 0;
        // Copies marked as destroyed are skipped, because such an object can still be listed among
        // the roots.
        for (const vt::GameObject* root : world().roots())
            if (root->name() == "PopupPanel" && !root->destroyed()) ++popups;
        EXPECT_EQ(popups, 1);
    }
}

} // namespace
} // namespace vantorra
