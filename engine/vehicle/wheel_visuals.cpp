/*
 * Gives the wheel objects the rotations reported by wheelPose and drops the position that comes
 * with them; empty slots and wheels without a pose keep their last rotation.
 */
#include "engine/vehicle/wheel_visuals.h"

#include "engine/vehicle/vehicle_controller.h"

namespace vt {

VT_REGISTER_COMPONENT(WheelVisuals)

void WheelVisuals::LateUpdate() {
    auto* vehicle = GetComponent<VehicleController>();
    if (!vehicle) return;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        GameObject* wheel = wheels[i].get();
        glm::vec3 position;
        glm::quat rotation;
        if (wheel && vehicle->wheelPose(static_cast<int>(i), position, rotation))
            wheel->transform().setRotation(rotation);
    }
}

} // namespace vt
