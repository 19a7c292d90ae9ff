/*
 * Puts a new default record in place before the load runs, and marks the session initialised only
 * after the load returns.
 */
#include "game/core/progress_start_up.h"

#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"

namespace vantorra {

void StartUpProgress() {
    SaveData::Instance = std::make_shared<SaveData>();
    EG_SaveLoad::LoadProgress();
    GameManager::Instance().Initialized = true;
}

} // namespace vantorra
