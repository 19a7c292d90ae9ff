/*
 * Turns a transform towards a point and moves it a bounded distance, once for each pending signal
 * in the preferences. The signal is shared, so the first EnableWalking to update consumes it.
 */
#include "game/pedestrians/enable_walking.h"

#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "game/pedestrians/ai_mover.h"
#include "game/pedestrians/trigg.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace vantorra {

// The share of the way is capped at 1, so it never overshoots: 3 m away with step 0.5 it covers a
// sixth. The early return avoids dividing by zero on arrival.
void StepTowards(vt::Transform& object, const glm::vec3& to, float step) {
    const glm::vec3 here = object.position();
    object.setRotation(FacingYaw(here, to, object.rotation()));
    const float left = glm::distance(here, to);
    if (left <= 0) return;
    object.setPosition(here + (to - here) * (std::min(step, left) / left));
}

void EnableWalking::Fields(vt::FieldVisitor& f) {
    f("des", des);
}

void EnableWalking::Update() {
    if (vt::Preferences::GetInt(trigg::kStandingKey) != 1) return;
    vt::Preferences::SetInt(trigg::kStandingKey, 0);
    if (des) StepTowards(transform(), des->transform().position(), vt::Time::deltaTime());
}

VT_REGISTER_COMPONENT(EnableWalking)

} // namespace vantorra
