/*
 * Stops an opponent at the finish line: the first contact with "Finish" sets a latch, applies this
 * bus's handbrake with a zero speed limit, and then slows whichever opponent bus is showing.
 */
#include "game/race/handle_traffic.h"

#include "engine/physics/collider.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/bus_controls.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void HandleTraffic::OnTriggerEnter(vt::Collider& other) {
    // The latch makes the slowdown a one-off; without it, another contact with the line would take
    // a further 5 % off.
    if (braked_ || other.gameObject().name() != "Finish") return;
    braked_ = true;
    BusControls own = BusControls::Of(&gameObject());
    own.setHandbrakeInput(1);
    own.setAISpeedLimit(0);
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm) return;
    const vt::Ref<vt::GameObject>& active = IsShowing(gm->OpponentBus1) ? gm->OpponentBus1 : gm->OpponentBus2;
    BusControls::Of(active.get()).slowBy(kSlowFraction);
}

VT_REGISTER_COMPONENT(HandleTraffic)

} // namespace vantorra
