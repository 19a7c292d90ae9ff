/*
 * Holds what the rewarded-video offers share: switching a button's faces, asking for consent,
 * requesting the video and congratulating. A face is a child of the button found by its position,
 * so the order of the children must match the Face enum. An offer calls AskConsent first and
 * ShowVideo from the callback it passed; the outcome then comes back through the three functions
 * given to ShowVideo.
 */
#include "game/store/reward_offer.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/core/scene_helpers.h"
#include "game/menu/popup_panel.h"

namespace vantorra::reward_offer {

namespace {

// Gives null for a missing button or too few children, which callers treat as nothing to do: on a
// button with three children, setting kGranted has no effect.
vt::GameObject* FaceOf(const vt::Ref<vt::GameObject>& button, Face face) {
    if (!button) return nullptr;
    const auto& children = button->transform().children();
    const auto index = static_cast<std::size_t>(face);
    return index < children.size() ? &children[index]->gameObject() : nullptr;
}

} // namespace

void SetFace(const vt::Ref<vt::GameObject>& button, Face face, bool shown) {
    if (vt::GameObject* child = FaceOf(button, face)) child->SetActive(shown);
}

void SetFaces(const vt::Ref<vt::GameObject>& button, bool normal, bool waiting, bool unavailable) {
    SetFace(button, kNormal, normal);
    SetFace(button, kWaiting, waiting);
    SetFace(button, kUnavailable, unavailable);
}

void SetFaceText(const vt::Ref<vt::GameObject>& button, Face face, const std::string& text) {
    if (vt::GameObject* child = FaceOf(button, face))
        if (auto* label = child->GetComponentInChildren<vt::Text>(true)) label->setText(text);
}

void SetPressable(const vt::Ref<vt::GameObject>& button, bool pressable) {
    SetInteractable(ButtonIn(button), pressable);
}

void AskConsent(std::function<void()> agreed) {
    if (Popup_Panel* popup = Popup_Panel::instance.get()) {
        popup->Concent(std::move(agreed), 0);
        // `agreed` has been moved into the pop-up, so the direct call below must not be reached on
        // this path.
        return;
    }
    agreed();
}

void ShowVideo(std::function<void()> grant, std::function<void()> waiting, std::function<void()> failed) {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewardedAd(std::move(grant), std::move(waiting), std::move(failed));
}

void Congratulate(const std::string& description, int picture) {
    Popup_Panel* popup = Popup_Panel::instance.get();
    // Without the pop-up only the message is dropped; the caller has already paid the reward.
    if (!popup) return;
    popup->SetPosition(0);
    popup->PopUp("CONGRATULATION !", description, popup->Picture(picture));
}

} // namespace vantorra::reward_offer
