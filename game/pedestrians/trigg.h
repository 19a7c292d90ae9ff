#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A zone that sends the standing walkers off: 5 s after a bus (tag "bus1" or "Player") enters it,
// it sets the preference "standing" to 1, which the next EnableWalking takes as its signal.
class trigg : public vt::Component {
    VT_COMPONENT(trigg)
public:
    void OnTriggerEnter(vt::Collider& other) override;
    void Signal();

    static constexpr float kDelay = 5;
    static constexpr const char* kStandingKey = "standing";
};

} // namespace vantorra
