/*
 * Switches the child objects of an offer's button on and off to show its state, and locks or
 * unlocks the button; every call looks the button up again and does nothing without one.
 */
#include "game/gameplay/offer_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

void OfferButton::setFace(int face, bool shown) {
    vt::GameObject* button = button_.get();
    // A button with three children has faces 0 to 2, so a request for face 3 is skipped.
    if (button && button->transform().childCount() > face)
        button->transform().GetChild(face)->gameObject().SetActive(shown);
}

void OfferButton::setFaces(bool normal, bool loading, bool unavailable) {
    setFace(kNormal, normal);
    setFace(kLoading, loading);
    setFace(kUnavailable, unavailable);
}

void OfferButton::setInteractable(bool on) {
    if (vt::GameObject* button = button_.get()) SetInteractable(button->GetComponent<vt::Button>(), on);
}

} // namespace vantorra
