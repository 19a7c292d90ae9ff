/*
 * Checks the exchange between passengers and driver: when a remark and its reply appear, which
 * line is chosen, what is spoken and how the music gives way. The fixture wires PassengerRemarks,
 * a caption and a SoundManager together by hand. The tests then let time run, or call
 * NegativeStatement and noteDriving, and read the caption and the playing clip. The times in a
 * test add up from the start of play, so changing one runFor shifts the checks after it.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/passengers/passenger_remarks.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {

namespace {

class RemarksTest : public GameTest {
protected:
    void SetUp() override {
        vt::GameObject* holder = makeObject("GameManager");
        remarks = holder->AddComponent<PassengerRemarks>();
        remarks->PositiveStatements = {"smooth one", "smooth two", "smooth three"};
        remarks->PositiveFeedback = {"thanks one", "thanks two", "thanks three"};
        remarks->NegativeStatements = {"ouch one", "ouch two"};
        remarks->NegativeFeedback = {"sorry one", "sorry two"};
        remarks->SpeedingStatements = {"too fast"};
        remarks->SpeedingFeedback = {"slowing down"};
        caption = makeObject("Caption")->AddComponent<vt::Text>();
        caption->gameObject().SetActive(false);
        remarks->statementTxt = caption;
        // Clips are matched to the statements by position, and each is named after its line, so
        // spoken() can be compared with the text directly. They last 2 or 3 s, less than the 6.5 s
        // a caption shows, so voice and caption end at different times.
        remarks->PositiveVoices = {voice("smooth one", 3), voice("smooth two", 3), voice("smooth three", 3)};
        remarks->PositiveFeedbackVoices = {voice("thanks one", 2), voice("thanks two", 2),
                                           voice("thanks three", 2)};
        remarks->NegativeVoices = {voice("ouch one", 2)}; // one short: the second complaint is silent
        remarks->NegativeFeedbackVoices = {voice("sorry one", 2), voice("sorry two", 2)};
        sounds = makeObject("Sounds")->AddComponent<SoundManager>();
        sounds->RemarkVoice = makeObject("RemarkVoice")->AddComponent<vt::AudioSource>();
        sounds->SoundEffect = makeObject("SoundEffect")->AddComponent<vt::AudioSource>();
        sounds->Bg_Sound = makeObject("BgSound")->AddComponent<vt::AudioSource>();
        remarks->soundManager = sounds;
        // Set once everything is wired, so the first step with play started already finds its
        // lists, caption and sounds.
        GameManager::Instance().StartGamePlay = true;
        step();
    }

    bool showing() const { return caption->gameObject().activeSelf(); }
    // Returns the text even when the caption is hidden; use showing() to learn whether it can be
    // seen.
    std::string said() const { return caption->text(); }
    std::string spoken() const {
        // The clip is read only while the source plays, as the setup gives the source none. An
        // empty string means silence.
        return sounds->RemarkVoice->isPlaying() ? sounds->RemarkVoice->clip->name() : "";
    }
    static vt::Asset<vt::AudioClip> voice(const std::string& line, double seconds) {
        return vt::Asset<vt::AudioClip>(vt::AudioClip::Create(line, seconds));
    }

    SoundManager* sounds = nullptr;
    PassengerRemarks* remarks = nullptr;
    vt::Text* caption = nullptr;
};

TEST(RemarkCaptions, PassengerAndDriverLinesAreUpperCasedInTheirFormats) {
    EXPECT_EQ(PassengerRemarks::PassengerCaption("Mind the bump!"),
              "<size=26>PASSENGERS:</size><color=#D9D9D6>MIND THE BUMP!</color>");
    EXPECT_EQ(PassengerRemarks::DriverCaption("sorry"),
              "<size=26>DRIVER:</size><color=#D9D9D6>SORRY</color>");
}

TEST_F(RemarksTest, PraiseComesAtThirtySecondsAndTheDriverRepliesAfterIt) {
    runFor(29.8);
    EXPECT_FALSE(showing());
    runFor(0.4);
    ASSERT_TRUE(showing());
    EXPECT_EQ(said(), PassengerRemarks::PassengerCaption("smooth one"));
    // The remark opens at 30 s and closes at 36.5 s, so it is checked at 36.4 s and 36.8 s. The
    // reply runs from 37.1 s to 43.6 s and is checked at 37.4 s and 44 s.
    runFor(6.2);
    EXPECT_TRUE(showing()) << "a remark shows for 6.5 s";
    runFor(0.4);
    EXPECT_FALSE(showing());
    runFor(0.6);
    ASSERT_TRUE(showing()) << "the reply follows 0.6 s after the remark closes";
    EXPECT_EQ(said(), PassengerRemarks::DriverCaption("thanks one"));
    runFor(6.6);
    EXPECT_FALSE(showing());
}

TEST_F(RemarksTest, ComplaintsWaitFifteenSecondsAndComeOncePerWindow) {
    runFor(14);
    remarks->NegativeStatement();
    EXPECT_FALSE(showing()) << "no complaint in the first 15 s";
    runFor(2);
    // The refused call at 14 s used nothing up: this one, at 16 s, still gets the first line.
    remarks->NegativeStatement();
    ASSERT_TRUE(showing());
    EXPECT_EQ(said(), PassengerRemarks::PassengerCaption("ouch one"));
    EXPECT_FLOAT_EQ(remarks->Timer, PassengerRemarks::kAfterComplaint) << "the next praise is pushed back";
    runFor(2);
    remarks->NegativeStatement();
    EXPECT_EQ(said(), PassengerRemarks::PassengerCaption("ouch one"))
        << "a second hit 2 s later does nothing";
    // The complaint opened at 16 s, so its reply is due at 16 + 6.5 + 0.6 = 23.1 s and is read at
    // 23.2 s. The ignored hit at 18 s does not delay it.
    runFor(5.2);
    EXPECT_EQ(said(), PassengerRemarks::DriverCaption("sorry one"));
}

TEST_F(RemarksTest, ACloseIsNotTiedToTheCaptionItWasScheduledFor) {
    runFor(37.2); // the praise at 30 s, its reply from 37.1 s to 43.6 s
    ASSERT_EQ(said(), PassengerRemarks::DriverCaption("thanks one"));
    runFor(1.1);
    remarks->NegativeStatement(); // allowed since 15 s, as no complaint has used it up
    EXPECT_EQ(said(), PassengerRemarks::PassengerCaption("ouch one"));
    runFor(5.4); // the reply's close, at 43.6 s, hides the complaint
    EXPECT_FALSE(showing());
    // The driver's reply follows the moment the caption was hidden, not the complaint's own
    // length: 43.6 + 0.6 = 44.2 s, read at 44.4 s. The complaint opened at 38.3 s, so its close at
    // 44.8 s then cuts this reply short after about 0.6 s.
    runFor(0.7);
    EXPECT_EQ(said(), PassengerRemarks::DriverCaption("sorry one"));
    EXPECT_TRUE(showing());
    runFor(0.5); // the complaint's own close, at 44.8 s
    EXPECT_FALSE(showing());
}

TEST_F(RemarksTest, TheListsComeRoundAgainAndTheRideChoosesTheLine) {
    std::vector<std::string> praises;
    for (int i = 0; i < 4; ++i) {
        // The first read comes just after the praise at 30 s. Each further run of 25 s has to end
        // after a new praise has opened and before the reply, about 7 s later, replaces its text.
        runFor(i == 0 ? 30.1 : 25);
        praises.push_back(said());
    }
    EXPECT_EQ(praises.back(), praises.front()) << "with three praises the fourth is the first again";
    EXPECT_NE(praises[1], praises[0]);

    // Feeds in 200 samples of 0.02 s, or 4 s of driving, without running a frame, so the remark
    // timers do not move meanwhile.
    for (int i = 0; i < 200; ++i)
        remarks->noteDriving(95, 100, 0.02f);
    EXPECT_EQ(remarks->ride(), PassengerRemarks::Ride::Speeding);
    runFor(25);
    EXPECT_EQ(said(), PassengerRemarks::PassengerCaption("too fast"));
    EXPECT_EQ(remarks->ride(), PassengerRemarks::Ride::Smooth) << "each remark starts the ride afresh";
    runFor(7.2);
    EXPECT_EQ(said(), PassengerRemarks::DriverCaption("slowing down"));
}

TEST_F(RemarksTest, EachLineIsSpokenWithItsCaptionOverDuckedMusicAndAnAnnouncementGoesOn) {
    sounds->Bg_Sound->volume = 1;
    runFor(30.1);
    EXPECT_EQ(spoken(), "smooth one");
    EXPECT_FLOAT_EQ(sounds->Bg_Sound->volume, SoundManager::kDuckedVolume);
    sounds->MixAnnouncements = {voice("doors", 1)};
    // The announcement plays on SoundEffect while the remark keeps RemarkVoice, so both can sound
    // together.
    sounds->DriverInstructions(0);
    EXPECT_EQ(spoken(), "smooth one") << "an announcement does not cut a passenger off";
    EXPECT_TRUE(sounds->SoundEffect->isPlaying());
    // The 3 s clip that began at 30 s is over by 33.1 s, although its caption stays until 36.5 s.
    // The music therefore returns with the end of the voice, not of the caption.
    runFor(3);
    EXPECT_EQ(spoken(), "");
    EXPECT_FLOAT_EQ(sounds->Bg_Sound->volume, 1) << "the music comes back when the line ends";
    runFor(4.2);
    EXPECT_EQ(spoken(), "thanks one") << "the driver's reply is spoken with its caption";

    remarks->HideCaption();
    EXPECT_EQ(spoken(), "") << "the level's end silences the remark";
}

TEST_F(RemarksTest, ALineWithoutItsClipIsShownSilentlyAndNearSilentSoundsSpeakNothing) {
    runFor(16);
    remarks->NegativeStatement();
    EXPECT_EQ(spoken(), "ouch one");
    // The last complaint was at 16 s, so the next is allowed from 43 s; this run ends at 44 s.
    runFor(28); // complaints allowed again 27 s after the last one
    remarks->NegativeStatement();
    EXPECT_EQ(said(), PassengerRemarks::PassengerCaption("ouch two"));
    EXPECT_EQ(spoken(), "") << "the second complaint has no clip";
    // Lowered before the reply is due. "sorry two" does have a clip, so the silence checked below
    // comes from the volume and not from a missing voice.
    SaveData::Instance->GameSounds = 0.01f;
    runFor(7.2);
    EXPECT_EQ(said(), PassengerRemarks::DriverCaption("sorry two"));
    EXPECT_EQ(spoken(), "") << "effects at 0.01 speak nothing";
}

TEST_F(RemarksTest, AHardStopIsNoticedButSteadySlowingIsNot) {
    float kmh = 60;
    for (int i = 0; i < 100; ++i) // a gentle 10 km/h each second
        remarks->noteDriving(kmh -= 0.2f, 100, 0.02f);
    EXPECT_EQ(remarks->ride(), PassengerRemarks::Ride::Smooth);
    // The gentle slowing took 2 s to go from 60 to 40 km/h; these samples take 0.6 s to go on down
    // to 10.
    for (int i = 0; i < 30; ++i) // 50 km/h each second
        remarks->noteDriving(kmh -= 1, 100, 0.02f);
    EXPECT_EQ(remarks->ride(), PassengerRemarks::Ride::HardBraking);
}

TEST_F(RemarksTest, NothingStartsOrEndsWhileTheGameIsPaused) {
    runFor(29);
    vt::Time::setTimeScale(0);
    runFor(5);
    EXPECT_FALSE(showing());
    vt::Time::setTimeScale(1);
    // Paused time does not count: 29 + 1.1 gives 30.1 s of play, just past the first praise,
    // although 5 more seconds were run.
    runFor(1.1);
    ASSERT_TRUE(showing());
    vt::Time::setTimeScale(0);
    // Longer than the 6.5 s a caption normally shows, so only the pause can be keeping it up.
    runFor(10);
    EXPECT_TRUE(showing()) << "the caption stays while paused";
    // The scale is set through a static call and not on an object of this test, so it is put back
    // to 1 at the end.
    vt::Time::setTimeScale(1);
}

} // namespace
} // namespace vantorra::test
