#include "game/gameplay/bus_pedal.h"

#include "game/core/game_manager.h"

namespace vantorra {

void BusPedal::Update() {
    if (GameManager::Instance().isCruise && gameObject().name() == "Gas") pressed_ = true;
}

VT_REGISTER_COMPONENT(BusPedal)

} // namespace vantorra
