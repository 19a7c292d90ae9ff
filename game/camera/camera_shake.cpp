/*
 * Shakes an object by moving it in small steps towards random points near its starting position.
 * OnEnable records that position, picks the first point and starts the Shake coroutine, which
 * calls step after each wait. step in turn picks a new point whenever count reaches smooth.
 */
#include "game/camera/camera_shake.h"

#include "engine/core/operation_name.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/camera/follow_math.h"

#include <glm/geometric.hpp>

namespace vantorra {
namespace {

// Draws points in the enclosing cube and rejects those outside the sphere, which keeps the spread
// even; roughly half are accepted.
glm::vec3 InsideUnitSphere() {
    for (;;) {
        glm::vec3 p{vt::Random::Range(-1.0f, 1.0f), vt::Random::Range(-1.0f, 1.0f),
                    vt::Random::Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace

void CameraShake::Fields(vt::FieldVisitor& f) {
    f("smooth", smooth);
    f("speed", speed);
    f("shakeAmount", shakeAmount);
    f("duration", duration);
    f("Limited", Limited);
}

void CameraShake::OnEnable() {
    originalPos = transform().localPosition();
    count = 0;
    elapsed = 0;
    pickTarget();
    StartCoroutine(Shake(), VT_OP(CameraShake, Shake));
}

void CameraShake::pickTarget() {
    glm::vec3 offset = InsideUnitSphere() * shakeAmount;
    // Without depth, the shake stays in the local x and y plane.
    offset.z = 0;
    shakeTarget = originalPos + offset;
}

void CameraShake::step(float fraction) {
    const glm::vec3 at = transform().localPosition();
    transform().setLocalPosition(at + (shakeTarget - at) * follow::Clamp01(fraction));
    count += kStepCount;
    if (count >= smooth) {
        pickTarget();
        count = 0;
    }
}

vt::Task CameraShake::Shake() {
    shaking_ = true;
    while (isActiveAndEnabled()) {
        co_await vt::Wait(kStepSeconds);
        // The component may have been disabled during the wait, so this is checked again before
        // moving.
        if (!isActiveAndEnabled()) break;
        if (Limited) {
            step(speed);
            elapsed += kStepCount;
            // elapsed grows by 0.05 per 0.02 s step, so a duration of 1 lasts about 0.4 s, not a
            // full second.
            if (elapsed > duration) {
                elapsed = 0;
                break;
            }
        } else {
            step(speed * vt::Time::deltaTime());
        }
    }
    shaking_ = false;
}

VT_REGISTER_COMPONENT(CameraShake)

} // namespace vantorra
