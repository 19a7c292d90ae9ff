/*
 * Gives traffic code one way to find, stop and restart a vehicle on a path, and sets which physics
 * layers may meet. Hold and Release mirror each other and keep no count of holders here, so one
 * zone's Release can undo another's Hold.
 */
#include "game/traffic/scripted_vehicle.h"

#include "engine/core/game_object.h"
#include "engine/path/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicle/wheel_rotation.h"

namespace vantorra::scripted_vehicle {

namespace {

constexpr int kLayers = 32;

void SetWheels(vt::GameObject& vehicle, bool spinning) {
    for (WheelRotation* wheel : vehicle.GetComponentsInChildren<WheelRotation>(true))
        wheel->setEnabled(spinning);
}

} // namespace

vt::GameObject* Of(vt::Collider& collider) {
    if (vt::Rigidbody* body = collider.attachedRigidbody()) return &body->gameObject();
    return &collider.gameObject();
}

void Hold(vt::GameObject& vehicle) {
    if (auto* mover = vehicle.GetComponent<vt::PathMover>()) mover->Pause();
    SetWheels(vehicle, false);
}

void Release(vt::GameObject& vehicle) {
    if (auto* mover = vehicle.GetComponent<vt::PathMover>()) mover->Resume();
    SetWheels(vehicle, true);
}

void ApplyLayers() {
    for (int layer = 0; layer < kLayers; ++layer) {
        // The last argument is true for pairs to ignore. For layer 13 it is false, so layer 12
        // meets that layer alone; likewise layer 14 meets only layer 0.
        vt::Physics::IgnoreLayerCollision(kCarZoneLayer, layer, layer != kCarLayer);
        vt::Physics::IgnoreLayerCollision(kHeadlightZoneLayer, layer, layer != 0);
    }
}

} // namespace vantorra::scripted_vehicle
