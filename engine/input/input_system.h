#pragma once

#include "engine/core/engine.h"

namespace vt {

// First in the frame: turns the events pushed through InputFeed into this frame's InputState.
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine&);
    ~InputSystem() override;
    void input() override;
};

} // namespace vt
