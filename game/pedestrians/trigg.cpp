/*
 * Entering the zone only schedules Signal; the preference is written when the delay runs out, so
 * walkers see nothing until then. Colliders with other tags are ignored.
 */
#include "game/pedestrians/trigg.h"

#include "engine/core/operation_name.h"
#include "engine/io/preferences.h"
#include "engine/physics/collider.h"

namespace vantorra {

void trigg::OnTriggerEnter(vt::Collider& other) {
    if (other.gameObject().CompareTag("bus1") || other.gameObject().CompareTag("Player"))
        Invoke(VT_OP(trigg, Signal), kDelay);
}

void trigg::Signal() {
    vt::Preferences::SetInt(kStandingKey, 1);
}

VT_REGISTER_COMPONENT(trigg, [](vt::Operations<trigg>& ops) { ops("Signal", &trigg::Signal); })

} // namespace vantorra
