/*
 * Counts a coin on its first touch and swaps its model for the burst. The object is not destroyed:
 * it stays with its collider off, and picked_ turns away any touch that still arrives.
 */
#include "game/store/coin.h"

#include "engine/physics/collider.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/store/pick_up_feedback.h"

namespace vantorra {

void Coin::Fields(vt::FieldVisitor& f) {
    f("coin", coin);
    f("partical", partical);
}

void Coin::Intract(std::int32_t, bool) {
    if (picked_) return;
    picked_ = true;
    const int count = pick_up::CountOneMore();
    pick_up::PlayPickSound();
    pick_up::CheckTask();
    if (GameManagerU* gm = GameManagerU::instance.get())
        pick_up::WriteCounter(gm->coinsCountText.get(), "COINS", count);
    if (auto* collider = GetComponent<vt::Collider>()) collider->setEnabled(false);
    SetShown(coin, false);
    SetShown(partical, true);
}

VT_REGISTER_COMPONENT(Coin)

} // namespace vantorra
