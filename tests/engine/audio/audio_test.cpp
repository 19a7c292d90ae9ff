/*
 * Builds small sound files byte by byte, then checks how clips decode, how sources play them over
 * time, and how mixers and the listener change what is heard. Outcomes are read from the sources
 * and from the voice list of the null backend, so no sound device is needed. Each step() advances
 * a thirtieth of a second at normal time scale, which turns clip lengths into exact frame counts.
 * Clips and mixers that a scene document names have to be registered, or be present in the content
 * folder, before they are looked up.
 */
#include "tests/support/engine_fixture.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_file.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/resources.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

namespace vt::test {
namespace {

// Low byte first, as RIFF files store numbers: 0x1234 becomes 34 12.
void Put16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
// Takes an unsigned value so that the shifts bring in zeros. 24036 (0x5DE4) is written as E4 5D 00
// 00.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 16-bit mono PCM wav file of `frames` samples at `rate`.
std::string WavBytes(int frames, int rate) {
    std::string d = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data header make 36, plus two bytes per sample.
    Put32(d, 36 + frames * 2);
    d += "WAVEfmt ";
    Put32(d, 16);
    Put16(d, 1);
    Put16(d, 1);
    Put32(d, static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two-byte samples makes each frame 2 bytes, the block size
    // written next. The three values have to agree with each other.
    Put32(d, static_cast<std::uint32_t>(rate * 2));
    Put16(d, 2);
    Put16(d, 16);
    d += "data";
    Put32(d, static_cast<std::uint32_t>(frames * 2));
    d.append(static_cast<std::size_t>(frames) * 2, '\0');
    return d;
}

// Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, mono), after a tag and an encoder
// information frame that hold no sound.
std::string Mp3Bytes(int frames) {
    // 144 * 128000 / 44100 is 417.96, cut to 417 because the header leaves the padding bit clear.
    // Another length would put the next frame's header where a decoder does not expect it.
    std::string frame(417, '\0');
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x90);
    frame[3] = static_cast<char>(0xC0);
    std::string info = frame;
    // The marker sits after the 4 header bytes and the 17 bytes of side information that a mono
    // MPEG-1 frame has.
    info.replace(4 + 17, 4, "Info");
    // The explicit length of 10 keeps the zero bytes; without it the string would end after
    // "ID3\x03". The tag declares an empty body, so the frames follow at once.
    std::string d = std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10) + info;
    for (int i = 0; i < frames; ++i)
        d += frame;
    return d;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class AudioTest : public EngineTest {
protected:
    NullAudioBackend& device() { return *AudioSystem::Current()->nullBackend(); }
    // Playing on awake is turned off so that a test decides the frame on which playback starts.
    AudioSource* source(const char* name) {
        auto* s = makeObject(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    // Registering the clip lets a scene document find it by name as well.
    std::shared_ptr<AudioClip> clip(const char* name, double seconds) {
        auto c = AudioClip::Create(name, seconds);
        AudioClip::Register(c);
        return c;
    }
};

TEST_F(AudioTest, ClipsFromFilesKnowTheirTrueLength) {
    WriteFile(data_.file("beep.wav"), WavBytes(12000, 8000));
    WriteFile(data_.file("song.mp3"), Mp3Bytes(38));
    struct Case {
        std::string path;
        const char* format;
        double seconds;
        double tolerance;
    };
    // 12000 samples at 8000 Hz last 1.5 s. The mp3 has 38 sounding frames of 1152 samples, about
    // 0.9927 s; counting the information frame too would give 1.0188 s and fail the tight
    // tolerance.
    const Case cases[] = {
        {data_.file("beep.wav"), "wav", 1.5, 1e-9},
        {data_.file("song.mp3"), "mp3", 38 * 1152 / 44100.0, 1e-9},
        {VT_TEST_DATA_DIR "/audio/tone.ogg", "ogg", 0.75, 1e-3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        std::string error;
        auto c = AudioClip::Load(k.path, error);
        ASSERT_TRUE(c) << error;
        EXPECT_EQ(c->format(), k.format);
        EXPECT_NEAR(c->lengthSeconds(), k.seconds, k.tolerance);
    }
    std::string error;
    // A clip loaded from a URL is named after its file, without folder or extension.
    auto song = AudioClip::LoadFromUrl("file://" + data_.file("song.mp3"), error);
    ASSERT_TRUE(song) << error;
    EXPECT_EQ(song->name(), "song");
}

TEST_F(AudioTest, MissingOrUndecodableFilesGiveAClearErrorAndNoClip) {
    WriteFile(data_.file("empty.wav"), "");
    WriteFile(data_.file("notes.ogg"), "these are not sounds");
    // Twenty bytes end just after the format chunk's size, so the header starts correctly but
    // describes no sound.
    WriteFile(data_.file("cut.wav"), WavBytes(100, 8000).substr(0, 20));
    // The byte 0x55 alternates clear and set bits, so no run of it can form the eleven set bits
    // that start an mp3 frame.
    WriteFile(data_.file("noise.mp3"), std::string(3000, '\x55'));
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {data_.file("missing.wav"), "cannot be read"}, {data_.file("empty.wav"), "empty"},
        {data_.file("notes.ogg"), "decode"},           {data_.file("cut.wav"), "decode"},
        {data_.file("noise.mp3"), "decode"},
    };
    for (const Case& k : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::Load(k.path, error), nullptr) << k.path;
        EXPECT_THAT(error, ::testing::HasSubstr(k.path));
        EXPECT_THAT(error, ::testing::HasSubstr(k.reason));
    }
    std::string error;
    EXPECT_EQ(AudioClip::LoadFromUrl("https://example.invalid/a.mp3", error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("local"));

    // A scene field naming a sound that does not exist is reported with the object and field.
    Json doc = Json::parse(R"({"buildIndex": 30, "name": "S", "objects": [
        {"name": "Radio", "components": [{"type": "AudioSource", "clip": "no_such_song"}]}]})");
    engine().scenes().loadDocument(doc, "radio.json");
    EXPECT_TRUE(log().contains(LogLevel::Error, "no sound named 'no_such_song'"));
    EXPECT_TRUE(log().contains("Radio"));
    auto* radio = World::Current()->findByPath("Radio")->GetComponent<AudioSource>();
    radio->Play();
    step();
    EXPECT_FALSE(radio->isPlaying());
}

TEST_F(AudioTest, ASourceStopsAfterItsClipsLengthInGameTime) {
    clip("horn", 1.0);
    Json doc = Json::parse(R"({"buildIndex": 31, "name": "S", "objects": [
        {"name": "Bus", "components": [{"type": "AudioSource", "clip": "horn", "playOnAwake": true}]}]})");
    ASSERT_TRUE(engine().scenes().loadDocument(doc, "bus.json"));
    auto* horn = World::Current()->findByPath("Bus")->GetComponent<AudioSource>();
    EXPECT_TRUE(horn->isPlaying());
    // One second is 30 frames, so 29 leave the clip a single frame short of its end.
    step(29);
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_EQ(device().voices().size(), 1u);
    step(1);
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_TRUE(device().voices().empty());

    // At half speed the same clip lasts two seconds of real time.
    Time::setTimeScale(0.5f);
    horn->Play();
    // Each frame now advances 1/60 s of game time, so the one-second clip needs 60 frames.
    step(59);
    EXPECT_TRUE(horn->isPlaying());
    step(1);
    EXPECT_FALSE(horn->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndEachEndsOnItsOwn) {
    auto* s = source("Sounds");
    s->PlayOneShot(clip("short", 0.5), 0.5f);
    // The long sound starts 6 frames after the short one. The short one ends after 6 + 1 + 8 = 15
    // frames, the long one after a further 21, which is 30 from its own start.
    step(6);
    s->PlayOneShot(clip("long", 1.0));
    step(1);
    EXPECT_EQ(device().voices().size(), 2u);
    EXPECT_FLOAT_EQ(device().voices()[0].gain, 0.5f);
    step(8); // the short one ends at 15 frames
    EXPECT_EQ(s->oneShotCount(), 1);
    EXPECT_TRUE(s->isPlaying());
    step(21);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device().voices().empty());
}

TEST_F(AudioTest, TheListenersPauseHaltsPlaybackExceptForSourcesThatIgnoreIt) {
    auto* music = source("Music");
    music->clip = clip("music", 1.0);
    auto* click = source("Click");
    click->clip = clip("click", 1.0);
    click->ignoreListenerPause = true;
    music->Play();
    click->Play();
    step(10);
    AudioListener::setPause(true);
    // Sixty frames outlast the click's clip, so it finishes during the pause while the music stays
    // at 10 frames. The one voice left is therefore the music's.
    step(60);
    EXPECT_NEAR(music->timeAsDouble(), 10 / 30.0, 1e-9);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(click->isPlaying());
    ASSERT_EQ(device().voices().size(), 1u);
    EXPECT_TRUE(device().voices()[0].paused);

    AudioListener::setPause(false);
    // 10 frames before the pause and 19 after it make 29; the next step completes the 30.
    step(19);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(device().voices()[0].paused);
    step(1);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, MixerDecibelsAndTheListenerVolumeScaleWhatIsHeard) {
    auto mixer = std::make_shared<AudioMixer>("Menu");
    mixer->AddGroup("Music", "Master");
    mixer->Expose("MusicVol", "Music");
    AudioMixer::Register(mixer);
    Json doc = Json::parse(R"({"buildIndex": 32, "name": "S", "objects": [
        {"name": "Bg", "components": [{"type": "AudioSource", "clip": "theme", "loop": true,
          "mixer": "Menu", "mixerGroup": "Music", "volume": 0.8}]}]})");
    clip("theme", 3.0);
    ASSERT_TRUE(engine().scenes().loadDocument(doc, "menu.json"));
    auto* bg = World::Current()->findByPath("Bg")->GetComponent<AudioSource>();

    // 20 * log10(0.5) is about -6.02 dB, which the mixer turns back into a gain of 0.5.
    EXPECT_TRUE(mixer->SetFloat("MusicVol", 20 * std::log10(0.5f)));
    EXPECT_FALSE(mixer->SetFloat("Nothing", 0));
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("MusicVol", db));
    EXPECT_NEAR(db, -6.0206f, 1e-3);
    AudioListener::setVolume(0.5f);
    step();
    // Source volume, group gain and listener volume multiply: 0.8 * 0.5 * 0.5 = 0.2, the gain that
    // the voice receives too.
    EXPECT_NEAR(bg->effectiveVolume(), 0.8f * 0.5f * 0.5f, 1e-5);
    EXPECT_NEAR(device().voices()[0].gain, 0.2f, 1e-5);

    mixer->SetFloat("MusicVol", -INFINITY); // a slider at 0
    step();
    EXPECT_EQ(device().voices()[0].gain, 0);
    // 200 frames are about 6.7 s, more than two passes of the 3 s clip, and a gain of zero does
    // not end playback.
    step(200);
    EXPECT_TRUE(bg->isPlaying()); // loops
}

TEST_F(AudioTest, MixersAndSoundsComeFromContentByName) {
    std::filesystem::create_directories(data_.file("content/mixers"));
    std::filesystem::create_directories(data_.file("content/sounds"));
    WriteFile(
        data_.file("content/mixers/Sounds.json"),
        R"({"groups": [{"name": "Effects", "parent": "Master", "volume": -6}], "exposed": {"SoundsVol": "Master"}})");
    WriteFile(data_.file("content/sounds/door.wav"), WavBytes(4000, 8000));
    Resources::SetContentRoot(data_.file("content"));
    std::string error;
    auto mixer = AudioMixer::FindAsset("Sounds", error);
    ASSERT_TRUE(mixer) << error;
    EXPECT_NEAR(mixer->GroupGain("Effects"), AudioMixer::DecibelsToLinear(-6), 1e-6);
    // The exposed name drives Master, the parent of Effects, so this also shows that gains pass
    // down. The result must be exactly 0, although -86 dB in total would convert to about 0.00005.
    mixer->SetFloat("SoundsVol", -80);
    EXPECT_EQ(mixer->GroupGain("Effects"), 0);
    auto door = AudioClip::FindAsset("door", error);
    ASSERT_TRUE(door) << error;
    EXPECT_EQ(door->name(), "door");
    EXPECT_DOUBLE_EQ(door->lengthSeconds(), 0.5);
}

} // namespace
} // namespace vt::test
