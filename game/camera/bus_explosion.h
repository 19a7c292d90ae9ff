#pragma once

#include "engine/core/coroutine.h"

namespace vantorra {

class Camera_Manager;

// The bus's destruction by a mine: the body burnt black and its parts gone, the controls and the
// minimap hidden, the explosion camera instead of the chase camera, the bus thrown up and over,
// a fifth of normal speed for a second of game time, and the failure panel after it.
class BusExplosion {
public:
    explicit BusExplosion(Camera_Manager& rig) : rig_(rig) {}

    void explode();

    static constexpr float kSlowTimeScale = 0.2f;
    // Game seconds at the slow time scale: five seconds of real time.
    static constexpr float kSlowSeconds = 1.0f;
    static constexpr float kFailureDelay = 3.5f;

private:
    vt::Task Sequence();
    void burnBody() const;
    void showExplosionCamera() const;
    void throwBus() const;

    Camera_Manager& rig_;
};

} // namespace vantorra
