/*
 * Runs one fixed weather object for a scene. Start picks it by WeatherIndex, sets the matching
 * windscreen effect and launches a coroutine that shows the weather and starts its sound two
 * seconds later. From then on LateUpdate moves it with the bus at intervals, while the BridgeCheck
 * signal switches its emission. The shared work is done by the helpers in the weather namespace.
 */
#include "game/environment/rain_setting.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/environment/weather_follow.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void RainSetting::Fields(vt::FieldVisitor& f) {
    f("weatherType", weatherType);
    f("WeatherIndex", WeatherIndex);
    f("rainSoundClip", rainSoundClip);
    f("rainSoundSource", rainSoundSource);
    f("FireRate", FireRate);
}

void RainSetting::OnEnable() {
    // The handler captures this, so the connection is held in roof_ and cut in OnDisable. A signal
    // that comes before Start finds CurrectWeather null and does nothing.
    roof_ = GameManagerU::BridgeCheck.connect([this](bool openSky) { Control(openSky); });
}

void RainSetting::OnDisable() {
    roof_.disconnect();
}

void RainSetting::Start() {
    TransformToFollow = weather::PlayerBus();
    if (WeatherIndex >= 0 && WeatherIndex < static_cast<int>(weatherType.size()))
        CurrectWeather = weatherType[static_cast<std::size_t>(WeatherIndex)].get();
    else
        vt::Log::Warning("RainSetting on " + gameObject().name() + ": field weatherType has no entry " +
                         std::to_string(WeatherIndex));
    showOnWindscreen();
    StartCoroutine(startLater(), "startLater");
}

void RainSetting::showOnWindscreen() {
    // The drops go off before the chosen effect goes on. For index 0 both are the same object, so
    // the reverse order would leave it hidden.
    if (vt::GameObject* drops = weather::Windscreen(TransformToFollow, false)) drops->SetActive(false);
    if (vt::GameObject* screen = weather::Windscreen(TransformToFollow, WeatherIndex != 0))
        screen->SetActive(true);
}

vt::Task RainSetting::startLater() {
    co_await vt::Wait(2);
    if (CurrectWeather) CurrectWeather->SetActive(true);
    weather::StartSound(rainSoundSource.get(), rainSoundClip);
}

void RainSetting::Control(bool openSky) {
    weather::SetEmission(CurrectWeather, openSky);
}

void RainSetting::LateUpdate() {
    if (vt::Time::time() < nextFire) return;
    // Counted from the current time, so missed steps are not made up: after a run at 5.03 s with a
    // rate of 0.1, the next comes at 5.13 s or later.
    nextFire = vt::Time::time() + FireRate;
    FollowPlayer();
}

void RainSetting::FollowPlayer() {
    // Looks for the bus again on each run until the controller has one.
    if (!TransformToFollow) TransformToFollow = weather::PlayerBus();
    weather::FollowBus(CurrectWeather, TransformToFollow);
    if (rainSoundSource) rainSoundSource->volume = weather::SoundVolume();
}

VT_REGISTER_COMPONENT(RainSetting)

} // namespace vantorra
