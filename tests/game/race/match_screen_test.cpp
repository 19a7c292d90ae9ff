// The opponent-matching screen of the menu: the player's own avatar and name beside strips that
// stop on an opponent avatar and name drawn anew at each showing; the waiting dots.
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/race/dots_anim.h"
#include "game/race/random_ai_finder_new.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace vantorra::test {
namespace {

// Every path in these tests hangs below this screen, and showing or hiding it is what starts and
// ends a drawing.
const std::string kScreen = "/MenuCanvas/PlayerMAtchScreen";

class MatchScreenTest : public GameTest {
protected:
    // The progress and session values are set before the scene loads, so the menu's scripts
    // already find a returning player with a name and an avatar when they start.
    void openMenu() {
        SaveData& progress = *SaveData::Instance;
        progress.FirstStart = false;
        progress.PlayerName = "Sam";
        progress.PlayerAvatar = 3;
        Session().Initialized = true;
        ASSERT_TRUE(engine().scenes().loadNow(1));
        step(2);
    }
    RandomAIFinderNew& finder() { return *find(kScreen)->GetComponent<RandomAIFinderNew>(); }
    float x(const std::string& path) {
        return find(path)->GetComponent<vt::RectTransform>()->anchoredPosition().x;
    }
    // Counts by each child's own active flag, so the result does not depend on whether the holder
    // or the screen above it is visible.
    int shownChildren(const std::string& path) {
        int count = 0;
        vt::Transform& holder = find(path)->transform();
        for (int i = 0; i < holder.childCount(); ++i)
            count += holder.GetChild(i)->gameObject().activeSelf();
        return count;
    }
};

TEST_F(MatchScreenTest, TheStripsStopOnOneAvatarAndOneNameBesideThePlayersOwn) {
    openMenu();
    find(kScreen)->SetActive(true);
    step();
    EXPECT_EQ(textOf(kScreen + "/You/Name"), "Sam");
    EXPECT_TRUE(shown(kScreen + "/You/Avatars/3")) << "the fourth avatar for avatar number 3";
    EXPECT_FALSE(find(kScreen + "/You/Avatars/0")->activeSelf());
    runFor(1.2);
    EXPECT_LT(x(kScreen + "/AvatarWindow/AIPlayers"), 0) << "the strips scroll";
    // -1 stands for no choice yet, so a caller must not use it as an index until the scroll has
    // ended.
    EXPECT_EQ(finder().chosenAvatar(), -1);
    runFor(1.1); // 2.3 s: the scroll is over
    EXPECT_FLOAT_EQ(x(kScreen + "/AvatarWindow/AIPlayers"), RandomAIFinderNew::kScrollEndX);
    EXPECT_FLOAT_EQ(x(kScreen + "/NameWindow/AINames"), RandomAIFinderNew::kScrollEndX);
    EXPECT_EQ(shownChildren(kScreen + "/AvatarWindow/PlayerToactivate"), 1);
    EXPECT_EQ(shownChildren(kScreen + "/NameWindow/PlayerNametoActivate"), 1);
    EXPECT_FALSE(shown(kScreen + "/Flare"));
    runFor(0.6); // 2.9 s
    // The choice is read only at 2.9 s, and its numbers then serve as child names under the two
    // holders, which ties the drawn values to what is actually on display.
    const int avatar = finder().chosenAvatar(), name = finder().chosenName();
    ASSERT_GE(avatar, 0);
    ASSERT_GE(name, 0);
    EXPECT_LT(avatar, RandomAIFinderNew::kChoices);
    EXPECT_LT(name, RandomAIFinderNew::kChoices);
    EXPECT_FLOAT_EQ(x(kScreen + "/AvatarWindow/PlayerToactivate/" + std::to_string(avatar)),
                    RandomAIFinderNew::kAvatarRestX);
    EXPECT_FLOAT_EQ(x(kScreen + "/NameWindow/PlayerNametoActivate/" + std::to_string(name)),
                    RandomAIFinderNew::kNameRestX);
    EXPECT_TRUE(shown(kScreen + "/Flare"));
}

TEST_F(MatchScreenTest, EachShowingDrawsAnAvatarAndANameOfItsOwn) {
    openMenu();
    // A fixed seed makes the twelve draws the same on every run, so the size checks below cannot
    // fail by chance.
    vt::Random::Seed(7);
    std::set<std::pair<int, int>> draws;
    std::set<int> avatars;
    for (int showing = 0; showing < 12; ++showing) {
        find(kScreen)->SetActive(true);
        runFor(2.9);
        draws.insert({finder().chosenAvatar(), finder().chosenName()});
        avatars.insert(finder().chosenAvatar());
        // Hiding the screen and letting a frame pass ends this showing; without it the next
        // SetActive(true) would change nothing and no new draw would begin.
        find(kScreen)->SetActive(false);
        step();
    }
    EXPECT_GT(avatars.size(), 3u);
    // If the name followed from the avatar, there would be as many pairs as avatars. More pairs
    // than avatars means that some avatar came with two different names.
    EXPECT_GT(draws.size(), avatars.size()) << "the name is drawn apart from the avatar";
}

TEST_F(MatchScreenTest, TheDotsAppearOneASecondAndStartAgain) {
    openMenu();
    find(kScreen)->SetActive(true);
    step();
    const std::string dots = kScreen + "/Dots/Dot";
    auto count = [&] {
        int n = 0;
        for (int i = 1; i <= 4; ++i)
            n += shown(dots + std::to_string(i));
        return n;
    };
    // Samples lie between the changes, at half seconds, except 4.1, which falls just after the
    // fourth dot's second and shows that the count returns to 1 rather than to 0.
    const std::pair<double, int> expected[] = {{0.5, 1}, {1.5, 2}, {2.5, 3}, {3.5, 4}, {4.1, 1}, {5.5, 2}};
    double at = 0;
    for (auto [seconds, n] : expected) {
        // The times are counted from the showing, so only the difference is run: from 3.5 to 4.1
        // that is 0.6 s.
        runFor(seconds - at);
        at = seconds;
        EXPECT_EQ(count(), n) << seconds << " s";
    }
}

} // namespace
} // namespace vantorra::test
