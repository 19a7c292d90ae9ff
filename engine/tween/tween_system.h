#pragma once

#include "engine/core/engine.h"

namespace vt {

// Advances every tween once per frame, after Update and the frame's coroutines.
class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine&);
    ~TweenSystem() override;
    void update() override;
};

} // namespace vt
