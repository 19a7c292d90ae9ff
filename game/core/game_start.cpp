/*
 * Calls StartUpProgress from Start unless the run record is already marked as Initialized.
 */
#include "game/core/game_start.h"

#include "game/core/game_manager.h"
#include "game/core/progress_start_up.h"

namespace vantorra {

void GameStart::Start() {
    if (!GameManager::Instance().Initialized) StartUpProgress();
}

VT_REGISTER_COMPONENT(GameStart)

} // namespace vantorra
