/*
 * Loads whole levels and checks what the set-up leaves behind: level content, bus, opponent,
 * mission text, counters, session values and the first analytics event. Tests put the inputs into
 * Preferences, SaveData or GameManager, call loadLevel, which reads them, and then look objects up
 * by their scene path. Later tests go on from a loaded level to task completion, the race start
 * and respawning. The remaining ones load with a missing bus template or a level number outside
 * the lists and check that the error is logged and the level still runs.
 */
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/gameplay/level.h"
#include "game/gameplay/level_plan.h"
#include "game/gameplay/respawner.h"
#include "game/route/gps_handler.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

using vt::Json;

// Placed there: the same ground position, settled onto the road.
void ExpectStandsAt(const vt::GameObject* object, const vt::GameObject* place) {
    // A failed ASSERT leaves only this helper, not the calling test; it keeps the lines below from
    // reading through a null pointer.
    ASSERT_TRUE(object && place);
    glm::vec3 at = object->transform().position(), expected = place->transform().position();
    EXPECT_FLOAT_EQ(at.x, expected.x);
    EXPECT_FLOAT_EQ(at.z, expected.z);
    EXPECT_NEAR(at.y, expected.y, 0.1);
}

// One expected set-up. A null in mission, path or opponent means that none of those objects may be
// visible, not that the check is skipped.
struct SlotCase {
    int mode, level, bus;
    int index;           // content and start position
    const char* mission; // shown mission text, or null
    const char* path;    // opponent path shown, or null
    float topSpeed;
    const char* opponent; // shown opponent, or null
    const char* startEvent;
};

class LevelSlotTest : public GameplayTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(LevelSlotTest, PlacesContentBusAndMissionByTheModesIndex) {
    const SlotCase& c = GetParam();
    // The set-up takes the bus from this preference, so it has to be stored before loadLevel.
    vt::Preferences::SetInt(PreferenceKeys::SelectedPlayer, c.bus);
    loadLevel(c.mode, c.level);

    char expected[16];
    // Two digits with a leading zero, as the objects are named: index 4 gives "Level04" and
    // "/Starts/S04".
    std::snprintf(expected, sizeof expected, "%02d", c.index);
    ASSERT_TRUE(Level::instance);
    EXPECT_EQ(Level::instance->gameObject().parent(), find("/Levels"));
    EXPECT_EQ(Level::instance->gameObject().name().substr(0, 7), std::string("Level") + expected);
    ExpectStandsAt(gm().setup().bus(), find(std::string("/Starts/S") + expected));
    EXPECT_EQ(gm().setup().bus()->name().substr(0, 8), "TestBus" + std::to_string(c.bus));
    EXPECT_FLOAT_EQ(bus().topSpeed(), c.topSpeed);
    // Goes through all twenty texts, so a second visible one fails too. The test of c.mission
    // comes first because a std::string must not be compared with a null pointer.
    for (int i = 0; i < 20; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "/Canvas/Missions/M%02d", i);
        EXPECT_EQ(shown(name), c.mission && std::string(name) == c.mission) << name;
    }
    for (int i = 0; i < 10; ++i) {
        std::string name = "/AIPaths/P" + std::to_string(i);
        EXPECT_EQ(shown(name), c.path && name == c.path) << name;
    }
    for (const char* opponent : {"/Opponent1", "/Opponent2"})
        EXPECT_EQ(shown(opponent), c.opponent && std::string(opponent) == c.opponent) << opponent;
    if (c.opponent) {
        BusControls opponent = BusControls::Of(find(c.opponent));
        // The opponent's speed depends on the player's bus: 106 against bus 0 and 115 against the
        // others.
        float speed = c.bus != 0 ? 115 : 106;
        EXPECT_FLOAT_EQ(opponent.topSpeed(), speed);
        ExpectStandsAt(find(c.opponent), Level::instance->aiStartPoint.get());
    }
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(services().analytics().events().empty());
    EXPECT_EQ(services().analytics().eventNames().front(), c.startEvent);
    // CurrentLevel follows the saved city level in all four modes, not just in the city.
    EXPECT_EQ(GameManager::Instance().CurrentLevel, SaveData::Instance->Mode1_LastSelectedLevel);
}

// The race content starts at list position 10, so race level 3 has index 10 + 3 - 1 = 12, while
// its path P2 counts from 0. The two race rows differ only in the bus, which changes the top speed
// from 113 to 115 and the opponent from Opponent2 to Opponent1.
INSTANTIATE_TEST_SUITE_P(
    Modes, LevelSlotTest,
    ::testing::Values(
        SlotCase{1, 5, 0, 4, "/Canvas/Missions/M04", nullptr, 120, nullptr, "CityLevel5Starts"},
        SlotCase{2, 3, 0, 2, "/Canvas/Missions/M02", nullptr, 110, nullptr, "HighwayLevel3Starts"},
        SlotCase{3, 3, 0, 12, nullptr, "/AIPaths/P2", 113, "/Opponent2", "MultiplayerLevel3Starts"},
        SlotCase{3, 3, 1, 12, nullptr, "/AIPaths/P2", 115, "/Opponent1", "MultiplayerLevel3Starts"},
        SlotCase{4, 10, 0, 9, "/Canvas/Missions/M09", nullptr, 150, nullptr, "OffRoadLevel10Starts"}),
    [](const ::testing::TestParamInfo<SlotCase>& info) {
        const SlotCase& c = info.param;
        // Test names must be unique and made of letters, digits or underscores. Without the bus
        // number both race rows would get the same name.
        return "Mode" + std::to_string(c.mode) + "Level" + std::to_string(c.level) + "Bus" +
               std::to_string(c.bus);
    });

TEST_F(GameplayTest, RaceSkipsTheDescriptionAndTheGoSignalStartsTheOpponent) {
    loadLevel(3, 1);
    EXPECT_TRUE(gm().flow().is3rdMode());
    EXPECT_FALSE(shown("/Canvas/LevelDescription"));
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel"));
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/UIGrp"));
    // Three legs of four seconds end at 12 s, so 11.5 s is just before the signal and the extra
    // second below takes the level past it.
    runFor(11.5);
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/UIGrp")) << "three legs of four seconds come first";
    EXPECT_FALSE(GameManager::Instance().StartGamePlay);
    runFor(1);
    EXPECT_TRUE(GameManager::Instance().StartGamePlay);
    // The flag marks only the wait for the signal; it is cleared at the start although the mode is
    // still the race.
    EXPECT_FALSE(gm().flow().is3rdMode());
    EXPECT_TRUE(shown("/Canvas/Minimap"));
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/UIGrp/PauseButton"));
    BusControls opponent = BusControls::Of(find("/Opponent2"));
    EXPECT_TRUE(opponent.engineRunning());
    EXPECT_FLOAT_EQ(opponent.throttleInput(), 1);
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/UIGrp"));
}

TEST_F(GameplayTest, LevelStartResetsTheSessionAndShowsTheDescription) {
    GameManager& s = GameManager::Instance();
    // Every value is set to something a fresh level must not have, so a reset that leaves one out
    // shows up below.
    s.isCruise = s.AutoMode = s.TimeBomb = s.StartGamePlay = s.isLevelFinished = s.StartTimer = true;
    s.ObjectCounter = 12;
    s.OkStartLevel = 1;
    s.currentCamera = 4;
    SaveData::Instance->TotalCash = 4321;
    loadLevel(1, 2);
    EXPECT_FALSE(s.isCruise || s.AutoMode || s.TimeBomb || s.StartGamePlay || s.isLevelFinished ||
                 s.StartTimer);
    EXPECT_EQ(s.ObjectCounter, 0);
    EXPECT_EQ(s.OkStartLevel, 0);
    EXPECT_EQ(s.currentCamera, 1);
    EXPECT_FALSE(gm().flow().is3rdMode());
    EXPECT_TRUE(shown("/Canvas/LevelDescription"));
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel"));
    // The score is filled in during the set-up, while the panel that holds it is still hidden.
    EXPECT_EQ(textOf("/Canvas/GamePlayPanel/TotalScore"), "4321");
    const float farClip = gm().hud().activeCamera()->farClipPlane;
    runFor(0.2);
    EXPECT_FLOAT_EQ(gm().hud().activeCamera()->farClipPlane, farClip)
        << "the level is drawn behind the panel";
    // The level content aims the GPS at its destination.
    EXPECT_EQ(GpsHandler::instance->targetPoint, Level::instance->finistPosition->transform().position());
}

TEST_F(GameplayTest, ALevelWithoutATaskCountsAsDoneAfterATenthOfASecond) {
    for (auto [level, task] : {std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(level);
        loadLevel(1, level);
        EXPECT_EQ(Level::instance->task, task);
        // Twice the tenth of a second, so the delayed check has run. Level 1 has no task and is
        // done by then; level 2 has one and is not.
        runFor(0.2);
        EXPECT_EQ(gm().flow().taskDone(), !task);
    }
}

// City 9's task counts coins, city 18's checkpoints, each to its rules' count, while time is left.
TEST_F(GameplayTest, CoinTaskNeedsFiftyCoinsOrFiveCheckpointsWithTimeLeft) {
    struct Case {
        int level, coins, checkpoints;
        float time;
        bool done;
    };
    // The wrong counter does not help: 49 coins with 5 checkpoints fail in city 9, as do 50 coins
    // with 4 checkpoints in city 18. With no time left even 50 coins are not enough.
    for (Case c : {Case{9, 49, 5, 10, false}, Case{9, 50, 0, 10, true}, Case{9, 50, 0, 0, false},
                   Case{18, 50, 4, 10, false}, Case{18, 0, 5, 10, true}}) {
        // Packs the case into one number: level 9 with 49 coins and 5 checkpoints reads 94905.
        SCOPED_TRACE(c.level * 10000 + c.coins * 100 + c.checkpoints);
        loadLevel(1, c.level);
        GameManager::Instance().ObjectCounter = c.coins;
        GameManager::Instance().CheckpostCounter = c.checkpoints;
        gm().clock().setTimeLeft(c.time);
        gm().CoinTask();
        EXPECT_EQ(gm().flow().taskDone(), c.done);
        EXPECT_EQ(GameManager::Instance().isCompletedTask, c.done);
        // Cleared by hand so that a finished case cannot make the next one look finished.
        GameManager::Instance().isCompletedTask = false;
    }
}

TEST_F(GameplayTest, CityCountersFollowTheLevel) {
    struct Case {
        int level;
        bool timer, coins, cash, checkpoints, health;
    };
    for (Case c : {Case{9, true, true, false, false, true}, Case{14, true, false, true, false, false},
                   Case{18, false, false, false, true, false}, Case{8, false, false, false, false, true},
                   Case{17, false, false, true, false, false}, Case{3, false, false, false, false, false}}) {
        SCOPED_TRACE(c.level);
        loadLevel(1, c.level);
        EXPECT_EQ(shown("/Canvas/CityCounters/TimerBG"), c.timer);
        EXPECT_EQ(shown("/Canvas/CityCounters/CoinsBG"), c.coins);
        EXPECT_EQ(shown("/Canvas/CityCounters/CashBg"), c.cash);
        EXPECT_EQ(shown("/Canvas/CityCounters/Checkpoints"), c.checkpoints);
        EXPECT_EQ(shown("/Canvas/CityCounters/HealthBar"), c.health);
    }
    // The health bar has no fixed place. In city 9, where the coins are shown, it sits where the
    // hidden checkpoint counter would be, and in city 10 it takes the place of the coins.
    loadLevel(1, 9);
    EXPECT_EQ(find("/Canvas/CityCounters/HealthBar")->transform().position(),
              find("/Canvas/CityCounters/Checkpoints")->transform().position());
    loadLevel(1, 10);
    EXPECT_EQ(find("/Canvas/CityCounters/HealthBar")->transform().position(),
              find("/Canvas/CityCounters/CoinsBG")->transform().position());
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/CheckpointBg") == false);
    loadLevel(1, 18);
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/CheckpointBg"));
}

TEST_F(GameplayTest, TheTestSetUpUsesItsOwnFieldsAndAFreshRecord) {
    SaveData::Instance->TotalCash = 999;
    // The callback changes the scene's JSON before it is loaded. With "test" set, the fields
    // written here win over the mode 1 and level 7 passed to loadLevel.
    loadLevel(1, 7, [](Json& scene) {
        Json& gm = scene["objects"][0]["components"][0];
        gm["test"] = true;
        gm["testGameMode"] = 2;
        gm["testBuses"] = 1;
        gm["testLevels"] = 4;
    });
    // The 999 stored above is gone: the test set-up begins with a new record, which holds 200.
    EXPECT_EQ(SaveData::Instance->TotalCash, 200);
    EXPECT_EQ(gm().setup().mode(), 2);
    EXPECT_EQ(gm().setup().busIndex(), 1);
    EXPECT_EQ(gm().setup().levelOfMode(2), 4);
    // Level 4 of mode 2 is content index 3, as that mode's list begins at 0.
    EXPECT_EQ(Level::instance->gameObject().name().substr(0, 7), "Level03");
}

TEST_F(GameplayTest, AMissingBusTemplateIsLoggedAndTheLevelRunsOn) {
    // No template exists for bus 7. The level must then go on without a bus, and confirming it
    // must still open the game panel.
    vt::Preferences::SetInt(PreferenceKeys::SelectedPlayer, 7);
    loadLevel(1, 3);
    EXPECT_FALSE(gm().setup().bus());
    EXPECT_TRUE(log().contains(vt::LogLevel::Error, "player/7Bus"));
    press("/Canvas/LevelDescription/OKButton");
    runFor(1);
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel"));
}

TEST_F(GameplayTest, RespawnPutsTheBusAtItsRespawnPointWithoutItsMomentum) {
    loadLevel(1, 3);
    startDriving();
    // City 3 starts at S02, so a bus found at S05 can only have got there by the respawn.
    gm().setup().respawner()->respawnPoint = find("/Starts/S05");
    bus().setSpeed(40);
    // Done twice to show that the button works again after the bus has driven on for a second.
    for (int twice = 0; twice < 2; ++twice) {
        press("/Canvas/GamePlayPanel/UIGrp/RespawnButton");
        step();
        ExpectStandsAt(gm().setup().bus(), find("/Starts/S05"));
        EXPECT_LT(bus().speed(), 1);
        runFor(1);
    }
}

TEST_F(GameplayTest, ALevelBeyondTheListsIsLoggedAsAContentFault) {
    // One number below the city's list and one above it: level 0 asks for entry -1 and level 21
    // for entry 20.
    for (int level : {0, 21}) {
        SCOPED_TRACE(level);
        // Without this the start position message of the first pass would also satisfy the second.
        log_.clear();
        loadLevel(1, level);
        EXPECT_TRUE(
            log().contains(vt::LogLevel::Error, "GameLevels has no entry " + std::to_string(level - 1)));
        EXPECT_TRUE(log().contains(vt::LogLevel::Error, "_PlayerStartPosition has no entry"));
        EXPECT_TRUE(gm().setup().bus()) << "the bus is still created at the first start position";
        runFor(1);
    }
}

} // namespace
} // namespace vantorra::test
