/*
 * Turns the object about a pivot for a fixed time after a key press, counting timer down to zero
 * or below.
 */
#include "game/vehicle/object_rotation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace vantorra {

void ObjectRotation::Fields(vt::FieldVisitor& f) {
    f("timer", timer);
    f("target", target);
}

void ObjectRotation::Update() {
    // A press during a turn is ignored, so turns don't add up. A full one covers about 100 *
    // 0.89783 = 89.8 degrees, plus what the last frame runs over.
    if (vt::Input::GetKeyDown(vt::KeyCode::A) && timer <= 0) timer = kTurnSeconds;
    if (timer <= 0) return;
    const float dt = vt::Time::deltaTime();
    const glm::vec3 pivot = target ? target->transform().position() : transform().position();
    transform().RotateAround(pivot, {0, 0, 90}, 100 * dt);
    timer -= dt;
}

VT_REGISTER_COMPONENT(ObjectRotation)

} // namespace vantorra
