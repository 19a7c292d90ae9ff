/*
 * Runs one hold-and-open cycle at a time: a tagged vehicle's entry starts the coroutine, which
 * waits, disables the colliders on this object, waits again and enables them.
 */
#include "game/traffic/stop_zone_gate.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace vantorra {

void StopZoneGate::Fields(vt::FieldVisitor& f) {
    f("holdSeconds", holdSeconds);
    f("openSeconds", openSeconds);
}

void StopZoneGate::OnTriggerEnter(vt::Collider& other) {
    // Vehicles that enter during a running cycle share it; the flag stops them from starting a
    // second one.
    if (cycling_ || !(other.CompareTag("car1") || other.CompareTag("bus1"))) return;
    cycling_ = true;
    StartCoroutine(Cycle(), "Cycle");
}

void StopZoneGate::setOpen(bool open) {
    for (vt::Collider* zone : gameObject().GetComponents<vt::Collider>())
        zone->setEnabled(!open);
}

vt::Task StopZoneGate::Cycle() {
    co_await vt::Wait(holdSeconds);
    setOpen(true);
    co_await vt::Wait(openSeconds);
    setOpen(false);
    cycling_ = false;
}

VT_REGISTER_COMPONENT(StopZoneGate)

} // namespace vantorra
