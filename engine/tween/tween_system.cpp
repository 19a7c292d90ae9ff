/*
 * Feeds both game and real frame time to the tweens, and drops leftovers when the system starts or
 * ends.
 */
#include "engine/tween/tween_system.h"

#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace vt {

VT_REGISTER_SYSTEM(TweenSystem)

TweenSystem::TweenSystem(Engine&) {
    Tween::Reset();
}
TweenSystem::~TweenSystem() {
    Tween::Reset();
}

void TweenSystem::update() {
    Tween::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime());
}

} // namespace vt
