/*
 * Runs the weather, roof check, scenery and see-through image components in small scenes built by
 * hand, and checks what they do to objects, sounds and materials over simulated time. Most objects
 * are built inactive, filled in and only then activated, because the components must find their
 * fields set when they start. Time passes only through step() and runFor(), and the run lengths
 * are chosen to fall just before or after a component's own interval. GameManager, SaveData and
 * the BridgeCheck event are shared state through which the tests steer the weather.
 */
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/environment/check_condition_for_rain.h"
#include "game/environment/environment_switch.h"
#include "game/environment/quality_setting_script.h"
#include "game/environment/rain_setting.h"
#include "game/environment/tranparency_controll.h"
#include "game/gameplay/game_manager_u.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

class EnvironmentComponentsTest : public GameTest {
protected:
    EnvironmentComponentsTest() : GameTest(VT_TEST_DATA_DIR "/content") {}

    // A fixed weather with falling rain (0) and snow (1) and the weather sound.
    RainSetting& fixedWeather(int index) {
        vt::GameObject* root = makeObject("FixedWeather");
        root->SetActive(false);
        auto* setting = root->AddComponent<RainSetting>();
        for (const char* name : {"Rain", "Snow"}) {
            vt::GameObject* fall = makeObject(name, root);
            // Both falls start hidden, so one that shows later was switched on by RainSetting.
            fall->SetActive(false);
            fall->AddComponent<vt::ParticleSystem>();
            setting->weatherType.emplace_back(fall);
        }
        sound_ = root->AddComponent<vt::AudioSource>();
        // Without this the source could start by itself, and a playing sound would prove nothing
        // about RainSetting.
        sound_->playOnAwake = false;
        setting->rainSoundSource = sound_;
        setting->rainSoundClip = vt::AudioClip::Create("rain", 8);
        setting->WeatherIndex = index;
        root->SetActive(true);
        step();
        return *setting;
    }

    // testmode is set before activation. The level is written afterwards through instance, which
    // must point to the new component by then.
    void quality(int level) {
        vt::GameObject* q = makeObject("Quality");
        q->SetActive(false);
        q->AddComponent<QualitySettingScript>()->testmode = true;
        q->SetActive(true);
        QualitySettingScript::instance->QualityLevel = level;
    }

    vt::AudioSource* sound_ = nullptr;
};

TEST_F(EnvironmentComponentsTest, FixedWeatherStartsTwoSecondsInFollowsTheBusAndFallsSilentAtTheEnd) {
    RainSetting& w = fixedWeather(1);
    vt::GameObject* snow = w.weatherType[1].get();
    EXPECT_EQ(w.CurrectWeather, snow);
    // The runs of 1.9 and 0.2 seconds fall on either side of the two-second delay.
    runFor(1.9);
    EXPECT_FALSE(snow->activeSelf());
    EXPECT_FALSE(sound_->isPlaying());
    runFor(0.2);
    EXPECT_TRUE(snow->activeSelf());
    EXPECT_FALSE(w.weatherType[0]->activeSelf()) << "only the chosen weather";
    EXPECT_TRUE(sound_->isPlaying());
    EXPECT_TRUE(sound_->loop);

    vt::GameObject* bus = makeObject("Bus");
    bus->transform().setPosition({30, 2, -40});
    w.TransformToFollow = bus;
    GameManager::Instance().rainPosition = 5;
    SaveData::Instance->GameSounds = 0.6f;
    runFor(0.2); // longer than a follow step of 0.1 s
    // The bus is at (30, 2, -40). The snow keeps its x, hangs 15 above it at 17, and is moved
    // along z by rainPosition: -40 + 5 = -35.
    EXPECT_EQ(snow->transform().position(), glm::vec3(30, 17, -35));
    EXPECT_FLOAT_EQ(sound_->volume, 0.6f);
    // The sound setting is still 0.6, so the silence comes from the finished level alone.
    GameManager::Instance().isLevelFinished = true;
    runFor(0.15);
    EXPECT_FLOAT_EQ(sound_->volume, 0.0f);

    auto* flakes = snow->GetComponent<vt::ParticleSystem>();
    // The event turns off only the emission. Hiding the object would make the flakes already
    // falling vanish at once.
    GameManagerU::BridgeCheck.emit(false);
    EXPECT_FALSE(flakes->emission.enabled);
    EXPECT_TRUE(snow->activeSelf()) << "flakes in the air finish their fall";
    GameManagerU::BridgeCheck.emit(true);
    EXPECT_TRUE(flakes->emission.enabled);
}

TEST_F(EnvironmentComponentsTest, AFixedWeatherIndexOutsideTheListIsReportedAndOnlyTheSoundRuns) {
    // The list has entries 0 and 1, so 2 is the first index past its end.
    RainSetting& w = fixedWeather(2);
    EXPECT_EQ(w.CurrectWeather, nullptr);
    EXPECT_TRUE(log().contains("RainSetting on FixedWeather: field weatherType has no entry 2"));
    runFor(2.2);
    EXPECT_FALSE(w.weatherType[0]->activeSelf());
    EXPECT_FALSE(w.weatherType[1]->activeSelf());
    GameManagerU::BridgeCheck.emit(false); // nothing to switch, nothing breaks
}

TEST_F(EnvironmentComponentsTest, RainStopsUnderARoofButNotUnderAZoneOrItsOwnVehicle) {
    // A bus body with its roof-top drops 0.3 m above it.
    vt::GameObject* bus = makeObject("Bus");
    bus->AddComponent<vt::BoxCollider>()->setSize({2.6f, 3, 12});
    vt::GameObject* roofTop = makeObject("RoofDrops", bus);
    roofTop->transform().setLocalPosition({0, 1.8f, 0});
    auto* drops = roofTop->AddComponent<vt::ParticleSystem>();
    auto* check = roofTop->AddComponent<CheckConditionForRain>();
    // The check looks up 20 m from the drops at height 1.8, so it reaches about 21.8.
    check->length = 20;
    check->partical.emplace_back(drops);

    vt::GameObject* zone = makeObject("FareZone");
    // The zone spans heights 5 to 7, well within reach, so it is ignored for being a trigger and
    // not for its distance.
    zone->transform().setPosition({0, 6, 0});
    auto* trigger = zone->AddComponent<vt::BoxCollider>();
    trigger->setIsTrigger(true);
    trigger->setSize({10, 2, 10});
    runFor(1.5);
    EXPECT_TRUE(drops->emission.enabled) << "open sky above a trigger zone and its own body";

    vt::GameObject* bridge = makeObject("Bridge");
    // The underside is at 11.5, which is 9.7 above the drops and within reach. Moved to 40 it is
    // 37.7 above them, too far to count as a roof.
    bridge->transform().setPosition({0, 12, 0});
    bridge->AddComponent<vt::BoxCollider>()->setSize({20, 1, 10});
    runFor(1.1); // the next look, a second later
    EXPECT_FALSE(drops->emission.enabled);

    bridge->transform().setPosition({0, 40, 0}); // out of reach
    runFor(1.1);
    EXPECT_TRUE(drops->emission.enabled);
}

TEST_F(EnvironmentComponentsTest, TheSnowAndForestDressingsShowTheirOwnObjectsAndRoadLooks) {
    struct Case {
        EnvironmentKind kind;
        bool snowShown, forestShown;
        vt::Color road;
    };
    for (const Case& c : {Case{EnvironmentKind::Snow, true, false, EnvironmentSwitch::kSnowRoad},
                          Case{EnvironmentKind::Forest, false, true, EnvironmentSwitch::kForestRoad}}) {
        std::vector<std::string> errors;
        // The materials are defined under names because the dressing refers to its road and sides
        // by name; the pointers kept here show what it changed.
        auto road = vt::Material::Define("TestRoad", {{"color", "#FF0000"}}, errors);
        auto sides = vt::Material::Define("TestSides", {{"color", "#00FF00"}}, errors);
        auto snowSky = std::make_shared<vt::Material>("SnowSky", "Skybox");
        auto forestSky = std::make_shared<vt::Material>("ForestSky", "Skybox");
        vt::GameObject* root = makeObject("Dressing");
        root->SetActive(false);
        auto* dressing = root->AddComponent<EnvironmentSwitch>();
        dressing->EnvirementName = c.kind;
        dressing->Road = "TestRoad";
        dressing->RoadSides = "TestSides";
        dressing->SnowSkyBox = snowSky;
        dressing->ForestSkyBox = forestSky;
        // Only the snow texture is set. The forest case thus also covers a missing side texture,
        // which must leave the sides without one.
        dressing->SnowTexture = std::make_shared<vt::Texture>("SnowField");
        auto* fall = makeObject("SnowFall", root);
        auto* snowy = makeObject("SnowElements", root);
        auto* forest = makeObject("ForestElements", root);
        dressing->SnowFall = fall;
        dressing->SnowEnvirementEelemets = snowy;
        dressing->ForestEnvirementElements = forest;
        root->SetActive(true);
        step(2);
        EXPECT_EQ(fall->activeSelf(), c.snowShown);
        EXPECT_EQ(snowy->activeSelf(), c.snowShown);
        EXPECT_EQ(forest->activeSelf(), c.forestShown);
        EXPECT_EQ(road->color(), c.road);
        EXPECT_EQ(sides->color(), vt::Color(0, 1, 0, 1)) << "the roadsides change only their texture";
        EXPECT_EQ(sides->mainTexture().get() != nullptr, c.snowShown)
            << "no forest side texture is set: the sides keep theirs";
        EXPECT_EQ(vt::RenderSettings::skybox().get(), c.snowShown ? snowSky.get() : forestSky.get())
            << "each kind its own sky";
        // Removed, with a step to follow, before the next case builds a dressing with the same
        // object names.
        vt::GameObject::Destroy(root);
        step();
    }
}

TEST_F(EnvironmentComponentsTest, SeeThroughImagesTurnPlainAtTheLowestQualityOnly) {
    for (int level : {0, 1}) {
        // The quality is set before the panel is activated, so the level is already there when
        // TranparencyControll starts.
        quality(level);
        vt::GameObject* panel = makeObject("Panel");
        panel->SetActive(false);
        auto* image = panel->AddComponent<vt::Image>();
        image->color = {0, 0, 0, 0.4f};
        auto* plain = panel->AddComponent<TranparencyControll>();
        plain->normal = {0.1f, 0.1f, 0.1f, 1};
        plain->Img.emplace_back(image);
        panel->SetActive(true);
        step();
        // At level 0 the image takes the opaque normal colour; at level 1 it keeps its own alpha
        // of 0.4.
        EXPECT_EQ(image->color, level == 0 ? plain->normal : vt::Color(0, 0, 0, 0.4f)) << "quality " << level;
        vt::GameObject::Destroy(panel);
        // The quality object has to go as well, so that the next round's quality() sets up its own
        // instance.
        vt::GameObject::Destroy(&QualitySettingScript::instance->gameObject());
        step();
    }
}

} // namespace
} // namespace vantorra::test
