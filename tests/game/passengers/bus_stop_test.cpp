/*
 * Drives the bus into stops and checks the timed scene that takes over: the bus, the controls and
 * the main camera go away, passengers walk, and after the stop's duration the bus returns with the
 * next stop armed or the level completes. Tests load a level with two stops, enter one through
 * driveIntoStop or serveFirstStop, and run the time to just before and just after an expected
 * moment. In a level with a task, the last stop shows only a panel until the task is marked done.
 * The remaining tests cover the fare zone and the city levels with a bomb or failing brakes.
 */
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/path/path_mover.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"
#include "engine/vehicle/on_screen_pedal.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/bus_pedal.h"
#include "game/passengers/bus_stop.h"
#include "game/passengers/cutsen_manager.h"
#include "game/route/gps_handler.h"
#include "tests/game/passengers/stops_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantorra::test {

namespace {

// Gives null while the stop has no scene instance, which the tests use to tell that a stop was not
// served or that its scene is gone. The object passed in must carry a BusStop.
Cutsen_Manager* SceneOf(vt::GameObject* stop) {
    BusStop* busStop = stop->GetComponent<BusStop>();
    return busStop->tempcutsceen ? busStop->tempcutsceen->GetComponent<Cutsen_Manager>() : nullptr;
}

// The scene holds one door animator for each bus model, so the index is valid only once the scene
// has chosen its active bus.
vt::Animator* Doors(Cutsen_Manager& scene) {
    return scene.DoorAnimation[static_cast<std::size_t>(scene.activeBus)].get();
}

// Plays nothing; counts the stop announcements and the door sounds.
class CountingSounds : public SoundManager {
    VT_COMPONENT(CountingSounds)
public:
    void Pickup_SFX() override { ++pickups; }
    void Drop_SFX() override { ++drops; }
    void DoorOpen_SFX() override { ++doors; }
    int pickups = 0, drops = 0, doors = 0;
};
// Registration lets the scene loader create this type from its name, which a test below writes
// into the level's data.
VT_REGISTER_COMPONENT(CountingSounds)

} // namespace

TEST_F(StopsTest, ANormalStopHandsOverToItsSceneAndPutsTheBusBackWithTheNextStopArmed) {
    loadStops(1, 3);
    vt::GameObject* first = stop(1);
    vt::GameObject* last = stop(2);
    ASSERT_TRUE(first && last);
    EXPECT_FALSE(last->activeSelf());
    EXPECT_EQ(GpsHandler::instance->targetPoint, glm::vec3(3, 0, 60)) << "the first stop aims the GPS line";

    driveIntoStop(1);
    Cutsen_Manager* scene = SceneOf(first);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(&scene->transform().parent()->gameObject(), first);
    EXPECT_FALSE(bus()->activeSelf());
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/UIGrp"));
    EXPECT_FALSE(shown("/Main Camera"));
    EXPECT_TRUE(shown("/Canvas/Fade"));
    EXPECT_FALSE(gm().flow().levelUpdateRuns()) << "the level update halts during the stop";
    // With its collider off, the stop cannot be triggered again while its scene runs.
    EXPECT_FALSE(first->GetComponentByTypeName("BoxCollider")->enabled());
    EXPECT_EQ(gm().hud().activeCamera()->gameObject().path(), first->path() + "/CameraRig/View");
    EXPECT_FALSE(first->transform().Find("Marker")->gameObject().activeSelf());
    EXPECT_EQ(scene->activeBus, 5);
    EXPECT_TRUE(scene->allBuses[5]->activeSelf());
    EXPECT_FALSE(scene->allBuses[0]->activeSelf());

    runFor(11.5);
    EXPECT_FALSE(bus()->activeSelf()) << "12 s of game time";
    runFor(0.6);
    EXPECT_TRUE(bus()->activeSelf());
    EXPECT_EQ(bus()->transform().position(), glm::vec3(0, 0, 72)) << "put back at busPosition";
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/UIGrp"));
    EXPECT_TRUE(shown("/Main Camera"));
    EXPECT_TRUE(gm().flow().levelUpdateRuns());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(last->activeSelf());
    EXPECT_FALSE(first->GetComponent<BusStop>()->tempcutsceen) << "the scene instance is gone";
    // The line has moved on from the first stop at z 60 to the second at z 160.
    EXPECT_EQ(GpsHandler::instance->targetPoint, glm::vec3(3, 0, 160));
}

TEST_F(StopsTest, TheBusParksAtEachStopWithOneAnnouncementAndItsButtonsLockForTheScene) {
    // The type name is exchanged in the level's data before it is built, so the game finds the
    // counting version where its own sound component would be. This relies on that component being
    // the first one on the Sounds object.
    loadStops(1, 3, "stops/levels/TwoStops", [](vt::Json& scene) {
        for (vt::Json& object : scene["objects"])
            if (object["name"] == "Sounds") object["components"][0]["type"] = "CountingSounds";
    });
    startDriving();
    auto* sounds = find("/Sounds")->GetComponent<CountingSounds>();
    ASSERT_NE(sounds, nullptr);
    const std::string hud = "/Canvas/GamePlayPanel/UIGrp/";
    // Counts the buttons that do not react, so 4 means all of them are locked and 0 means none is.
    auto locked = [&] {
        int count = 0;
        for (const char* control : {"RespawnButton", "PauseButton", "CameraButton", "WatchVideo/Button"})
            count += !find(hud + control)->GetComponent<vt::Button>()->interactable();
        return count;
    };
    EXPECT_TRUE(GameManager::Instance().ExtraInstructions);

    driveIntoStop(1);
    EXPECT_EQ(locked(), 4);
    EXPECT_FALSE(GameManager::Instance().ExtraInstructions) << "no extra remarks after the first stop";
    EXPECT_EQ(sounds->pickups, 1);
    EXPECT_EQ(sounds->drops, 0);
    EXPECT_EQ(sounds->doors, 1);
    EXPECT_FLOAT_EQ(sounds->ExtraSoundTimer, 28);
    runFor(stop(1)->GetComponent<BusStop>()->duration + 0.1);
    EXPECT_EQ(locked(), 0) << "back on the road";

    gm().flow().markTaskDone();
    driveIntoStop(2);
    EXPECT_EQ(locked(), 4);
    // The second stop is the last one, so it announces a drop and the pickup count stays at 1. The
    // door sound belongs to both stops and goes up to 2.
    EXPECT_EQ(sounds->pickups, 1);
    EXPECT_EQ(sounds->drops, 1);
    EXPECT_EQ(sounds->doors, 2);
}

TEST_F(StopsTest, TheLastStopCompletesTheLevelAfterItsDuration) {
    loadStops(1, 3);
    serveFirstStop();
    driveIntoStop(2);
    Cutsen_Manager* scene = SceneOf(stop(2));
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->End);
    // The two waits add up to 12.2 s, so completion must fall between 11.8 s and there, around the
    // stop's 12 s.
    runFor(11.8);
    EXPECT_FALSE(gm().flow().levelComplete());
    runFor(0.4);
    EXPECT_TRUE(gm().flow().levelComplete());
    EXPECT_TRUE(shown("/Canvas/RewardPanel"));
    EXPECT_TRUE(SceneOf(stop(2))) << "the last scene stays until the level is left";
    runFor(3.1);
    EXPECT_FALSE(shown("/Canvas/RewardPanel"));
    EXPECT_TRUE(shown("/Canvas/LevelComplete"));
    EXPECT_EQ(services().analytics().eventNames().back(), "CityLevel3Completed");
}

// Seconds after arrival at which the scene's steps happen.
struct SequenceCase {
    const char* name;
    const char* level;
    bool lastStop;
    double doorsOpen;
    std::vector<double> walks; // each passenger sets off
    double doorsClose;
    double fireworks; // < 0: none
};

class StopSceneSequence : public StopsTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(StopSceneSequence, RunsItsTimedSteps) {
    const SequenceCase& c = GetParam();
    loadStops(1, 3, c.level);
    // The last stop accepts the bus only when the task is done and the first stop has been served,
    // so both are settled before the measured part begins.
    if (c.lastStop) {
        GameManagerU::instance->flow().markTaskDone();
        serveFirstStop();
    }
    driveIntoStop(c.lastStop ? 2 : 1);
    Cutsen_Manager* scene = SceneOf(stop(c.lastStop ? 2 : 1));
    ASSERT_NE(scene, nullptr);
    // Passengers get in at the first stop and out at the last one, and each group has its own list
    // in the scene.
    const auto& walkers = c.lastStop ? scene->passengerOutBus : scene->passengerInBus;
    ASSERT_EQ(walkers.size(), c.walks.size());
    for (const auto& walker : scene->passengerInBus)
        EXPECT_EQ(walker->gameObject().activeSelf(), !c.lastStop) << "the queue at the kerb";

    double t = 0;
    // Takes moments counted from arrival and runs only the time still missing, so they have to be
    // given in rising order. Boarding goes to 5.8, 6.0, 7.3, 7.5, 8.8, 9.0, 15.8 and 16.0 s.
    auto runTo = [&](double until) {
        runFor(until - t, 200);
        t = until;
    };
    runTo(c.doorsOpen - 0.1);
    EXPECT_FALSE(Doors(*scene)->enabled());
    runTo(c.doorsOpen + 0.1);
    EXPECT_TRUE(Doors(*scene)->enabled());
    for (std::size_t i = 0; i < c.walks.size(); ++i) {
        runTo(c.walks[i] - 0.1);
        EXPECT_FALSE(walkers[i]->isMoving()) << i;
        runTo(c.walks[i] + 0.1);
        EXPECT_TRUE(walkers[i]->isMoving()) << i;
        EXPECT_TRUE(walkers[i]->gameObject().GetComponent<vt::Animator>()->GetBool("walk"));
    }
    // By now the time is past the moment listed for the fireworks, 7.5 s against 7.4 or 6.0 s
    // against 5.9. Only their being on is checked, not when they began.
    if (c.fireworks >= 0) {
        EXPECT_TRUE(scene->fireWork->activeSelf());
    } else {
        EXPECT_FALSE(scene->fireWork->activeSelf());
    }
    runTo(c.doorsClose - 0.1);
    // Opening shows as the animator being enabled, closing as this flag turning true.
    EXPECT_FALSE(Doors(*scene)->GetBool("DoorOpenLeft"));
    runTo(c.doorsClose + 0.1);
    EXPECT_TRUE(Doors(*scene)->GetBool("DoorOpenLeft"));
    EXPECT_TRUE(scene->sequenceDone());
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StopSceneSequence,
    ::testing::Values(SequenceCase{"Boarding", "stops/levels/TwoStopsLong", false, 5.9, {7.4, 8.9}, 15.9, -1},
                      SequenceCase{"NoOneWaiting", "stops/levels/EmptyStopsLong", false, 5.9, {}, 12.9, -1},
                      SequenceCase{"Alighting", "stops/levels/TwoStopsLong", true, 5.9, {7.4}, 14.4, 7.4},
                      SequenceCase{
                          "FireworksAtOnce", "stops/levels/EmptyStopsLong", true, 5.9, {}, 12.9, 5.9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StopsTest, AStopWithNoPassengersStillEndsAfterItsDuration) {
    loadStops(1, 3, "stops/levels/EmptyStops");
    driveIntoStop(1);
    // With nobody to wait for, the return of the bus must depend on the duration alone.
    runFor(12.2);
    EXPECT_TRUE(bus()->activeSelf());
    EXPECT_TRUE(stop(2)->activeSelf());
}

TEST_F(StopsTest, TheLastStopBeforeTheTaskIsDoneShowsThePanelEachTimeAndStaysArmed) {
    loadStops(1, 3, "stops/levels/TwoStopsTask");
    serveFirstStop();
    for (int visit = 0; visit < 2; ++visit) {
        driveIntoStop(2);
        EXPECT_TRUE(shown("/Canvas/IncompleteTask")) << visit;
        EXPECT_TRUE(bus()->activeSelf());
        runFor(3.1);
        EXPECT_FALSE(shown("/Canvas/IncompleteTask")) << "hidden 3 s later";
        // The bus has to leave the stop's area, or the next visit would not be a new entry.
        moveBusTo(120);
    }
    EXPECT_FALSE(SceneOf(stop(2)));
    gm().flow().markTaskDone();
    driveIntoStop(2);
    EXPECT_FALSE(shown("/Canvas/IncompleteTask"));
    EXPECT_TRUE(SceneOf(stop(2)));
    EXPECT_FALSE(bus()->activeSelf());
}

TEST_F(StopsTest, AFareZonePaysOnEveryEntryAndTheTotalFollowsInRealTimeAlsoWhilePaused) {
    loadStops(1, 3);
    startDriving();
    const int before = SaveData::Instance->TotalCash;
    const std::string shownBefore = textOf("/Canvas/GamePlayPanel/TotalScore");
    const int writesBefore = saveWrites();
    moveBusTo(30);
    EXPECT_EQ(SaveData::Instance->TotalCash, before + 400);
    EXPECT_EQ(saveWrites(), writesBefore + 1);
    EXPECT_TRUE(shown("/Canvas/FareAmount"));
    gm().OnClickPause();
    // Game time all but stands still at this scale, so a total that changes between 1.1 and 1.3 s
    // can only be following real time.
    ASSERT_FLOAT_EQ(vt::Time::timeScale(), 0.000001f);
    runFor(1.1);
    EXPECT_EQ(textOf("/Canvas/GamePlayPanel/TotalScore"), shownBefore);
    runFor(0.2);
    EXPECT_EQ(textOf("/Canvas/GamePlayPanel/TotalScore"), std::to_string(before + 400));
    EXPECT_FALSE(shown("/Canvas/FareAmount"));

    press("/Canvas/PausePanel/ResumeButton");
    // Leaving the zone and coming back pays a second 400, which makes 800 in all.
    moveBusTo(10);
    moveBusTo(30);
    EXPECT_EQ(SaveData::Instance->TotalCash, before + 800);
}

TEST_F(StopsTest, CityLevel20StartsTheTimeBombWithTheLastStopAndServingItDefusesIt) {
    loadStops(1, 20);
    EXPECT_FALSE(GameManager::Instance().TimeBomb);
    EXPECT_FALSE(shown("/Canvas/CityCounters/TimerBG"));
    serveFirstStop();
    // Serving the first stop arms the last one, and that is what starts the bomb; before it,
    // neither the flag nor the timer was on.
    EXPECT_TRUE(GameManager::Instance().TimeBomb);
    EXPECT_TRUE(shown("/Canvas/CityCounters/TimerBG"));
    auto* screams = stop(2)->transform().Find("Screams")->gameObject().GetComponent<vt::AudioSource>();
    EXPECT_TRUE(screams->enabled());
    EXPECT_FLOAT_EQ(screams->volume, 0.5f);
    EXPECT_TRUE(screams->isPlaying());

    gm().flow().markTaskDone();
    driveIntoStop(2);
    // No time is run after driving in, so arriving at the stop is enough to end the bomb and the
    // screams.
    EXPECT_FALSE(screams->enabled());
    EXPECT_FALSE(GameManager::Instance().TimeBomb);
}

TEST_F(StopsTest, CityLevel19LosesItsBrakesFiveSecondsAfterTheLastStopIsArmed) {
    loadStops(1, 19);
    startDriving();
    serveFirstStop();
    // The waits reach 4.7 s and then 5.1 s after the last stop is armed, on either side of the
    // failure. The pedal is tried and let go in between, to show that it still worked just before.
    runFor(4.7);
    EXPECT_TRUE(gm().BrakeBtn->enabled());
    EXPECT_TRUE(vt::UI::PressDown("/Canvas/GamePlayPanel/UIGrp/Brake"));
    vt::UI::Release("/Canvas/GamePlayPanel/UIGrp/Brake");
    runFor(0.4);
    EXPECT_FALSE(gm().BrakeBtn->enabled());
    EXPECT_TRUE(shown("/Canvas/BrakeFailed"));
    EXPECT_FALSE(vt::UI::PressDown("/Canvas/GamePlayPanel/UIGrp/Brake")) << "the pedal no longer acts";
    runFor(60);
    EXPECT_FALSE(gm().BrakeBtn->enabled()) << "until the level ends";
}

TEST_F(StopsTest, OtherLevelsHaveNeitherBombNorBrakeFailure) {
    loadStops(1, 18);
    serveFirstStop();
    // Six seconds is past the point at which level 19 loses its brakes, so a failure would have
    // happened by now.
    runFor(6);
    EXPECT_FALSE(GameManager::Instance().TimeBomb);
    EXPECT_TRUE(gm().BrakeBtn->enabled());
}

} // namespace vantorra::test
