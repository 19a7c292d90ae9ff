/*
 * Tests the timed multiplier offer, in which bars drain one after another while the reward falls
 * from 5x to 2x, and the lookup of a finished level's reward. The panel is built by hand, and the
 * scripted ad service decides whether a video is there when the player claims. Progress depends on
 * game time, so the waits are sums of the opening delay, the bars and the gaps between them. The
 * reward lookup needs no level and is tested with plain values.
 */
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save_data.h"
#include "game/store/reward_multiplier.h"
#include "game/store/reward_text.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vantorra::test {

namespace {

// A multiplier panel of five bars that drain in 2 s each, with a claim button of four faces.
class MultiplierTest : public GameplayTest {
protected:
    void SetUp() override {
        loadLevel(1, 3);
        // The failure has to be scripted before the deliveries below, because they are what loads
        // the video.
        if (noVideo_) services().ads().scriptLoads(vt::AdFormat::Rewarded, "no fill");
        // The ad front's mediation reports itself ready and loads its formats.
        for (int i = 0; i < 3; ++i)
            services().ads().deliver();
        panel_ = makeObject("Multiplier");
        m_ = panel_->AddComponent<RewardMultiplier>();
        m_->smoothness = 2;
        for (int k = 0; k < 5; ++k) {
            vt::GameObject* frame = makeObject("Frame" + std::to_string(k), panel_);
            m_->fillBar.emplace_back(makeObject("Fill", frame)->AddComponent<vt::Image>());
        }
        m_->multiplyerText = makeObject("Text", panel_)->AddComponent<vt::Text>();
        vt::GameObject* claim = makeObject("Claim", panel_);
        claim->AddComponent<vt::Button>();
        // The order of the faces matters: tests reach them by child index, 2 for NotAvailable and
        // 3 for Done.
        for (const char* face : {"Normal", "Waiting", "NotAvailable", "Done"})
            makeObject(face, claim)->AddComponent<vt::Text>();
        m_->watchrewardBtn = claim;
        m_->Reset();
        m_->startMultiplyer();
        step();
    }
    float fill(int k) { return m_->fillBar[k]->fillAmount(); }
    int cash() const { return SaveData::Instance->TotalCash; }

    bool noVideo_ = false;
    vt::GameObject* panel_ = nullptr;
    RewardMultiplier* m_ = nullptr;
};

class NoVideoMultiplierTest : public MultiplierTest {
protected:
    // The flag is set in the constructor because gtest runs SetUp after construction, and SetUp
    // reads it.
    NoVideoMultiplierTest() { noVideo_ = true; }
};

TEST_F(MultiplierTest, AClaimDuringTheSecondBarPaysFourThousandAndClosesTheOffer) {
    // The sum is 0.5 s before the first bar, 2 s for that bar, a gap of 0.1 s and 0.6 s into the
    // second bar.
    runFor(0.5 + 2 + 0.1 + 0.6); // the first bar has drained, the second runs under 4x
    ASSERT_EQ(m_->multiplyerText->text(), "4x");
    const int before = cash();
    m_->WatchvideoClaimReward();
    // The claim pays when the ad service delivers its result, so the cash is read after this and
    // one step. At 4x the payment is 4000.
    services().ads().deliver();
    step();
    EXPECT_EQ(cash(), before + 4000);
    EXPECT_EQ(m_->watchrewardBtn->transform().children()[3]->gameObject().GetComponent<vt::Text>()->text(),
              "4000 : EARNED");
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(m_->multiplyerText->text(), "5x");
    const std::vector<std::string> events = services().analytics().eventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "Rewards_Multiplier4000"), events.end());
}

TEST_F(MultiplierTest, WithoutAClaimFourBarsDrainUnderFiveToTwoAndThePanelHidesItself) {
    std::vector<std::string> shown;
    // The loop samples every 0.1 s and notes a text when it changes. Its limit of 10 s leaves room
    // for 0.5 s and four bars with their gaps, about 8.9 s, and stops the test from hanging if the
    // panel stays open.
    for (int t = 0; t < 100 && panel_->activeSelf(); ++t) {
        if (shown.empty() || shown.back() != m_->multiplyerText->text())
            shown.push_back(m_->multiplyerText->text());
        runFor(0.1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5x", "4x", "3x", "2x"}));
    EXPECT_EQ(m_->multiplyerText->text(), "5x");
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_FLOAT_EQ(fill(0), 1) << "the bars are full again for the next offer";
    EXPECT_FLOAT_EQ(fill(1), 1);
}

TEST_F(NoVideoMultiplierTest, AFailedVideoResumesTheDrainWhereItPaused) {
    // The third bar is 0.9 s into its 2 s here, so about 0.55 is left, well inside the bounds
    // asserted below.
    runFor(0.5 + 2 + 0.1 + 2 + 0.1 + 0.9); // the third bar drains
    const float paused = fill(2);
    ASSERT_GT(paused, 0.2f);
    ASSERT_LT(paused, 0.9f);
    // No video is loaded: the ad front tries again after its 5 s wait, then fails.
    m_->WatchvideoClaimReward();
    // The drain resumes at 5 s, so 0.1 s of it costs about 0.05 by now and 0.6 s about 0.3 after
    // the next wait. Without the pause, the bar would have emptied after about 1.1 s.
    runFor(5.1);
    EXPECT_GT(fill(2), paused - 0.1f) << "the drain waits for the video";
    runFor(0.5);
    EXPECT_LT(fill(2), paused - 0.15f) << "draining again";
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_TRUE(m_->watchrewardBtn->transform().children()[2]->gameObject().activeSelf())
        << "no video marker";
}

// Mode 1 takes one off the last selected level, so 4 gives 3 and 20 gives 19, while modes 2 and 4
// use the number as it is.
TEST(RewardTextIndex, TheFinishedLevelsEntryFromTheAdvancedLastSelectedLevel) {
    const std::vector<std::string> rewards = {"0", "100", "200", "300", "400", "x5", "", "700"};
    struct Case {
        int mode, lastSelected, index;
    };
    // City 3 finished (now 4), highway 3 finished (now 4), city 20 finished (stays 20), highway 10.
    for (const Case& c : {Case{1, 4, 3}, Case{2, 4, 4}, Case{1, 20, 19}, Case{2, 10, 10}, Case{4, 7, 7}})
        EXPECT_EQ(RewardText::RewardIndex(c.mode, c.lastSelected), c.index)
            << c.mode << " " << c.lastSelected;
    // An entry that is not a number gives 0, and so does an index past the eight entries, such as
    // the 19 that city 20 produces above.
    EXPECT_EQ(RewardText::RewardAt(rewards, 3), 300);
    EXPECT_EQ(RewardText::RewardAt(rewards, 5), 0) << "not a number";
    EXPECT_EQ(RewardText::RewardAt(rewards, 6), 0) << "empty";
    EXPECT_EQ(RewardText::RewardAt(rewards, 19), 0) << "past the list";
}

} // namespace

} // namespace vantorra::test
