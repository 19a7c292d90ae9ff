#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

#include <vector>

namespace vt {
class AudioSource;
}

namespace vantorra {

// The fixed weather of a scene that has no weather variants: one of its falling-weather objects
// (0 rain, any other snow on the windscreen) starts 2 s after the scene does, follows the bus with
// its looping sound, and stops falling under a roof.
class RainSetting : public vt::Component {
    VT_COMPONENT(RainSetting)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Control(bool openSky);
    void FollowPlayer();

    std::vector<vt::Ref<vt::GameObject>> weatherType;
    int WeatherIndex = 0;
    vt::Asset<vt::AudioClip> rainSoundClip;
    vt::Ref<vt::AudioSource> rainSoundSource;
    float FireRate = 0.1f;

    vt::GameObject* CurrectWeather = nullptr;
    vt::GameObject* TransformToFollow = nullptr;
    float nextFire = 0;

private:
    void showOnWindscreen();
    vt::Task startLater();

    vt::Connection roof_;
};

} // namespace vantorra
