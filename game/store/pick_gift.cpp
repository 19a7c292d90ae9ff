/*
 * Pays for the first touch only: Intract latches `picked_`, turns off the collider and sprite, and
 * leaves the coins, sound and bonus text to the shared pick-up helpers.
 */
#include "game/store/pick_gift.h"

#include "engine/physics/collider.h"
#include "game/core/scene_helpers.h"
#include "game/store/pick_up_feedback.h"

namespace vantorra {

void PickGift::Fields(vt::FieldVisitor& f) {
    f("sprite", sprite);
}

void PickGift::Intract(std::int32_t, bool) {
    if (picked_) return;
    picked_ = true;
    if (auto* collider = GetComponent<vt::Collider>()) collider->setEnabled(false);
    SetShown(sprite, false);
    pick_up::PayCoins(kValue);
    pick_up::PlayPickSound();
    StartCoroutine(pick_up::FlashBonus(kValue, kFlashSeconds), "FlashBonus");
}

VT_REGISTER_COMPONENT(PickGift)

} // namespace vantorra
