#pragma once

#include "engine/core/engine.h"

namespace vt {

// Delivers the platform services' queued notifications at the start of each frame, after the
// input systems, so a reward or a chosen file reaches the game on the main thread like input does.
class ServiceDispatchSystem : public EngineSystem {
public:
    explicit ServiceDispatchSystem(Engine&) {}
    void input() override;
};

} // namespace vt
