#pragma once

#include "engine/core/engine.h"

namespace vt {

// After Update and the frame's coroutines: advances animators, legacy animations and particle
// systems (in game time, or real time where they ask for it).
class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine&);
    void update() override;
};

} // namespace vt
