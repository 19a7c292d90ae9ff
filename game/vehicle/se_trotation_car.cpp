/*
 * Takes the roll out of a vehicle's rotation on request, and keeps the component that woke last
 * reachable through one shared pointer.
 */
#include "game/vehicle/se_trotation_car.h"

#include "engine/core/game_object.h"

namespace vantorra {

SeTrotationCar* SeTrotationCar::instance = nullptr;

void SeTrotationCar::Awake() {
    instance = this;
}

void SeTrotationCar::OnDestroy() {
    // An older component being destroyed must not clear a newer one's entry.
    if (instance == this) instance = nullptr;
}

void SeTrotationCar::SetRotations() {
    glm::vec3 angles = transform().eulerAngles();
    angles.z = 0;
    transform().setEulerAngles(angles);
}

VT_REGISTER_COMPONENT(SeTrotationCar, [](vt::Operations<SeTrotationCar>& ops) {
    ops("SetRotations", &SeTrotationCar::SetRotations);
})

} // namespace vantorra
