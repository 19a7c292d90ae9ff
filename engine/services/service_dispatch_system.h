#pragma once

#include "engine/core/engine.h"

namespace vt {

// Delivers the platform services' queued notifications at the start of each frame, after the
// input systems, so a reward or a chosen file reaches the game on the main thread like input does;
// then the ad mediation's clock advances by the frame's real time.
class ServiceDispatchSystem : public EngineSystem {
public:
    explicit ServiceDispatchSystem(Engine&) {}
    ~ServiceDispatchSystem() override;
    void input() override;
    // The recorded events are written before a scene load and when the engine ends.
    void sceneUnloading() override;
};

} // namespace vt
