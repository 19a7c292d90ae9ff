#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <string>
#include <vector>

namespace vt {
class AudioSource;
}

namespace vantorra {

enum class weather_condition { Non = 0, rain = 1, snow = 2 };

// One variant's sky and air: the sky material and its tint, the weather, and the ambient light,
// sky exposure and fog the renderer draws the scene with.
struct Skyboxx {
    vt::Asset<vt::Material> skybox;
    vt::Color skycolour{0.5f, 0.5f, 0.5f, 1};
    weather_condition selectCondition = weather_condition::Non;
    vt::Color ambientLight{0.54f, 0.58f, 0.63f, 1};
    float exposure = 1;
    vt::Color fogColor{0.6f, 0.65f, 0.7f, 1};
    float fogDensity = 0;
    bool night = false; // windows, street lamps and headlights lit
    void Fields(vt::FieldVisitor& f);
};

// One variant's colour grading: a lookup table and how strongly it is blended over the picture. The
// renderer builds its lookup table from the gain per channel, saturation, contrast and warmth.
struct LutTexture {
    vt::Asset<vt::Texture> Luttexture;
    float blendValue = 1;
    vt::Color gain = vt::Color::White();
    float saturation = 1;
    float contrast = 1;
    float warmth = 0; // -1 cold to 1 warm
    void Fields(vt::FieldVisitor& f);
};

// The scene's look for the level: a time-of-day variant chosen when the level starts (in order for
// levels 1 to 7 with `sequence`, at random after), with its light, sky, grading and falling weather
// that follows the bus. A roof over the driver's seat stops new drops from falling.
class WeatherSystem : public vt::Component {
    VT_COMPONENT(WeatherSystem)
public:
    static WeatherSystem* instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void SetWeatherCondition();
    void Control(bool openSky);
    void FollowPlayer();

    // The settings of each variant, parallel lists.
    std::vector<LutTexture> Luttexture;
    std::vector<vt::Ref<vt::GameObject>> AllLights;
    std::vector<Skyboxx> AllSkyboxs;
    vt::Ref<vt::GameObject> rain, snow;
    // Shown for night variants: the street lamps' lights.
    vt::Ref<vt::GameObject> NightLights;
    vt::Ref<vt::AudioSource> rainSoundSource;
    vt::Asset<vt::AudioClip> rainSoundClip;
    // Heard in snow instead of the rain; without it the snow is heard as rain.
    vt::Asset<vt::AudioClip> snowSoundClip;
    // The scene's ground materials by name (the world builds some of them as it loads) and their dry,
    // snowy and wet colours, parallel to Materiall.
    bool ChangeTexture = false;
    std::vector<std::string> Materiall;
    std::vector<vt::Color> NormalColour, SnowColour, WetColour;
    bool sequence = true;
    bool testMode = false;
    float FireRate = 0.02f;

    int TimeIndex = 0;
    vt::GameObject* ActiveLight = nullptr;
    const Skyboxx* ActiveSkybox = nullptr;
    vt::Asset<vt::Texture> ActiveLutTexture;
    float blendamount = 0;
    vt::GameObject* CurrentWeather = nullptr;
    vt::GameObject* TransformToFollow = nullptr;
    float nextFire = 0;

private:
    void applySky(const Skyboxx& look);
    void startWeather(weather_condition condition, int quality);
    enum class Ground { Dry, Snowy, Wet };
    void swapTextures(Ground look);
    void applyGrading(int quality);
    void lightUpNight(bool night);
    void addHeadlights();
    vt::Task startSoundLater(vt::Asset<vt::AudioClip> clip);

    vt::Connection roof_;
};

} // namespace vantorra
