/*
 * These tests run the in-game sounds against short clips made in memory, so that timings can be
 * checked by letting the clock run to just before and just after an expected change. Speech, music
 * and radio share state: speech lowers the music source and later restores it from the saved
 * volume, and the radio uses the same music source for its channels. The remark timer is reset by
 * announcements. The menu music has its own fixture, because its static flag outlives a single
 * test.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "game/audio/music_menu.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

// A sound manager with a speech source, a music source playing at `music`, one clip per list and
// two radio channels with a marker each.
class SoundManagerTest : public GameTest {
protected:
    // The clip, marker and name lists of the radio are parallel, with three entries each, so one
    // channel number selects from all of them. A single clip in each speech list makes the choice
    // predictable. The saved volume of 0.6 differs from the other volumes used, which makes a
    // restore recognisable.
    SoundManagerTest() : GameTest(VT_TEST_DATA_DIR "/content") {
        vt::GameObject* holder = makeObject("Sounds");
        sounds = holder->AddComponent<SoundManager>();
        sounds->SoundEffect = source("SoundEffect");
        sounds->Bg_Sound = source("BgSound");
        sounds->CheckChannel = source("CheckChannel");
        sounds->CheckChannel->clip = clip("tune", 1);
        sounds->PickupSounds = {clip("pickup", 2)};
        sounds->ExtraSounds = {clip("remark", 1)};
        sounds->MixAnnouncements = {clip("doors", 1.5)};
        sounds->Channels = {clip("pop", 8), clip("jazz", 8), clip("rock", 8)};
        for (int i = 0; i < 3; ++i)
            sounds->SeletedImg.push_back(makeObject("Channel" + std::to_string(i)));
        sounds->radioLabel = makeObject("RadioLabel")->AddComponent<vt::Text>();
        sounds->ChannelNames = {"CITY FM", "JAZZ 94.2", "ROCK 98.7"};
        sounds->fireRate = 10;
        SaveData::Instance->GameVolume = 0.6f;
        step();
    }
    vt::AudioSource* source(const std::string& name) {
        auto* s = makeObject(name)->AddComponent<vt::AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    static vt::Asset<vt::AudioClip> clip(const char* name, double seconds) {
        return vt::Asset<vt::AudioClip>(vt::AudioClip::Create(name, seconds));
    }
    float music() const { return sounds->Bg_Sound->volume; }
    std::string radioShows() const { return sounds->radioLabel->text(); }
    // The clip stays assigned after it ends, so the source must be asked whether it is playing;
    // otherwise old speech would look current.
    std::string speaking() const {
        return sounds->SoundEffect->isPlaying() ? sounds->SoundEffect->clip->name() : "";
    }

    SoundManager* sounds = nullptr;
};

// The pickup clip lasts 2 s, so the checks fall at 1.9 s and 2.1 s. Speech lowers the music to
// 0.15 but never raises it: 1.0 becomes 0.15 and 0.1 stays. At the end both go to the saved 0.6,
// not back to the volume found before.
TEST_F(SoundManagerTest, SpeechDucksLoudMusicLeavesQuietMusicAndRestoresTheMusicVolumeAtItsEnd) {
    for (float before : {1.0f, 0.1f}) {
        SCOPED_TRACE(before);
        sounds->Bg_Sound->volume = before;
        sounds->Pickup_SFX();
        EXPECT_EQ(speaking(), "pickup");
        runFor(1.9);
        EXPECT_FLOAT_EQ(music(), before >= 0.15f ? 0.15f : before);
        runFor(0.2);
        EXPECT_FLOAT_EQ(music(), 0.6f) << "restored to the stored music volume";
    }
}

// The first clip starts at 0 s and would end at 2 s, the second starts at 1 s and ends at 3 s. At
// 2.1 s the music is already back although speech goes on, because the restore set up by the first
// clip is not cancelled.
TEST_F(SoundManagerTest, ASecondPickUpCutsTheFirstAndTheFirstClipsEndRestoresTheMusic) {
    sounds->Bg_Sound->volume = 1;
    sounds->Pickup_SFX();
    runFor(1);
    sounds->Pickup_SFX();
    EXPECT_FLOAT_EQ(sounds->SoundEffect->time(), 0) << "the second starts from the beginning";
    runFor(1.1);
    EXPECT_FLOAT_EQ(music(), 0.6f);
    EXPECT_EQ(speaking(), "pickup") << "the second is still playing";
}

TEST_F(SoundManagerTest, NearSilentEffectsOrAnEmptyListPlayNothingAndLeaveTheMusic) {
    sounds->Bg_Sound->volume = 1;
    SaveData::Instance->GameSounds = 0.01f;
    sounds->Pickup_SFX();
    sounds->DriverInstructions(0);
    EXPECT_EQ(speaking(), "");
    EXPECT_FLOAT_EQ(music(), 1);
    EXPECT_FLOAT_EQ(sounds->ExtraSoundTimer, 20) << "a skipped announcement leaves the remark timer";

    // Effects are back at full volume, so the empty list is now the only reason for silence.
    SaveData::Instance->GameSounds = 1;
    sounds->DropSounds.clear();
    sounds->Drop_SFX();
    EXPECT_EQ(speaking(), "");
    EXPECT_FLOAT_EQ(music(), 1);
}

TEST_F(SoundManagerTest, ExtraRemarksComeTwentySecondsIntoTheDriveThenEveryMinuteButNeverInTheRace) {
    struct Case {
        int mode;
        bool remarks;
    };
    for (Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.mode);
        GameManager::Instance().CurrentModeSelected = c.mode;
        GameManager::Instance().StartGamePlay = true;
        // The same manager serves the four modes, so the timers and any speech left from the
        // previous case are reset. In the modes with remarks, the first starts at 20 s and the
        // next at 80 s, each 1 s long; the checks at 19.5, 20.5, 50.5 and 80.5 s fall before, in,
        // between and in them.
        sounds->ExtraSoundTimer = 20;
        sounds->nextFire = 0;
        sounds->SoundEffect->Stop();
        runFor(19.5);
        EXPECT_EQ(speaking(), "");
        runFor(1);
        EXPECT_EQ(speaking(), c.remarks ? "remark" : "");
        runFor(30);
        EXPECT_EQ(speaking(), "");
        runFor(30);
        EXPECT_EQ(speaking(), c.remarks ? "remark" : "") << "the next one a minute later";
    }
}

// The first 25 s exceed the usual 20 s, so the silence comes from the switched-off instructions.
// An announcement then sets the remark timer to 30 s: nothing is heard at 29 s, when the 1.5 s
// announcement is long over, and the remark is playing at 30.5 s.
TEST_F(SoundManagerTest, RemarksWaitWhileStoppedAndAfterAnAnnouncement) {
    GameManager::Instance().CurrentModeSelected = 1;
    GameManager::Instance().StartGamePlay = true;
    GameManager::Instance().ExtraInstructions = false;
    runFor(25);
    EXPECT_EQ(speaking(), "") << "no remarks once the bus has parked at a stop";

    GameManager::Instance().ExtraInstructions = true;
    runFor(10);
    sounds->DriverInstructions(0);
    EXPECT_EQ(speaking(), "doors");
    EXPECT_FLOAT_EQ(sounds->ExtraSoundTimer, 30);
    runFor(29);
    EXPECT_EQ(speaking(), "");
    runFor(1.5);
    EXPECT_EQ(speaking(), "remark");
}

TEST_F(SoundManagerTest, TuningTwoThenZeroWithinThreeSecondsEndsOnChannelZero) {
    // The noise clip is only 1 s long, so it has to loop to fill the 3 s of tuning.
    sounds->CheckChannel->loop = true;
    sounds->_SetupRadio(2);
    EXPECT_TRUE(sounds->CheckChannel->isPlaying()) << "tuning noise";
    EXPECT_FALSE(sounds->Bg_Sound->isPlaying());
    EXPECT_EQ(radioShows(), "RADIO  TUNING...");
    runFor(1);
    // The second choice comes 1 s into the first tuning and does not extend it. The channel still
    // starts 3 s after the first call, between the checks at 2.9 s and 3.1 s, but it is the one
    // chosen last. The run to 4.1 s also covers the end of the second wait, which must not change
    // the channel.
    sounds->_SetupRadio(0);
    EXPECT_TRUE(find("/Channel0")->activeSelf());
    EXPECT_FALSE(find("/Channel2")->activeSelf());
    runFor(1.9);
    EXPECT_TRUE(sounds->CheckChannel->isPlaying()) << "the noise lasts until a channel comes";
    runFor(0.2);
    ASSERT_TRUE(sounds->Bg_Sound->isPlaying());
    EXPECT_FALSE(sounds->CheckChannel->isPlaying());
    EXPECT_EQ(sounds->Bg_Sound->clip->name(), "pop");
    EXPECT_EQ(radioShows(), "RADIO  CITY FM");
    runFor(1);
    EXPECT_EQ(sounds->Bg_Sound->clip->name(), "pop");
    EXPECT_FLOAT_EQ(music(), 0.6f);
    int changes = 0;
    for (const vt::LogLine& line : log().lines())
        changes += line.trace && line.text == "change";
    EXPECT_EQ(changes, 2);
}

TEST_F(SoundManagerTest, TheRadioBoxNamesTheChannelAndASongChosenWhileTuningKeepsItsPlace) {
    sounds->_SetupRadio(1);
    runFor(3.1);
    EXPECT_EQ(radioShows(), "RADIO  JAZZ 94.2");

    sounds->_SetupRadio(2);
    runFor(1);
    sounds->PlayingSong("a rather long song name.ogg");
    // The box has room for 20 characters of the name: a longer one keeps its first 17 and gets
    // three dots, while tune.mp3 is shown whole.
    EXPECT_EQ(radioShows(), "MY SONG\na rather long son...") << "a long name is cut to fit the box";
    EXPECT_FALSE(sounds->CheckChannel->isPlaying());
    EXPECT_FALSE(find("/Channel2")->activeSelf());
    // These 3 s go past the moment when the interrupted tuning would have ended, so a wait left
    // running would have started the channel.
    runFor(3);
    EXPECT_FALSE(sounds->Bg_Sound->isPlaying()) << "the channel being tuned does not start over the song";
    EXPECT_EQ(radioShows(), "MY SONG\na rather long son...");
    sounds->PlayingSong("tune.mp3");
    EXPECT_EQ(radioShows(), "MY SONG\ntune.mp3");
    sounds->StartRadio(0);
    EXPECT_EQ(radioShows(), "MY SONG\ntune.mp3") << "the drive's start leaves the player's song on";
}

TEST_F(SoundManagerTest, TheDrivesStartTunesTheRadioUnlessThePlayerHasChosenAChannel) {
    sounds->StartRadio(0);
    runFor(3.1);
    EXPECT_EQ(radioShows(), "RADIO  CITY FM");
    // The choice and the drive's start name different channels, 2 and 1, so the clip heard tells
    // which one won.
    sounds->ChooseChannel(2);
    sounds->StartRadio(1);
    runFor(3.1);
    EXPECT_EQ(sounds->Bg_Sound->clip->name(), "rock");
    EXPECT_EQ(radioShows(), "RADIO  ROCK 98.7");
}

class MusicMenuTest : public GameTest {
protected:
    // The flag is static and would otherwise carry over from one test to the next, so it is
    // cleared both before and after.
    MusicMenuTest() : GameTest(VT_TEST_DATA_DIR "/content") { MusicMenu::AudioBegin = false; }
    ~MusicMenuTest() override { MusicMenu::AudioBegin = false; }
    // The step runs the new component's first frame. If music is already playing, the new object
    // is removed, so the returned pointer may be used only when the object is known to stay.
    vt::AudioSource* addMusic(const std::string& name) {
        vt::GameObject* object = makeObject(name);
        auto* music = object->AddComponent<vt::AudioSource>();
        music->playOnAwake = false;
        music->loop = true;
        music->clip = vt::Asset<vt::AudioClip>(vt::AudioClip::Create("menu", 4));
        object->AddComponent<MusicMenu>();
        step();
        return music;
    }
};

TEST_F(MusicMenuTest, StopsInTheGameplaySceneStartsAgainInAMenuAndNeverPlaysTwice) {
    vt::AudioSource* music = addMusic("MenuMusic");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(MusicMenu::AudioBegin);

    auto* menu = music->gameObject().GetComponent<MusicMenu>();
    // The scene change is passed in by hand, without loading a scene, so the same component sees
    // both the gameplay scene and the return to a menu.
    menu->OnSceneChanged(vt::Scene{2, 3, "GamePlay", ""});
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(MusicMenu::AudioBegin);
    menu->OnSceneChanged(vt::Scene{3, 1, "MainMenu", ""});
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(MusicMenu::AudioBegin);

    addMusic("SecondMenuMusic");
    EXPECT_EQ(world().findByPath("/SecondMenuMusic"), nullptr)
        << "the copy in a later menu scene removes itself";
}

} // namespace
} // namespace vantorra::test
