/*
 * Picks one variant of the scene's look and applies it to the renderer, the lights, the bus and
 * the ground colours. Start runs the chain: find the bus, choose the variant, then set light, sky,
 * grading, night lamps and weather, dropping the costlier parts at low quality levels. LateUpdate
 * then keeps the weather over the bus and its sound at the right volume, and the BridgeCheck
 * signal switches emission. OnDisable puts the shared render settings and materials back to
 * neutral.
 */
#include "game/environment/weather_system.h"

#include "game/environment/weather_follow.h"

#include "engine/anim/particle_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/environment/quality_setting_script.h"
#include "game/gameplay/game_manager_u.h"
#include <algorithm>

namespace vantorra {

namespace {
const vt::Color kNeutralTint{0.5f, 0.5f, 0.5f, 1};

int Quality() {
    // Without a chooser the scene gets the top level's effects.
    return QualitySettingScript::instance ? QualitySettingScript::instance->QualityLevel : 3;
}

void AddLamp(vt::GameObject& bus, const char* name, const glm::vec3& at, const vt::Color& colour,
             float intensity, float range) {
    // Created as a child of the bus, so the position is in the bus's own space and the lamp moves
    // with it.
    vt::GameObject* lamp = vt::World::Current()->createObject(name, &bus);
    lamp->transform().setLocalPosition(at);
    auto* light = lamp->AddComponent<vt::Light>();
    light->type = vt::LightType::Point;
    light->color = colour;
    light->intensity = intensity;
    light->range = range;
}

// The level number within the mode the scene plays (the session's CurrentLevel counts city levels).
int LevelOfScene() {
    if (GameManagerU::instance) {
        const int level = GameManagerU::instance->setup().levelNumber();
        if (level > 0) return level;
    }
    return Session().CurrentLevel;
}
} // namespace

void Skyboxx::Fields(vt::FieldVisitor& f) {
    f("skybox", skybox);
    f("skycolour", skycolour);
    f("selectCondition", selectCondition);
    f("ambientLight", ambientLight);
    f("exposure", exposure);
    f("fogColor", fogColor);
    f("fogDensity", fogDensity);
    f("night", night);
}

void LutTexture::Fields(vt::FieldVisitor& f) {
    f("Luttexture", Luttexture);
    f("blendValue", blendValue);
    f("gain", gain);
    f("saturation", saturation);
    f("contrast", contrast);
    f("warmth", warmth);
}

WeatherSystem* WeatherSystem::instance = nullptr;

void WeatherSystem::Fields(vt::FieldVisitor& f) {
    f("Luttexture", Luttexture);
    f("AllLights", AllLights);
    f("AllSkyboxs", AllSkyboxs);
    f("rain", rain);
    f("snow", snow);
    f("NightLights", NightLights);
    f("rainSoundSource", rainSoundSource);
    f("rainSoundClip", rainSoundClip);
    f("snowSoundClip", snowSoundClip);
    f("ChangeTexture", ChangeTexture);
    f("Materiall", Materiall);
    f("NormalColour", NormalColour);
    f("SnowColour", SnowColour);
    f("WetColour", WetColour);
    f("sequence", sequence);
    f("testMode", testMode);
    f("TimeIndex", TimeIndex);
    f("FireRate", FireRate);
}

void WeatherSystem::Awake() {
    instance = this;
}

void WeatherSystem::OnDestroy() {
    // A newer instance may already have taken the pointer in its Awake; destroying the old one
    // must not clear it.
    if (instance == this) instance = nullptr;
}

void WeatherSystem::OnEnable() {
    roof_ = GameManagerU::BridgeCheck.connect([this](bool openSky) { Control(openSky); });
}

void WeatherSystem::OnDisable() {
    roof_.disconnect();
    if (ActiveSkybox && ActiveSkybox->skybox) {
        // applySky wrote the tint and exposure into the material asset itself, so they would stay
        // on it after this component is gone.
        ActiveSkybox->skybox->SetColor("_Tint", kNeutralTint);
        ActiveSkybox->skybox->SetFloat("_Exposure", 1);
    }
    // Window lights and grading are global to the renderer and would carry over into whatever is
    // drawn next.
    vt::RenderSettings::setWindowLights(0);
    vt::RenderSettings::setGrading({});
    if (ChangeTexture) swapTextures(Ground::Dry);
}

void WeatherSystem::SetWeatherCondition() {
    const int variants = static_cast<int>(AllSkyboxs.size());
    if (variants == 0) {
        vt::Log::Warning("WeatherSystem on " + gameObject().name() + ": field AllSkyboxs is empty");
        return;
    }
    if (!testMode) {
        // The random pick comes first and stands unless the sequence replaces it: with sequence
        // on, level 3 takes index 2, while level 8 keeps the random one. In test mode the index
        // from the field is used instead.
        TimeIndex = vt::Random::Range(0, variants);
        const int level = LevelOfScene();
        if (sequence && level >= 1 && level <= 7) TimeIndex = level - 1;
    }
    // Covers short lists and odd test values: level 7 asks for index 6, but with five variants it
    // gets 4.
    TimeIndex = std::clamp(TimeIndex, 0, variants - 1);
    const auto i = static_cast<std::size_t>(TimeIndex);
    // Points into the vector, so AllSkyboxs must not be resized or reassigned while the variant is
    // in use.
    ActiveSkybox = &AllSkyboxs[i];
    // The side lists may be shorter than AllSkyboxs; a variant beyond their end has no light or
    // keeps the previous grading values.
    ActiveLight = i < AllLights.size() ? AllLights[i].get() : nullptr;
    if (i < Luttexture.size()) {
        ActiveLutTexture = Luttexture[i].Luttexture;
        blendamount = Luttexture[i].blendValue;
    }
}

void WeatherSystem::Start() {
    // The bus comes first because the headlights and the windscreen weather below are attached
    // through it.
    TransformToFollow = weather::PlayerBus();
    SetWeatherCondition();
    // Still null when there are no variants; the scene then keeps its own look.
    if (!ActiveSkybox) return;
    const int quality = Quality();
    for (const auto& light : AllLights)
        if (light) light->SetActive(false);
    // Every listed light has just been switched off, so below level 2 none of them is lit and the
    // ambient light set in applySky has to do.
    if (ActiveLight && quality >= 2) ActiveLight->SetActive(true);
    applySky(*ActiveSkybox);
    applyGrading(quality);
    lightUpNight(ActiveSkybox->night);
    startWeather(ActiveSkybox->selectCondition, quality);
}

void WeatherSystem::applySky(const Skyboxx& look) {
    if (look.skybox) {
        vt::RenderSettings::setSkybox(look.skybox);
        look.skybox->SetColor("_Tint", look.skycolour);
        look.skybox->SetFloat("_Exposure", look.exposure);
    }
    vt::RenderSettings::setAmbientLight(look.ambientLight);
    // A density of 0 turns fog off altogether.
    vt::RenderSettings::setFog(look.fogDensity > 0);
    vt::RenderSettings::setFogColor(look.fogColor);
    vt::RenderSettings::setFogDensity(look.fogDensity);
}

void WeatherSystem::applyGrading(int quality) {
    // Grading is a top-quality effect, like the cameras' colour-grading pass it stands for.
    const auto i = static_cast<std::size_t>(TimeIndex);
    // Applied from level 2 up. SetWeatherCondition has already clamped TimeIndex to zero or more,
    // so the cast cannot wrap.
    if (quality <= 1 || i >= Luttexture.size()) return;
    const LutTexture& grade = Luttexture[i];
    // The grade is passed as numbers, with the blend limited to 0 to 1; the Luttexture asset is
    // not handed over here.
    vt::RenderSettings::setGrading({grade.gain, grade.saturation, grade.contrast, grade.warmth,
                                    std::clamp(grade.blendValue, 0.0f, 1.0f)});
}

void WeatherSystem::lightUpNight(bool night) {
    vt::RenderSettings::setWindowLights(night ? 1.0f : 0.0f);
    if (NightLights) NightLights->SetActive(night);
    if (night) addHeadlights();
}

void WeatherSystem::addHeadlights() {
    vt::GameObject* bus = TransformToFollow;
    // Finding the child by name keeps a second call from stacking another pair of lamps on the
    // same bus.
    if (!bus || bus->transform().Find("Headlights")) return;
    // A pool of light on the road ahead of the bus, and the glow of its lit saloon that keeps the
    // bus itself in view from the cameras behind it.
    AddLamp(*bus, "Headlights", {0, 1.4f, 9}, {1.0f, 0.95f, 0.82f, 1}, 1.6f, 20);
    AddLamp(*bus, "SaloonLights", {0, 3.5f, -9}, {0.95f, 0.9f, 0.8f, 1}, 0.8f, 14);
}

// Quality gates only the falling particles: snow needs level 2, rain level 1. The windscreen
// effect, the sound and the ground colours come at every level.
void WeatherSystem::startWeather(weather_condition condition, int quality) {
    vt::GameObject* bus = TransformToFollow;
    switch (condition) {
    case weather_condition::snow:
        if (snow && quality >= 2) snow->SetActive(true);
        if (vt::GameObject* flakes = weather::Windscreen(bus, true)) flakes->SetActive(true);
        // Set even when the object was left inactive, so following and roof switching need no
        // special case for low quality.
        CurrentWeather = snow.get();
        StartCoroutine(startSoundLater(snowSoundClip ? snowSoundClip : rainSoundClip), "startSoundLater");
        if (ChangeTexture) swapTextures(Ground::Snowy);
        break;
    case weather_condition::rain:
        if (rain && quality >= 1) rain->SetActive(true);
        if (vt::GameObject* drops = weather::Windscreen(bus, false)) drops->SetActive(true);
        CurrentWeather = rain.get();
        StartCoroutine(startSoundLater(rainSoundClip), "startSoundLater");
        if (ChangeTexture) swapTextures(Ground::Wet);
        break;
    case weather_condition::Non:
        // The snow object stays inactive, so the roof has nothing to switch.
        CurrentWeather = snow.get();
        if (ChangeTexture) swapTextures(Ground::Dry);
        break;
    }
}

// The clip is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle by the time the wait ends.
vt::Task WeatherSystem::startSoundLater(vt::Asset<vt::AudioClip> clip) {
    co_await vt::Wait(2);
    // Checked after the wait, since the source may have gone in the meantime.
    if (!rainSoundSource) co_return;
    rainSoundSource->setEnabled(true);
    rainSoundSource->playOnAwake = false;
    rainSoundSource->loop = true;
    rainSoundSource->clip = clip;
    rainSoundSource->Play();
}

void WeatherSystem::swapTextures(Ground look) {
    const auto& colours = look == Ground::Snowy ? SnowColour : look == Ground::Wet ? WetColour : NormalColour;
    const char* list = look == Ground::Snowy ? "SnowColour"
                       : look == Ground::Wet ? "WetColour"
                                             : "NormalColour";
    for (std::size_t i = 0; i < Materiall.size(); ++i) {
        std::string error;
        auto material = vt::Material::FindAsset(Materiall[i], error);
        // Tested before the colour list, so a ground that is absent gives no warning about a
        // missing colour.
        if (!material) continue; // a ground this scene does not have
        // With three materials and two colours, index 2 is reported and that material keeps the
        // colour it had.
        if (i >= colours.size()) {
            vt::Log::Warning("WeatherSystem on " + gameObject().name() + ": field " + list +
                             " has no entry " + std::to_string(i));
            continue;
        }
        material->setColor(colours[i]);
    }
}

void WeatherSystem::Control(bool openSky) {
    weather::SetEmission(CurrentWeather, openSky);
}

void WeatherSystem::LateUpdate() {
    // nextFire starts at 0, so the first frame places the weather at once; after that FireRate
    // sets the shortest gap between moves.
    if (vt::Time::time() < nextFire) return;
    nextFire = vt::Time::time() + FireRate;
    FollowPlayer();
}

void WeatherSystem::FollowPlayer() {
    // Covers a bus that was not there yet at Start; once found, the pointer is kept.
    if (!TransformToFollow) TransformToFollow = weather::PlayerBus();
    if (CurrentWeather) weather::FollowBus(CurrentWeather, TransformToFollow);
    if (rainSoundSource) rainSoundSource->volume = weather::SoundVolume();
}

VT_REGISTER_COMPONENT(WeatherSystem)

} // namespace vantorra
