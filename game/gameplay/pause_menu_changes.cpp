/*
 * Edits the stored traffic density in two steps: the slider only changes newSliderValue, and
 * nothing is saved until Ok. oldSliderValue holds the last accepted value, which decides whether
 * the apply button shows and what Discard returns to. Ok stores the new value and loads a scene,
 * so the level starts again with it.
 */
#include "game/gameplay/pause_menu_changes.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/ui/slider.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/environment/quality_setting_script.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/media_adapters.h"

namespace vantorra {

namespace {

constexpr int kIntroCutSceneIndex = 2;

// A level the story cut-scene plays before restarts with the cut-scene.
bool RestartsWithTheStory() {
    // Without a controller the answer is no, and Ok reloads the active scene.
    GameManagerU* c = GameManagerU::instance.get();
    return c && LevelRules::For(c->setup().mode(), c->setup().levelNumber()).storyCutScene;
}

} // namespace

void PauseMenuChanges::Fields(vt::FieldVisitor& f) {
    f("ApplyPanel", ApplyPanel);
    f("applybtn", applybtn);
    f("TrafficDensitySlider", TrafficDensitySlider);
}

void PauseMenuChanges::Start() {
    if (!TrafficDensitySlider) return;
    // The upper end of the range is set before the stored value, so the value is placed on the
    // final range.
    if (QualitySettingScript::instance)
        TrafficDensitySlider->setMaxValue(static_cast<float>(QualitySettingScript::instance->MaxTraffic));
    TrafficDensitySlider->SetValueWithoutNotify(
        static_cast<float>(vt::Preferences::GetInt(PreferenceKeys::TrafficDensity)));
    // Read back from the slider instead of the preference, so both values start equal to what the
    // slider really holds.
    oldSliderValue = newSliderValue = static_cast<int>(TrafficDensitySlider->value());
}

void PauseMenuChanges::TrafficDensity() {
    if (!TrafficDensitySlider) return;
    newSliderValue = static_cast<int>(TrafficDensitySlider->value());
    // The cast drops the fraction: with an old value of 3, the slider at 3.7 still counts as
    // unchanged, 5 shows the button and going back to 3 hides it.
    if (applybtn) applybtn->SetActive(newSliderValue != oldSliderValue);
}

void PauseMenuChanges::Apply() {
    if (ApplyPanel) ApplyPanel->SetActive(true);
}

void PauseMenuChanges::Discard() {
    // Made equal before the slider moves, so a TrafficDensity call raised by that move finds no
    // difference and hides the apply button.
    newSliderValue = oldSliderValue;
    if (TrafficDensitySlider) TrafficDensitySlider->setValue(static_cast<float>(oldSliderValue));
    if (ApplyPanel) ApplyPanel->SetActive(false);
}

void PauseMenuChanges::Ok() {
    media::SetListenerPaused(false);
    oldSliderValue = newSliderValue;
    // Stored before the scene load, because Start reads this preference when the scene comes up
    // again.
    vt::Preferences::SetInt(PreferenceKeys::TrafficDensity, newSliderValue);
    if (RestartsWithTheStory())
        vt::SceneManager::LoadScene(kIntroCutSceneIndex);
    else
        vt::SceneManager::LoadScene(vt::SceneManager::GetActiveScene().buildIndex);
    GameManager::Instance().OkStartLevel = 0;
    vt::Time::setTimeScale(1);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
}

VT_REGISTER_COMPONENT(PauseMenuChanges, [](vt::Operations<PauseMenuChanges>& ops) {
    ops("TrafficDensity", &PauseMenuChanges::TrafficDensity);
    ops("Apply", &PauseMenuChanges::Apply);
    ops("Discard", &PauseMenuChanges::Discard);
    ops("Ok", &PauseMenuChanges::Ok);
})

} // namespace vantorra
