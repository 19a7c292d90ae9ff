/*
 * Holds vehicles while stay events arrive and releases them through a delayed coroutine on each
 * vehicle's mover. The coroutine's name carries the zone's instance id, so a zone cancels its own
 * countdown and not another zone's. Subclasses choose the vehicles, the delay and the clock.
 */
#include "game/traffic/hold_zone.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/path/path_mover.h"
#include "engine/physics/collider.h"
#include "game/traffic/scripted_vehicle.h"

namespace vantorra {

namespace {

vt::Task ReleaseAfter(vt::Ref<vt::GameObject> vehicle, double seconds, bool realTime) {
    if (realTime)
        co_await vt::WaitReal(seconds);
    else
        co_await vt::Wait(seconds);
    // The vehicle may be gone after the wait, so the reference is checked again.
    if (vt::GameObject* v = vehicle.get()) scripted_vehicle::Release(*v);
}

} // namespace

std::string HoldZone::releaseName() const {
    return "Release" + std::to_string(gameObject().instanceId());
}

void HoldZone::OnTriggerStay(vt::Collider& other) {
    if (!holds(other)) return;
    vt::GameObject* vehicle = scripted_vehicle::Of(other);
    if (auto* mover = vehicle->GetComponent<vt::PathMover>()) mover->StopCoroutine(releaseName());
    inside_[vehicle->instanceId()] = vehicle;
    // Repeated on each stay event, so a release made elsewhere is overridden by the next one.
    scripted_vehicle::Hold(*vehicle);
}

void HoldZone::OnTriggerExit(vt::Collider& other) {
    if (!holds(other)) return;
    vt::GameObject* vehicle = scripted_vehicle::Of(other);
    inside_.erase(vehicle->instanceId());
    releaseLater(*vehicle);
}

void HoldZone::OnDisable() {
    // Remembered vehicles are released here without relying on an exit event.
    for (auto& [id, vehicle] : inside_)
        if (vt::GameObject* v = vehicle.get()) releaseLater(*v);
    inside_.clear();
}

void HoldZone::releaseLater(vt::GameObject& vehicle) {
    auto* mover = vehicle.GetComponent<vt::PathMover>();
    // Without an active mover there is nothing to run the countdown, so none is started.
    if (!mover || !mover->isActiveAndEnabled()) return;
    mover->StopCoroutine(releaseName());
    mover->StartCoroutine(ReleaseAfter(&vehicle, releaseDelay(), realTime()), releaseName());
}

} // namespace vantorra
