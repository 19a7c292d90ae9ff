/*
 * Lets a vehicle hold a stop zone through a shared preference flag. The first one to find the flag
 * at 0 takes the holding mass and sets it, others get mass 0 while it is set, and leaving the zone
 * starts a delayed release.
 */
#include "game/passengers/stoping.h"

#include "engine/io/preferences.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace vantorra {

namespace {

constexpr const char* kStoppingKey = "Stopping";

bool StopZone(const vt::Collider& other) {
    return other.CompareTag("StopHere");
}

} // namespace

void Stoping::Fields(vt::FieldVisitor& f) {
    f("Stopped", Stopped);
    f("StopPoints", StopPoints);
}

void Stoping::Start() {
    // A flag left at 1 would keep every vehicle from taking the hold.
    vt::Preferences::SetInt(kStoppingKey, 0);
}

void Stoping::setMass(float mass) {
    if (auto* body = GetComponent<vt::Rigidbody>()) body->setMass(mass);
}

void Stoping::OnTriggerStay(vt::Collider& other) {
    if (!StopZone(other)) return;
    if (vt::Preferences::GetInt(kStoppingKey) == 0) {
        setMass(kHoldingMass);
        Stopped = true;
        vt::Preferences::SetInt(kStoppingKey, 1);
    } else if (!Stopped) {
        setMass(0);
    }
}

void Stoping::OnTriggerExit(vt::Collider& other) {
    if (StopZone(other)) StartCoroutine(Release());
}

vt::Task Stoping::Release() {
    co_await vt::Wait(kReleaseDelay);
    if (vt::Preferences::GetInt(kStoppingKey) == 1) {
        Stopped = false;
        vt::Preferences::SetInt(kStoppingKey, 0);
    }
}

VT_REGISTER_COMPONENT(Stoping)

} // namespace vantorra
