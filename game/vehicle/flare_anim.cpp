/*
 * Switches the object's animator on and off in an endless coroutine, started each time the
 * component is enabled.
 */
#include "game/vehicle/flare_anim.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace vantorra {

void flareAnim::OnEnable() {
    StartCoroutine(pulse(), "pulse");
}

vt::Task flareAnim::pulse() {
    for (;;) {
        // The animator is looked up at every switch, so the pulse goes on even while the object
        // has none.
        if (auto* animator = GetComponent<vt::Animator>()) animator->setEnabled(true);
        co_await vt::Wait(kOnSeconds);
        if (auto* animator = GetComponent<vt::Animator>()) animator->setEnabled(false);
        co_await vt::Wait(kOffSeconds);
    }
}

VT_REGISTER_COMPONENT(flareAnim)

} // namespace vantorra
