/*
 * Follows the bus over the navigation mesh: enabling starts a coroutine that takes the bus 0.1 s
 * later, and FixedUpdate does nothing until a target is set.
 */
#include "game/route/close_to_target.h"

#include "engine/nav/nav_mesh.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void CloseTo_target::OnEnable() {
    StartCoroutine(TakeTarget(), "TakeTarget");
}

vt::Task CloseTo_target::TakeTarget() {
    co_await vt::Wait(0.1);
    if (GameManagerU* gm = GameManagerU::instance.get()) targett = gm->setup().bus();
}

void CloseTo_target::FixedUpdate() {
    if (!targett) return;
    // The search starts from the bus and not from this object, so earlier positions have no
    // influence on the result.
    if (auto hit = vt::NavMesh::SamplePosition(targett->transform().position(), kSearchRadius))
        transform().setPosition(hit->position);
}

VT_REGISTER_COMPONENT(CloseTo_target)

} // namespace vantorra
