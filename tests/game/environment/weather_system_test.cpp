/*
 * Runs the weather system on objects built by hand and checks which variant a level gets, what low
 * quality leaves out, when the sound plays and how the falling effect follows the bus. weather()
 * sets the shared level and quality first, activates the system last and runs one frame, so tests
 * read a settled state. Loops that build several systems destroy each one and run a frame before
 * the next. Results are read from engine state such as the render settings, the audio source and
 * the particle emission.
 */
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/render_settings.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/environment/quality_setting_script.h"
#include "game/environment/weather_system.h"
#include "game/gameplay/game_manager_u.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace vantorra::test {
namespace {

// A weather system with eight variants: 0 to 6 clear except 3 (rain) and 5 (snow), 7 clear; a
// light per variant, falling rain and snow and the weather sound.
class WeatherSystemTest : public GameTest {
protected:
    WeatherSystemTest() : GameTest(VT_TEST_DATA_DIR "/content") {}

    // Each call builds a new root and points sound_ at its audio source, so sound_ is valid only
    // as long as the latest root.
    WeatherSystem& weather(int level, int quality) {
        GameManager::Instance().CurrentLevel = level;
        // The quality script is made only when none exists. Later calls write QualityLevel
        // straight to the field, which changes the level without restarting the script.
        if (!QualitySettingScript::instance) {
            vt::GameObject* q = makeObject("Quality");
            q->SetActive(false);
            q->AddComponent<QualitySettingScript>()->testmode = true;
            q->SetActive(true);
        }
        QualitySettingScript::instance->QualityLevel = quality;

        vt::GameObject* root = makeObject("Weather");
        root->SetActive(false);
        auto* w = root->AddComponent<WeatherSystem>();
        sound_ = root->AddComponent<vt::AudioSource>();
        sound_->playOnAwake = false;
        for (int i = 0; i < 8; ++i) {
            vt::GameObject* light = makeObject("Light" + std::to_string(i), root);
            // Lights start switched off, as do rain and snow below, so an active one must have
            // been switched on by the system.
            light->SetActive(false);
            w->AllLights.emplace_back(light);
            Skyboxx sky;
            sky.selectCondition = i == 3   ? weather_condition::rain
                                  : i == 5 ? weather_condition::snow
                                           : weather_condition::Non;
            sky.night = i == 6;
            // Red is a tenth of the index, so the ambient colour tells which variant was applied:
            // level 4 is variant 3 and gives 0.3.
            sky.ambientLight = {0.1f * static_cast<float>(i), 0, 0, 1};
            w->AllSkyboxs.push_back(sky);
            w->Luttexture.push_back({});
        }
        for (const char* name : {"Rain", "Snow"}) {
            vt::GameObject* fall = makeObject(name, root);
            fall->SetActive(false);
            fall->AddComponent<vt::ParticleSystem>();
            (std::string(name) == "Rain" ? w->rain : w->snow) = fall;
        }
        w->rainSoundSource = sound_;
        w->rainSoundClip = vt::AudioClip::Create("rain", 8);
        root->SetActive(true);
        step();
        return *w;
    }

    vt::AudioSource* sound_ = nullptr;
};

TEST_F(WeatherSystemTest, LevelsOneToSevenShowTheVariantsInOrderAndLaterLevelsAnyOfThem) {
    for (int level = 1; level <= 7; ++level) {
        WeatherSystem& w = weather(level, 3);
        EXPECT_EQ(w.TimeIndex, level - 1) << "level " << level;
        EXPECT_EQ(w.ActiveLight, w.AllLights[static_cast<std::size_t>(level - 1)].get());
        EXPECT_TRUE(w.ActiveLight->activeSelf()) << "its light shines at quality 3";
        EXPECT_FLOAT_EQ(vt::RenderSettings::ambientLight().r, 0.1f * static_cast<float>(level - 1));
        EXPECT_EQ(vt::RenderSettings::windowLights() > 0, level == 7) << "windows lit at night only";
        vt::GameObject::Destroy(&w.gameObject());
        // One frame passes after Destroy so that the old system is gone before the next one is
        // built.
        step();
    }
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the forty draws from this generator repeatable, so the checks on the
        // set below do not pass or fail by luck.
        vt::Random::Seed(seed);
        WeatherSystem& w = weather(8, 3);
        seen.insert(w.TimeIndex);
        vt::GameObject::Destroy(&w.gameObject());
        step();
    }
    EXPECT_GT(seen.size(), 4u) << "level 8 draws from all variants";
    EXPECT_TRUE(seen.count(7)) << "the last variant too";
}

TEST_F(WeatherSystemTest, LowQualityDropsTheFallingWeatherButKeepsItsSound) {
    struct Case {
        int level, quality;
        bool falling;
    };
    // Level 4 is variant 3, rain, and level 6 is variant 5, snow. Each is tried on both sides of
    // its limit: rain falls from quality 1, snow only from quality 2.
    for (const Case c : {Case{4, 0, false}, Case{4, 1, true}, Case{6, 1, false}, Case{6, 2, true}}) {
        WeatherSystem& w = weather(c.level, c.quality);
        const char* what = c.level == 4 ? "rain" : "snow";
        EXPECT_EQ(w.CurrentWeather->activeSelf(), c.falling) << what << " at quality " << c.quality;
        EXPECT_FALSE(sound_->isPlaying()) << "the sound waits 2 s";
        runFor(2.1);
        EXPECT_TRUE(sound_->isPlaying()) << what << " is heard at quality " << c.quality;
        EXPECT_TRUE(sound_->loop);
        EXPECT_EQ(w.ActiveLight->activeSelf(), c.quality >= 2) << "the sun needs quality 2";
        vt::GameObject::Destroy(&w.gameObject());
        step();
    }
}

TEST_F(WeatherSystemTest, TheWeatherSoundFallsSilentWithinOneFollowStepOfTheLevelsEnd) {
    WeatherSystem& w = weather(4, 3);
    runFor(2.1);
    // The volume is changed while the sound is already playing, which shows that it is followed
    // and not just read once at the start.
    SaveData::Instance->GameSounds = 0.7f;
    step();
    EXPECT_FLOAT_EQ(sound_->volume, 0.7f) << "the effects volume";
    GameManager::Instance().isLevelFinished = true;
    step(); // a frame is longer than the follow step of 0.02 s
    EXPECT_FLOAT_EQ(sound_->volume, 0.0f);
    (void)w;
}

TEST_F(WeatherSystemTest, ARoofStopsNewDropsAndTheFallFollowsTheBusFromAbove) {
    WeatherSystem& w = weather(4, 3);
    auto* rain = w.rain->GetComponent<vt::ParticleSystem>();
    // The signal carries false to stop emission and true to resume it. The object stays active
    // throughout, because switching it off would also remove the drops already falling.
    GameManagerU::BridgeCheck.emit(false);
    EXPECT_FALSE(rain->emission.enabled);
    EXPECT_TRUE(w.rain->activeSelf()) << "drops in the air finish their fall";
    GameManagerU::BridgeCheck.emit(true);
    EXPECT_TRUE(rain->emission.enabled);

    vt::GameObject* bus = makeObject("Bus");
    bus->transform().setPosition({30, 2, -40});
    w.TransformToFollow = bus;
    GameManager::Instance().rainPosition = 5;
    step();
    // Height is the bus's 2 plus 15, z is -40 plus the rainPosition of 5, and x is the bus's own.
    EXPECT_EQ(w.rain->transform().position(), glm::vec3(30, 17, -35));
}

TEST_F(WeatherSystemTest, DisablingPutsTheNeutralLookBack) {
    // Level 7 selects variant 6, the only night one, so there are lit windows for the disabling to
    // reset.
    WeatherSystem& w = weather(7, 3);
    ASSERT_GT(vt::RenderSettings::windowLights(), 0);
    w.gameObject().SetActive(false);
    EXPECT_EQ(vt::RenderSettings::windowLights(), 0);
    GameManagerU::BridgeCheck.emit(false); // unsubscribed: nothing to switch
}

} // namespace
} // namespace vantorra::test
