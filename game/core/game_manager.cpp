/*
 * Holds the shared run record; Reset destroys the old one, so references obtained earlier must not
 * be kept.
 */
#include "game/core/game_manager.h"

namespace vantorra {

std::unique_ptr<GameManager> GameManager::instance;

GameManager& GameManager::Instance() {
    if (!instance) instance = std::make_unique<GameManager>();
    return *instance;
}

void GameManager::Reset() {
    instance = std::make_unique<GameManager>();
}

float GameManager::GetRespactiveValue(float Actual, float Respactive) {
    // 0.5 and 40 give 0.5 * 100 * 0.4 = 20.
    return Actual * 100 * (Respactive / 100);
}

} // namespace vantorra
