/*
 * Pays for a cash bundle on its first touch, flashes the amount and then removes the object. Only
 * the sprite is hidden at once, because the flash coroutine runs on this component and the object
 * has to last until it ends.
 */
#include "game/store/cash_pick.h"

#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/store/pick_up_feedback.h"

namespace vantorra {

void CashPick::Fields(vt::FieldVisitor& f) {
    f("sprite", sprite);
}

void CashPick::Intract(std::int32_t, bool) {
    if (picked_) return;
    picked_ = true;
    const int count = pick_up::CountOneMore();
    pick_up::CheckTask();
    pick_up::PlayPickSound();
    StartCoroutine(FlashThenRemove(), "FlashThenRemove");
    if (GameManagerU* gm = GameManagerU::instance.get())
        pick_up::WriteCounter(gm->CashCountText.get(), "CASH", count);
    pick_up::PayCoins(kValue);
    SetShown(sprite, false);
}

vt::Task CashPick::FlashThenRemove() {
    co_await pick_up::FlashBonus(kValue, kFlashSeconds);
    vt::GameObject::Destroy(&gameObject());
}

VT_REGISTER_COMPONENT(CashPick)

} // namespace vantorra
