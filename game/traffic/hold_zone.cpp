#include "game/traffic/hold_zone.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/traffic/scripted_vehicle.h"

namespace vantorra {

std::string HoldZone::releaseName(const vt::GameObject& vehicle) {
    return "Release" + std::to_string(vehicle.instanceId());
}

void HoldZone::OnTriggerStay(vt::Collider& other) {
    if (!holds(other)) return;
    vt::GameObject* vehicle = scripted_vehicle::Of(other);
    StopCoroutine(releaseName(*vehicle));
    scripted_vehicle::Hold(*vehicle);
}

void HoldZone::OnTriggerExit(vt::Collider& other) {
    if (!holds(other)) return;
    vt::GameObject* vehicle = scripted_vehicle::Of(other);
    const std::string name = releaseName(*vehicle);
    StopCoroutine(name);
    StartCoroutine(ReleaseLater(vehicle), name);
}

vt::Task HoldZone::ReleaseLater(vt::Ref<vt::GameObject> vehicle) {
    if (realTime())
        co_await vt::WaitReal(releaseDelay());
    else
        co_await vt::Wait(releaseDelay());
    if (vt::GameObject* v = vehicle.get()) scripted_vehicle::Release(*v);
}

} // namespace vantorra
