/*
 * Tests what the bus collects on its way: coins, cash, gifts and credit stations, and the path
 * that bends to reach them. Items are placed with a trigger zone and touched either by moving the
 * bus along z or by calling Intract directly. The rules under test are that an item pays or counts
 * once per touch cycle, that the balance stays within int, and that a station pays again after its
 * countdown. Cash is read from the save data and the task count from GameManager. The countdown
 * text and the detour are tested without a level.
 */
#include "engine/physics/sphere_collider.h"
#include "engine/ui/text.h"
#include "game/autoplay/pick_up_detour.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/store/cash_pick.h"
#include "game/store/coin.h"
#include "game/store/pick_credits.h"
#include "game/store/pick_gift.h"
#include "game/store/reward_multiplier.h"
#include "tests/game/passengers/stops_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace vantorra::test {

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

} // namespace

class PickUpsTest : public StopsTest {
protected:
    // A pick-up with its trigger zone at z, on the bus's way (x 0).
    template <class T> T* place(const std::string& name, float z) {
        vt::GameObject* item = makeObject(name);
        item->transform().setPosition({0, 0, z});
        auto* zone = item->AddComponent<vt::SphereCollider>();
        zone->setIsTrigger(true);
        zone->setRadius(1.5f);
        vt::GameObject* model = makeObject("Model", item);
        T* pickUp = item->AddComponent<T>();
        // The model goes into a differently named field by type: coin for Coin, sprite for the
        // others, and none for PickCredits. The choice is made at compile time because a plain if
        // would not compile for a type that lacks the field.
        if constexpr (std::is_same_v<T, Coin>)
            pickUp->coin = model;
        else if constexpr (!std::is_same_v<T, PickCredits>)
            pickUp->sprite = model;
        return pickUp;
    }
    int cash() const { return SaveData::Instance->TotalCash; }
};

TEST_F(PickUpsTest, CoinsAddedNearTheLimitStopAtItInsteadOfTurningNegative) {
    loadStops(1, 3);
    startDriving();
    // The fare of 400 would pass the int limit by 300, so the sum has to stop at the maximum. The
    // cash item then adds to a balance already at the limit, and taking off the whole maximum must
    // end at exactly 0.
    SaveData::Instance->TotalCash = kMax - 100;
    moveBusTo(30); // a fare of 400
    EXPECT_EQ(cash(), kMax);
    place<CashPick>("Cash", 40);
    moveBusTo(40);
    EXPECT_EQ(cash(), kMax);
    SaveData::Instance->AddCash(-kMax);
    EXPECT_EQ(cash(), 0);
}

TEST_F(PickUpsTest, FiftyCoinsCompleteTheCoinTaskWithoutPayingAndEachCountsOnce) {
    loadStops(1, 9, "stops/levels/TwoStopsTask");
    startDriving();
    const int before = cash();
    std::vector<Coin*> coins;
    // The coins start at z 500, far from the bus, so they are collected by the direct calls below
    // and not by driving.
    for (int i = 0; i < 50; ++i)
        coins.push_back(place<Coin>("Coin" + std::to_string(i), 500 + i));
    for (int i = 0; i < 49; ++i)
        coins[i]->Intract(9, true);
    // Leaving and touching the first coin again must not count, which keeps the counter at 49 and
    // the task open until the last coin.
    coins[0]->Intract(9, false);
    coins[0]->Intract(9, true);
    EXPECT_EQ(GameManager::Instance().ObjectCounter, 49);
    EXPECT_FALSE(gm().flow().taskDone());
    coins[49]->Intract(9, true);
    EXPECT_TRUE(gm().flow().taskDone());
    EXPECT_EQ(cash(), before);
    EXPECT_FALSE(coins[49]->coin->activeSelf());
    EXPECT_FALSE(coins[49]->GetComponent<vt::SphereCollider>()->enabled());
}

TEST_F(PickUpsTest, ACashItemTouchedAndLeftPaysAndCountsOnceAndGoesAfterItsFlash) {
    loadStops(1, 14, "stops/levels/TwoStopsTask");
    startDriving();
    vt::GameObject* counter = makeObject("CashCount");
    gm().CashCountText = counter->AddComponent<vt::Text>();
    const int before = cash();
    const int writes = saveWrites();
    CashPick* item = place<CashPick>("Cash", 40);
    // The item removes itself, after which the raw pointer would dangle. The vt::Ref tests false
    // once the object is gone, so the last check can use it.
    const vt::Ref<vt::GameObject> object(&item->gameObject());
    // The bus drives in, out past the zone's 1.5 radius and in again before the flash has ended,
    // so the item still exists and must refuse a second payment.
    moveBusTo(40);
    moveBusTo(45);
    moveBusTo(40);
    EXPECT_EQ(cash(), before + 100);
    EXPECT_EQ(GameManager::Instance().ObjectCounter, 1);
    EXPECT_EQ(gm().CashCountText->text(), "CASH 1 / 50");
    EXPECT_EQ(saveWrites(), writes) << "the level's end saves pick-up coins";
    runFor(0.5);
    EXPECT_FALSE(object) << "removed once its flash is over";
}

TEST_F(PickUpsTest, AGiftPaysThreeHundredOnce) {
    loadStops(1, 3);
    startDriving();
    const int before = cash();
    PickGift* gift = place<PickGift>("Gift", 40);
    moveBusTo(40);
    moveBusTo(45);
    moveBusTo(40);
    EXPECT_EQ(cash(), before + 300);
    EXPECT_FALSE(gift->sprite->activeSelf());
    EXPECT_EQ(textOf("/Canvas/GamePlayPanel/TotalScore"), std::to_string(before + 300));
}

TEST(PickCreditsCountdown, ReadsWholeHoursMinutesAndSeconds) {
    // Parts of a second are dropped, so 89.9 reads 29 seconds and not 30, and a negative time
    // reads as zero. 3725 s is 3600 + 2 * 60 + 5.
    const std::pair<float, const char*> cases[] = {
        {75.4f, "00:01:15"}, {89.9f, "00:01:29"}, {0, "00:00:00"}, {3725, "01:02:05"}, {-3, "00:00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(PickCredits::CountdownText(seconds), text) << seconds;
}

TEST_F(PickUpsTest, ACreditStationPaysOpensTheMultiplierCountsDownAndPaysAgainOnceRearmed) {
    loadStops(1, 3);
    startDriving();
    vt::GameObject* panel = makeObject("Multiplier");
    auto* multiplier = panel->AddComponent<RewardMultiplier>();
    // The panel starts hidden, so finding it active later proves that the station opened it.
    panel->SetActive(false);
    gm().rewardMultiplyer = panel;
    PickCredits* station = place<PickCredits>("Station", 40);
    station->credits = 500;
    station->totalTime = 90;
    station->tx = makeObject("Countdown")->AddComponent<vt::Text>();
    station->Start();
    const int before = cash();
    moveBusTo(40);
    EXPECT_EQ(cash(), before + 500);
    EXPECT_FALSE(station->GetComponent<vt::SphereCollider>()->enabled());
    // The bus leaves the zone now so that its return at the end is a new touch.
    moveBusTo(50);
    runFor(0.6);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(multiplier->multiplyer, 5);
    // About 1.1 s have passed, so 88.9 of the 90 s remain and read as 1 minute 28.
    runFor(0.5);
    EXPECT_EQ(station->tx->text(), "00:01:28");
    // This brings the wait to about 89.1 s, still inside the countdown. The next 1.5 s go past 90
    // s, and the zone comes back on.
    runFor(88);
    EXPECT_TRUE(station->timedelasy);
    runFor(1.5);
    EXPECT_FALSE(station->timedelasy);
    EXPECT_TRUE(station->GetComponent<vt::SphereCollider>()->enabled());
    moveBusTo(40);
    EXPECT_EQ(cash(), before + 1000);
}

TEST(PickUpDetour, BendsThePathThroughPickUpsBesideItInOrderAndKeepsItsEnds) {
    const std::vector<glm::vec3> path = {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}, {0, 0, 60}, {0, 0, 100}};
    // Beside the path at z 42 and z 20, one too far off, one at the very start.
    const std::vector<glm::vec3> items = {{3, 1, 42}, {-2, 1, 20}, {9, 1, 70}, {1, 1, 2}};
    // The items are listed out of path order but come back in it. The two near the path take the
    // place of the path points at z 20 and z 40; the one 9 to the side and the one 2 from the
    // start are left out.
    const auto bent = ThroughPickUps(path, items, 5, 8);
    EXPECT_THAT(bent, ::testing::ElementsAre(glm::vec3{0, 0, 0}, glm::vec3{-2, 1, 20}, glm::vec3{3, 1, 42},
                                             glm::vec3{0, 0, 60}, glm::vec3{0, 0, 100}));
    EXPECT_EQ(ThroughPickUps(path, {}, 5, 8), path);
}

} // namespace vantorra::test
