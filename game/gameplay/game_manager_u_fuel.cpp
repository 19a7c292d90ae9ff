// The controller's fuel and filling-station operations, which controls and timed calls reach by
// name; the fuel tank part does the work.
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void GameManagerU::RefillOnCash() {
    fuel_.payForRefill();
}

void GameManagerU::CloseRefuelPopUp() {
    fuel_.closePopup();
}

void GameManagerU::DisbleOnVideoCompleted() {
    SetShown(RefillCashPanel, false);
    fuel_.showSuccessPanel(FuelTank::kVideoSuccessSeconds);
}

void GameManagerU::DisAbleRefillSuccessPnl() {
    fuel_.closeSuccessPanel();
}

void GameManagerU::SetREfuelingBoolDefault() {
    fuel_.rearmWarning();
}

void GameManagerU::CrashDeduction() {
    hud_.animateCoinTotal();
}

} // namespace vantorra
