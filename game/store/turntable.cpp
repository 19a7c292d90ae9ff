/*
 * Turns the object a little on each update, scaled by frame time so the speed does not depend on
 * the frame rate.
 */
#include "game/store/turntable.h"

#include "engine/core/time.h"

#include <glm/gtc/quaternion.hpp>

namespace vantorra {

void Turntable::Fields(vt::FieldVisitor& f) {
    f("degreesPerSecond", degreesPerSecond);
}

void Turntable::Update() {
    // At 10 degrees per second, a 0.02 s frame turns it 0.2 degrees.
    const float turn = glm::radians(degreesPerSecond * vt::Time::deltaTime());
    vt::Transform& t = transform();
    // Multiplying on the left turns about the parent's vertical axis, even when the object is
    // tilted.
    t.setLocalRotation(glm::angleAxis(turn, glm::vec3{0, 1, 0}) * t.localRotation());
}

VT_REGISTER_COMPONENT(Turntable)

} // namespace vantorra
