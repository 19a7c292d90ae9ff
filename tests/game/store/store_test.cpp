/*
 * Plays through the garage as a player does: browsing the row, buying, test driving, and
 * collecting rewards. The fixture writes a record with a chosen number of coins, loads scene 1 and
 * opens the store; the tests then press buttons or call reward methods directly. Results are read
 * in up to three places, which can differ on purpose: the record in memory, the save file on disk
 * and the preferences.
 */
#include "engine/core/scene_manager.h"
#include "engine/io/preferences.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/menu_manager.h"
#include "game/store/gift.h"
#include "game/store/lerp_buses.h"
#include "game/store/multiple_reward.h"
#include "game/store/store_manager.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vantorra::test {

namespace {

const std::string kStore = "/MenuCanvas/StorePanel/";

int Pref(const std::string& key) {
    return vt::Preferences::GetInt(key);
}

// Reads the coins from the file on disk, not from SaveData::Instance, so that a change that was
// never saved can be told from one that was.
int SavedCash() {
    std::ifstream file(EG_SaveLoad::GetSavePath());
    std::stringstream text;
    text << file.rdbuf();
    return vt::Json::parse(text.str())["TotalCash"].get<int>();
}

// The menu scene with the garage open for a city level, as after choosing it in the list.
class StoreTest : public GameTest {
protected:
    // The coins are written to the file before the scene loads, so memory and disk start equal. A
    // second call within a test stands for a restart: it sets the coins again but does not itself
    // touch the preferences.
    void openStore(int coins = 200) {
        SaveData::Instance->FirstStart = false;
        SaveData::Instance->TotalCash = coins;
        EG_SaveLoad::SaveProgress();
        Session().Initialized = true;
        Session().CurrentModeSelected = 1;
        ASSERT_TRUE(engine().scenes().loadNow(1));
        step(2);
        find("/MenuManager")->GetComponent<MenuManager>()->OnclickStore();
        runFor(1.0); // the showroom is placed
    }
    StoreManager& store() { return *StoreManager::instance; }
    // Going right wraps from bus 5 to bus 0, so any bus from 0 to 5 is reached from wherever the
    // row stands. Another number would keep the loop going forever.
    void show(int bus) {
        while (StoreManager::Index != bus)
            press(kStore + "RightNav");
    }
    float rowX() { return LerpBuses::instance->AllBuses->transform().position().x; }
};

TEST_F(StoreTest, TheFirstStartOwnsOnlyBusZeroAndShowsItWithoutAPrice) {
    openStore();
    EXPECT_EQ(Pref(PreferenceKeys::PlayerLock(0)), 1);
    for (int n = 1; n < 6; ++n)
        EXPECT_EQ(Pref(PreferenceKeys::PlayerLock(n)), 0) << n;
    EXPECT_TRUE(vt::Preferences::HasKey(PreferenceKeys::SelectedPlayer));
    EXPECT_EQ(Pref(PreferenceKeys::SelectedPlayer), 0);
    EXPECT_EQ(textOf(kStore + "Card/_NameText"), "City Runner");
    EXPECT_FALSE(shown(kStore + "Card/PriceTextUI"));
    EXPECT_TRUE(shown(kStore + "NextButton"));
    EXPECT_FALSE(shown(kStore + "BuyButton"));
}

TEST_F(StoreTest, TheRowWrapsAroundPastEitherEnd) {
    openStore();
    // The row stands at 37 for bus 0 and at 437 for bus 5, which is 80 units a bus: 37 + 5 * 80 =
    // 437.
    EXPECT_FLOAT_EQ(LerpBuses::instance->targetx, 37);
    press(kStore + "LeftNav");
    EXPECT_EQ(StoreManager::Index, 5);
    // Without the jump the row would glide back past the buses in between. It is put at 480
    // instead, 43 beyond its target, and has just that stretch left to glide.
    EXPECT_FLOAT_EQ(rowX(), 480) << "jumps to the far side";
    EXPECT_FLOAT_EQ(LerpBuses::instance->targetx, 437);
    runFor(4);
    EXPECT_NEAR(rowX(), 437, 0.5);
    press(kStore + "RightNav");
    EXPECT_EQ(StoreManager::Index, 0);
    // The same the other way round: -43 is one bus width of 80 short of the target 37.
    EXPECT_FLOAT_EQ(rowX(), -43);
    runFor(4);
    EXPECT_NEAR(rowX(), 37, 0.5);
    EXPECT_EQ(Pref(PreferenceKeys::Ind), 0);
}

TEST_F(StoreTest, BuyingWithExactlyThePriceLeavesNoCoinsAndOwnsTheBusForGood) {
    // The coins equal the price, so a purchase that asked for more than the price would fail here.
    openStore(3000);
    show(1);
    EXPECT_EQ(textOf(kStore + "Card/_PriceText"), "$ 3000");
    ASSERT_TRUE(shown(kStore + "BuyButton"));
    press(kStore + "BuyButton");
    EXPECT_EQ(SaveData::Instance->TotalCash, 0);
    EXPECT_EQ(SavedCash(), 0);
    EXPECT_EQ(Pref(PreferenceKeys::PlayerLock(1)), 1);
    EXPECT_TRUE(shown(kStore + "PurchasedDialogue"));
    EXPECT_TRUE(shown(kStore + "NextButton"));
    EXPECT_FALSE(shown(kStore + "Card/PriceTextUI")) << "an owned bus shows no price";
    // A dearer bus with too few coins: the dialogue, nothing taken.
    show(2);
    // The first purchase left 0 coins, so this one must be refused and the total must stay at 0
    // rather than go negative.
    press(kStore + "BuyButton");
    EXPECT_TRUE(shown(kStore + "_DialoguePanel"));
    EXPECT_EQ(SaveData::Instance->TotalCash, 0);
}

TEST_F(StoreTest, ATestDriveIsUsedUpByTheLevelItStarts) {
    openStore();
    show(3);
    press(kStore + "BuyButton"); // too few coins
    // The call names no bus; the checks below require it to apply to bus 3, the one on show.
    store().RewardToUnlockBus();
    EXPECT_TRUE(shown(kStore + "NextButton"));
    EXPECT_TRUE(shown(kStore + "Card/PriceTextUI")) << "the price stays while on test drive";
    press(kStore + "NextButton");
    EXPECT_EQ(Pref(PreferenceKeys::SelectedPlayer), 3);
    // Starting the level clears the temporary right and leaves the lock at 0, so the bus was used
    // without being owned, while SelectedPlayer still names it for the level.
    EXPECT_EQ(Pref(PreferenceKeys::TempPlayer(3)), 0);
    EXPECT_EQ(Pref(PreferenceKeys::PlayerLock(3)), 0);
    EXPECT_EQ(services().analytics().eventNames().back(), "Bus_NO_3_Selected");
}

TEST_F(StoreTest, FreeCoinsAddFiveThousandThatAreLostWithoutASave) {
    openStore(200);
    store().GiveReward();
    // 200 + 5000 in memory, while the file checked below still holds 200.
    EXPECT_EQ(SaveData::Instance->TotalCash, 5200);
    EXPECT_EQ(textOf(kStore + "CashParentObj/TotalCash"), "5200");
    EXPECT_EQ(SavedCash(), 200) << "a kill now loses them";
}

TEST_F(StoreTest, AnEarnedGiftWaitsAcrossARestartAndPaysOnceWhenClaimed) {
    openStore(200);
    press(kStore + "GiftButton");
    Gift& gift = *find(kStore + "GiftPanel")->GetComponent<Gift>();
    // Earning the gift sets just the flag; the coins come with the claim, after the restart.
    gift.GiveReward(); // the video rewarded the player
    EXPECT_EQ(Pref(PreferenceKeys::UnclaimAvailable), 1);
    // The game is closed and started again.
    openStore(200);
    press(kStore + "GiftButton");
    EXPECT_TRUE(shown(kStore + "GiftPanel/Box/claimBtn"));
    EXPECT_FALSE(shown(kStore + "GiftPanel/Box/rewardBtn"));
    EXPECT_FALSE(shown(kStore + "GiftPanel/Box/closeBtn")) << "only the claim is offered";
    press(kStore + "GiftPanel/Box/claimBtn");
    // The gift is worth 1000: 200 + 1000 = 1200, in memory and, unlike the free coins, in the file
    // at once.
    EXPECT_EQ(SaveData::Instance->TotalCash, 1200);
    EXPECT_EQ(SavedCash(), 1200);
    EXPECT_EQ(Pref(PreferenceKeys::UnclaimAvailable), 0);
    // The panel closes by itself after the claim, within these 3.2 s, and must be opened again to
    // show the next gift.
    runFor(3.2);
    EXPECT_FALSE(shown(kStore + "GiftPanel"));
    press(kStore + "GiftButton");
    EXPECT_TRUE(shown(kStore + "GiftPanel/Box/rewardBtn")) << "a new gift is offered";
    EXPECT_FALSE(shown(kStore + "GiftPanel/Box/claimBtn"));
}

TEST_F(StoreTest, BundlesPayTwoFourAndSixThousandThenStartAgain) {
    openStore(0);
    press(kStore + "BundlesButton");
    step();
    MultipleReward& bundles = *find(kStore + "BundlePanel")->GetComponent<MultipleReward>();
    // The running total is 2000, then 6000, then 12000, so each bundle is seen to add its own
    // amount once.
    int paid = 0;
    for (int amount : {2000, 4000, 6000}) {
        EXPECT_EQ(textOf(kStore + "BundlePanel/Box/rewardAmount"), "$" + std::to_string(amount));
        bundles.GiveSequenceReward();
        paid += amount;
        EXPECT_EQ(SaveData::Instance->TotalCash, paid);
        // The next bundle's amount is not expected until this pause is over; the loop reads it
        // right after.
        runFor(1.1);
    }
    EXPECT_EQ(textOf(kStore + "BundlePanel/Box/rewardCount"), "1/3");
    EXPECT_EQ(textOf(kStore + "BundlePanel/Box/rewardAmount"), "$2000");
    // The offer has gone back to the first bundle, but the congratulation still names the last
    // amount paid.
    EXPECT_EQ(textOf(kStore + "BundlePanel/Box/congratsPanel/Text"),
              "A big congrats to you on acquiring $6000!");
}

} // namespace

} // namespace vantorra::test
