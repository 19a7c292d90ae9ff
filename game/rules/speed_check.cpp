/*
 * Fines a bus that enters the zone too fast and shows a notice. Intract takes the coins and
 * switches the collider off; ShowOverSpeed hides the notice after its wait and switches the
 * collider on again.
 */
#include "game/rules/speed_check.h"

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/bus_controls.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void SpeedCheck::Start() {
    bx = GetComponent<vt::BoxCollider>();
}

void SpeedCheck::Intract(std::int32_t, bool b) {
    // Only driving in counts: leaving the zone is the same pass.
    if (!b) return;
    vt::Log::Info("speed check");
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm) return;
    SaveData& progress = Progress();
    // At 56 km/h with 301 coins the fine applies and leaves 1. At 55 km/h, or with 300 coins, the
    // bus passes free.
    if (!Fines(BusControls::Of(gm->setup().bus()).speed(), progress.TotalCash)) return;
    progress.TotalCash -= kFine; // written with the next save
    gm->hud().refreshCoinTotal();
    if (bx) bx->setEnabled(false);
    if (IsShowing(gm->SpeedLimitText) || IsShowing(gm->OverSpeedText)) return;
    vt::Log::Info("speed check");
    StartCoroutine(ShowOverSpeed(), "ShowOverSpeed");
}

vt::Task SpeedCheck::ShowOverSpeed() {
    GameManagerU* gm = GameManagerU::instance.get();
    if (gm) SetShown(gm->OverSpeedText, true);
    co_await vt::Wait(kNoticeSeconds);
    // Fetched again, since the manager may have gone during the wait.
    gm = GameManagerU::instance.get();
    if (gm) SetShown(gm->OverSpeedText, false);
    if (bx) bx->setEnabled(true);
}

VT_REGISTER_COMPONENT(SpeedCheck)

} // namespace vantorra
