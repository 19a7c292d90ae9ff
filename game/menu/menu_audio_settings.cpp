/*
 * Applies the player's volume and control choices and runs the settings panel and the quit
 * question. The volume methods and selectControl pass a value both to the live audio or highlight
 * and to the progress record, which is then saved; restoreVolumes goes the other way when the menu
 * starts. Panels open at once but close through a coroutine, started on the menu because this
 * class is not a component itself. The sound pause made by showQuit is lifted at the end of
 * cancelQuitLater.
 */
#include "game/menu/menu_audio_settings.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "game/ads/ads_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/menu_manager.h"

#include <cmath>
#include <limits>

namespace vantorra {

namespace {

constexpr float kSettingsCloseSeconds = 0.8f;
constexpr float kQuitCancelSeconds = 1.0f;

void SetMixer(const vt::Asset<vt::AudioMixer>& mixer, const char* parameter, float decibels) {
    if (mixer) mixer->SetFloat(parameter, decibels);
}

} // namespace

// Turns a linear slider value into a mixer level: 0.5 gives about -6 dB and 0.1 gives -20 dB. Zero
// and below are caught first, since the logarithm of a negative number is not a number.
float MenuAudioSettings::Decibels(float v) {
    if (v <= 0) return -std::numeric_limits<float>::infinity();
    return 20.0f * std::log10(v);
}

// The sliders are set without notifying, so that filling them in does not run change handlers that
// would save the record again. GameSounds goes to the listener, GameVolume to the music source.
void MenuAudioSettings::restoreVolumes() {
    const SaveData& progress = Progress();
    if (menu_.AudioSlider) menu_.AudioSlider->SetValueWithoutNotify(progress.GameVolume);
    if (menu_.SoundsSlider) menu_.SoundsSlider->SetValueWithoutNotify(progress.GameSounds);
    vt::AudioListener::setVolume(progress.GameSounds);
    if (menu_.Bg_Sounds) menu_.Bg_Sounds->volume = progress.GameVolume;
}

void MenuAudioSettings::setMusicVolume(float v) {
    SetMixer(menu_.mixer, "MusicVol", Decibels(v));
    Progress().GameVolume = v;
    EG_SaveLoad::SaveProgress();
}

void MenuAudioSettings::setSoundsVolume(float v) {
    SetMixer(menu_.SoundsMixer, "SoundsVol", Decibels(v));
    Progress().GameSounds = v;
    vt::AudioListener::setVolume(v);
    EG_SaveLoad::SaveProgress();
}

// Sets the music source's own linear volume, where setMusicVolume sets the mixer in decibels. Both
// record the result as GameVolume, so the later call wins.
void MenuAudioSettings::musicFromSlider(const vt::Slider* slider) {
    if (!slider) return;
    if (menu_.Bg_Sounds) menu_.Bg_Sounds->volume = slider->value();
    Progress().GameVolume = slider->value();
    EG_SaveLoad::SaveProgress();
}

void MenuAudioSettings::soundsFromSlider(const vt::Slider* slider) {
    if (!slider) return;
    if (menu_.SoundEffects) menu_.SoundEffects->volume = slider->value();
    Progress().GameSounds = slider->value();
    vt::AudioListener::setVolume(slider->value());
    EG_SaveLoad::SaveProgress();
}

// An index outside 0 to 2 leaves the highlight and the recorded scheme as they are; -1, which the
// menu passes when a button carries no argument, is such a case.
void MenuAudioSettings::selectControl(int index) {
    if (index >= SteeringWheel && index <= Tilt) {
        showHighlight(index);
        Progress().ControlSelected = index;
    }
    // Saved whatever the index: the record may hold other changes not yet written.
    EG_SaveLoad::SaveProgress();
}

// Moves the highlight only; ControlSelected is not changed here. A name other than these three
// leaves the highlight where it was.
void MenuAudioSettings::highlightControl(const std::string& name) {
    if (name == "steer") showHighlight(SteeringWheel);
    if (name == "button") showHighlight(Buttons);
    if (name == "tilt") showHighlight(Tilt);
}

void MenuAudioSettings::showHighlight(int scheme) {
    SetShown(menu_.SteerSelector, scheme == SteeringWheel);
    SetShown(menu_.ButtonSelector, scheme == Buttons);
    SetShown(menu_.TiltSelector, scheme == Tilt);
}

// The listener's pause is the opposite of the new flag: if isMusic was true it becomes false and
// the output is paused.
void MenuAudioSettings::toggleMusic() {
    const bool wasSet = menu_.isMusic;
    menu_.isMusic = !menu_.isMusic;
    vt::AudioListener::setPause(wasSet);
}

void MenuAudioSettings::openSettings() {
    if (IsShowing(menu_.QuitPanel)) return;
    SetShown(menu_.SettingPanel, true);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowReactBanner();
    Click();
}

// The banner goes at once, but the panel still counts as showing until the coroutine hides it, so
// showQuit refuses to open during that wait.
void MenuAudioSettings::closeSettings() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
    menu_.StartCoroutine(closeSettingsLater(), "CloseSettings");
    Click();
}

vt::Task MenuAudioSettings::closeSettingsLater() {
    co_await vt::Wait(kSettingsCloseSeconds);
    SetShown(menu_.SettingPanel, false);
    menu_.screens().panelActivity(true, false, false, false, false, false);
}

void MenuAudioSettings::showQuit() {
    if (IsShowing(menu_.SettingPanel)) return;
    SetShown(menu_.QuitPanel, true);
    vt::AudioListener::setPause(true);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowReactBanner();
    Click();
}

void MenuAudioSettings::quit() {
    // The way back to a level list is for this run only.
    Session().isLevelSelection = 0;
    Session().isLevelSelection1 = 0;
    vt::Application::Quit(0);
    Click();
}

void MenuAudioSettings::cancelQuit() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
    menu_.StartCoroutine(cancelQuitLater(), "CancelQuit");
    Click();
}

vt::Task MenuAudioSettings::cancelQuitLater() {
    co_await vt::Wait(kQuitCancelSeconds);
    menu_.screens().panelActivity(true, false, false, false, false, false);
    if (IsShowing(menu_.SelectionScreen)) SetShown(menu_.SelectionScreen, false);
    vt::Time::setTimeScale(1);
    vt::AudioListener::setPause(false);
}

} // namespace vantorra
