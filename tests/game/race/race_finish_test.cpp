// The race's finish zone: who is first decides the race; the win and lose sequences run in real
// time; a late or doubled opponent changes nothing; the opponent brakes at the finish.
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/race/handle_traffic.h"
#include "game/race/position_counter.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

// The race scene's parts the finish works with: opponents tagged "AI" that brake at the finish,
// the result banners off-screen to the side.
void RaceParts(vt::Json& scene) {
    // Works on the scene document before it is loaded, so the additions are built together with
    // the rest of the level and the manager's references can be given as paths.
    for (vt::Json& object : scene["objects"]) {
        if (object["name"] == "Opponent1" || object["name"] == "Opponent2") {
            object["tag"] = "AI";
            object["components"].push_back({{"type", "HandleTraffic"}});
        }
        // The banners start at x 1500, so a later reading of 0 can only come from the sequence
        // having moved them in.
        if (object["name"] == "Canvas")
            for (const char* banner : {"YouWon", "YouLose"})
                object["children"].push_back({{"name", banner},
                                              {"components",
                                               {{{"type", "RectTransform"},
                                                 {"anchoredPosition", {1500, 150}},
                                                 {"sizeDelta", {600, 150}}}}}});
        // Objects without components are passed over here, after the canvas was handled, so that
        // the lookup below does not add an empty entry to them.
        if (!object.contains("components")) continue;
        for (vt::Json& component : object["components"])
            if (component["type"] == "GameManagerU") {
                component["youWon"] = "/Canvas/YouWon";
                component["youLos"] = "/Canvas/YouLose";
            }
    }
}

class RaceFinishTest : public GameplayTest {
protected:
    // Race level 1 with its finish zone (a box trigger named "Finish"), the intro flight over.
    void SetUp() override {
        // The zone is made by hand after the load, and its name matters: the opponent's braking
        // goes by it. Running 12.5 s passes the go signal at 12 s, and the assertion stops a test
        // early if the race has not begun.
        loadLevel(3, 1, RaceParts);
        vt::GameObject* finish = makeObject("Finish");
        finish->AddComponent<vt::BoxCollider>()->setIsTrigger(true);
        zone_ = finish->AddComponent<PositionCounter>();
        runFor(12.5);
        ASSERT_TRUE(GameManager::Instance().StartGamePlay);
    }

    // Calls the trigger handler directly with the bus's collider, so the order of arrival is
    // exactly the order of the calls and no driving or physics contact is needed.
    void arrive(vt::GameObject* bus) { zone_->OnTriggerEnter(*bus->GetComponent<vt::Collider>()); }
    vt::GameObject* player() { return gm().setup().bus(); }
    vt::GameObject* opponent() { return find("/Opponent2"); }
    float bannerX(const char* name) {
        return find(std::string("/Canvas/") + name)->GetComponent<vt::RectTransform>()->anchoredPosition().x;
    }
    // The finish camera takes over from the driving view and its minimap.
    bool finishCameraShown() { return !gm().hud().minimapShowing(); }

    // Points to the zone made in SetUp. A test that loads another level has to make a new zone and
    // must not go on using this one.
    PositionCounter* zone_ = nullptr;
};

// Each sequence by its real-time waits, with the game clock running and stopped.
struct Timing {
    // The two flags are independent, so the suite runs all four combinations.
    bool opponentFirst;
    bool clockStopped;
};

class RaceResultTimingTest : public RaceFinishTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(RaceResultTimingTest, TheResultFollowsTheArrivalInRealTime) {
    const Timing t = GetParam();
    // No frame passes between the two arrivals, so the player loses purely by being called second.
    if (t.opponentFirst) arrive(opponent());
    arrive(player());
    // Stopped only after the arrivals, so the sequence is already under way; its waits have to go
    // on although game time stands still.
    if (t.clockStopped) vt::Time::setTimeScale(0);
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/UIGrp")) << "the controls go at the arrival";
    if (!t.opponentFirst) {
        EXPECT_EQ(zone_->outcome(), PositionCounter::Outcome::Won);
        EXPECT_TRUE(zone_->stop);
        // The checks sit on both sides of each wait: 0.9 and 1.1 s around the one-second hold, 1.5
        // s for the banner, then 5.9 and 6.15 s around the completion.
        runFor(0.9);
        EXPECT_FALSE(finishCameraShown());
        EXPECT_TRUE(zone_->stop) << "the bus is held for a second";
        EXPECT_FALSE(gm().setup().busControls().engineRunning());
        runFor(0.2);
        EXPECT_FALSE(zone_->stop);
        EXPECT_TRUE(finishCameraShown());
        runFor(0.4);
        EXPECT_FLOAT_EQ(bannerX("YouWon"), 0);
        EXPECT_TRUE(player()->GetComponent<vt::Rigidbody>()->isKinematic());
        runFor(4.4); // 5.9 s after the arrival
        EXPECT_FALSE(GameManager::Instance().isLevelFinished);
        runFor(0.25);
        EXPECT_TRUE(GameManager::Instance().isLevelFinished) << "the completion flow 6 s after the arrival";
        EXPECT_FALSE(gm().hud().failureShowing());
    } else {
        EXPECT_EQ(zone_->outcome(), PositionCounter::Outcome::Lost);
        EXPECT_FALSE(shown("/Canvas/GamePlayPanel"));
        runFor(0.4);
        EXPECT_FLOAT_EQ(bannerX("YouLose"), 0);
        // With the 0.4 s before it this makes 2.5 s, just short of the failure, and the next 0.2 s
        // brings it to 2.7 s.
        runFor(2.1); // 2.5 s
        EXPECT_FALSE(gm().hud().failureShowing());
        EXPECT_TRUE(shown("/Canvas/GamePlayPanel")) << "the panel is back while the banner leaves";
        runFor(0.2);
        EXPECT_TRUE(gm().hud().failureShowing()) << "the failure about 2.6 s after the arrival";
    }
}

INSTANTIATE_TEST_SUITE_P(Race, RaceResultTimingTest,
                         ::testing::Values(Timing{false, false}, Timing{false, true}, Timing{true, false},
                                           Timing{true, true}),
                         [](const ::testing::TestParamInfo<Timing>& info) {
                             // Gives each case a readable name made of letters only, as GoogleTest
                             // requires for parameter names, for example
                             // OpponentFirstClockStopped.
                             return std::string(info.param.opponentFirst ? "OpponentFirst" : "PlayerFirst") +
                                    (info.param.clockStopped ? "ClockStopped" : "ClockRunning");
                         });

TEST_F(RaceFinishTest, ALateOpponentChangesNothing) {
    arrive(player());
    arrive(opponent());
    // The player's arrival was counted as the first. The opponent's handler still runs because it
    // is called directly, yet the count stays at 1.
    EXPECT_EQ(PositionCounter::FinishCounter, 1);
    EXPECT_FALSE(find("/Finish")->GetComponent<vt::BoxCollider>()->enabled())
        << "the decided race closes the zone";
    // Waiting beyond the 6 s of the winning sequence shows that the late arrival neither held it
    // up nor started the losing one.
    runFor(6.2);
    EXPECT_TRUE(GameManager::Instance().isLevelFinished);
    EXPECT_FALSE(gm().hud().failureShowing());
}

TEST_F(RaceFinishTest, AnOpponentCrossingTwiceCountsOnce) {
    arrive(opponent());
    arrive(opponent());
    EXPECT_EQ(PositionCounter::FinishCounter, 1);
    // The player's place comes from the shared count, so counting the opponent twice would have
    // made the player third.
    arrive(player());
    EXPECT_EQ(zone_->outcome(), PositionCounter::Outcome::Lost) << "the player is second, not third";
}

TEST_F(RaceFinishTest, TheCountStartsAgainAtEveryLevelLoad) {
    arrive(opponent());
    ASSERT_EQ(PositionCounter::FinishCounter, 1);
    // The count is static and outlives the scene, so without a reset the second race would begin
    // at 1 and the player could never be first.
    loadLevel(3, 2, RaceParts);
    vt::GameObject* finish = makeObject("Finish");
    finish->AddComponent<vt::BoxCollider>()->setIsTrigger(true);
    finish->AddComponent<PositionCounter>();
    step();
    EXPECT_EQ(PositionCounter::FinishCounter, 0);
}

TEST_F(RaceFinishTest, TheOpponentBrakesOnceAtTheObjectNamedFinish) {
    BusControls controls = BusControls::Of(opponent());
    auto* traffic = opponent()->GetComponent<HandleTraffic>();
    ASSERT_TRUE(traffic);
    // A name that merely begins with Finish must not trigger the brake, so the comparison has to
    // be on the whole name.
    vt::GameObject* other = makeObject("FinishBanner");
    traffic->OnTriggerEnter(*other->AddComponent<vt::BoxCollider>());
    EXPECT_FALSE(traffic->braked()) << "only the object's name counts";
    traffic->OnTriggerEnter(*find("/Finish")->GetComponent<vt::BoxCollider>());
    EXPECT_TRUE(traffic->braked());
    // Read through the opponent's own controls, which shows that the brake reached the vehicle and
    // not just the script's flag.
    EXPECT_FLOAT_EQ(controls.handbrakeInput(), 1);
}

} // namespace
} // namespace vantorra::test
