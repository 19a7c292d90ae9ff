/*
 * Pays a fixed fare when the bus enters a fare zone, then saves and refreshes the HUD.
 */
#include "game/passengers/ticket_system.h"

#include "engine/physics/collider.h"
#include "game/core/eg_save_load.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void TicketSystem::OnTriggerEnter(vt::Collider& other) {
    // The tag is tested first, so other zones are never counted. Two bus colliders entering one
    // zone pay 400 once, not 800.
    if (!other.CompareTag("BusFare") || !zones_.enter(other.gameObject().instanceId())) return;
    if (!SaveData::Instance) return;
    SaveData::Instance->AddCash(kFare);
    // Saved after the cash is added, so that the stored progress includes it.
    EG_SaveLoad::SaveProgress();
    if (GameManagerU::instance) GameManagerU::instance->hud().showFareAmount();
}

void TicketSystem::OnTriggerExit(vt::Collider& other) {
    if (other.CompareTag("BusFare")) zones_.exit(other.gameObject().instanceId());
}

VT_REGISTER_COMPONENT(TicketSystem)

} // namespace vantorra
