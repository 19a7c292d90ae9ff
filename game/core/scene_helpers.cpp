/*
 * Wraps the lookups that game components repeat: the global records, an object's active state, its
 * button, analytics and the click sound. The object and control helpers test for null themselves,
 * so callers can pass unset references straight on.
 */
#include "game/core/scene_helpers.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/audio/click_sound.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"

#include <charconv>

namespace vantorra {

// The reference is to the current record. A reset replaces Instance and may free the old one, so
// fetch it again rather than keep it.
SaveData& Progress() {
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    return *SaveData::Instance;
}

GameManager& Session() {
    return GameManager::Instance();
}

void SetShown(const vt::Ref<vt::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool IsShowing(const vt::Ref<vt::GameObject>& object) {
    return object && object->activeSelf();
}

bool IsShownInScene(const vt::GameObject* object) {
    return object && object->activeInHierarchy();
}

vt::Button* ButtonIn(const vt::Ref<vt::GameObject>& object) {
    return object ? object->GetComponentInChildren<vt::Button>(true) : nullptr;
}

void SetInteractable(vt::Selectable* control, bool on) {
    if (control) control->setInteractable(on);
}

void LogBoth(const std::string& title, const std::string& name) {
    if (AdsManager* ads = AdsManager::Instance()) {
        // The plain event carries the name alone; the title goes only to the attribution event.
        ads->LogEvent(name);
        ads->LogAttributionEvent(title, name);
    }
}

void Click() {
    if (ClickSound::instance) ClickSound::instance->Click();
}

std::string NumberText(float value) {
    // The shortest text that reads back as the same float: whole numbers without a fraction.
    char text[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end. Very large
    // values can come out in scientific form, such as 1e+10.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return std::to_string(value);
    return std::string(text, end);
}

} // namespace vantorra
