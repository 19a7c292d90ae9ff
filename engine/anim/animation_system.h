#pragma once

#include "engine/core/engine.h"

namespace vt {

// After Update and the frame's coroutines: advances animators, legacy animations and particle
// systems (in game time, or real time where they ask for it). Headless, nothing is drawn, so
// animators leave alone the poses that would only show in the picture (unless keepUndrawnPoses).
class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);
    void update() override;

private:
    bool picturesUnseen_;
};

} // namespace vt
