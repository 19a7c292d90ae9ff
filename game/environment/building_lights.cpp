/*
 * Draws a number once at start and turns on the animator flag named after it.
 */
#include "game/environment/building_lights.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace vantorra {

void BuildingLights::Start() {
    // The upper bound 4 is exclusive.
    pattern = vt::Random::Range(1, 4);
    if (auto* animator = GetComponent<vt::Animator>())
        animator->SetBool("light" + std::to_string(pattern), true);
}

VT_REGISTER_COMPONENT(BuildingLights)

} // namespace vantorra
