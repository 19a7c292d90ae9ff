/*
 * Guides the player through the first-run profile screen and writes the choices to the progress
 * record. The saved FirstStart flag decides whether the screen opens at all, and it stays set
 * until a name is confirmed or the screen is finished. Avatar and name are stored as they are
 * chosen, and finish returns to the main panel. Whether a name counts as missing is read from the
 * input field, not from the record.
 */
#include "game/menu/profile_creation.h"

#include "engine/anim/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/core/eg_save_load.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/decimal_name.h"
#include "game/menu/menu_manager.h"

namespace vantorra {

namespace {

constexpr float kChosenScale = 2.0f;
constexpr float kOtherScale = 1.74f;

// Accepts null, so an avatar slot that is missing or unset is simply not animated.
void ScaleTo(vt::GameObject* object, float scale, float seconds) {
    if (object) vt::Tween::Scale(object->transform(), scale, seconds).SetLink(*object);
}

} // namespace

void ProfileCreation::openOnFirstRun() {
    SaveData& progress = Progress();
    if (!progress.FirstStart) return;
    SetShown(menu_.ProfileCreator, true);
    SetShown(menu_.MenuPanel, false);
    ScaleTo(At(menu_.PlayerAvatars, 0), kChosenScale, 0.3f);
    for (Mode mode : kAllModes)
        progress.UnlockedLevelsOf(mode)->push_back(1);
}

void ProfileCreation::enterName() {
    SetShown(menu_.EnterNameButton, false);
    SetShown(menu_.InpputNameField, true);
}

void ProfileCreation::avatarClicked() {
    const std::optional<int> index = DecimalName(vt::UI::PressedControl());
    // A pressed control whose name gives no index changes nothing.
    if (!index) return;
    // The previous choice is not tracked, so all avatars go to the smaller size before the chosen
    // one is enlarged.
    for (const vt::Ref<vt::GameObject>& avatar : menu_.PlayerAvatars)
        ScaleTo(avatar.get(), kOtherScale, 0.1f);
    ScaleTo(At(menu_.PlayerAvatars, *index), kChosenScale, 0.3f);
    Progress().PlayerAvatar = *index;
    EG_SaveLoad::SaveProgress();
    if (menu_.InputFlare)
        if (auto* animator = menu_.InputFlare->GetComponent<vt::Animator>()) animator->setEnabled(true);
    Click();
}

void ProfileCreation::nameConfirmed() {
    SaveData& progress = Progress();
    progress.FirstStart = false;
    EG_SaveLoad::SaveProgress();
    // Without an input field the name is empty, which leads to the guest name below.
    progress.PlayerName = menu_.inputText ? menu_.inputText->text() : std::string();
    EG_SaveLoad::SaveProgress();
    SetShown(menu_.InpputNameField, false);
    SetShown(menu_.SkipButton, false);
    if (!nameEmpty()) {
        SetShown(menu_.YourNameText, true);
        // The name is written to the first child of YourNameText, so that child must carry the
        // Text component.
        if (vt::GameObject* label = menu_.YourNameText.get(); label && label->transform().childCount() > 0)
            if (auto* text = label->transform().GetChild(0)->gameObject().GetComponent<vt::Text>())
                text->setText(progress.PlayerName);
    } else {
        // In memory; the next save writes it.
        progress.PlayerName = kGuestName;
    }
    SetShown(menu_.NxtBtonToLoadPlayerMatchScreen, true);
    Click();
}

void ProfileCreation::finish() {
    SetShown(menu_.ProfileCreator, false);
    SetShown(menu_.MenuPanel, true);
    SaveData& progress = Progress();
    progress.FirstStart = false;
    // Works without nameConfirmed having run: the flag is cleared here as well, and an empty field
    // still yields the guest name. The save below also writes a guest name that nameConfirmed left
    // only in memory.
    if (nameEmpty()) progress.PlayerName = kGuestName;
    EG_SaveLoad::SaveProgress();
    Click();
}

bool ProfileCreation::nameEmpty() const {
    return !menu_.inputText || menu_.inputText->text().empty();
}

} // namespace vantorra
