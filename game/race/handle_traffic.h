#pragma once

#include "engine/core/component.h"

namespace vantorra {

// On each race opponent: reaching the object named "Finish" pulls the handbrake, takes 5 % off
// the active opponent's speed once, and has its driver brake to a stop beyond the line instead of
// driving on to the end of its path.
class HandleTraffic : public vt::Component {
    VT_COMPONENT(HandleTraffic)
public:
    static constexpr float kSlowFraction = 0.05f;

    void OnTriggerEnter(vt::Collider& other) override;
    bool braked() const { return braked_; }

private:
    bool braked_ = false;
};

} // namespace vantorra
