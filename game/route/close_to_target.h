#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vantorra {

// Keeps its object on the navigation mesh under the player's bus: every physics step it moves to
// the nearest mesh point within 500 m of the bus, and stays put when there is none.
class CloseTo_target : public vt::Component {
    VT_COMPONENT(CloseTo_target)
public:
    void OnEnable() override;
    void FixedUpdate() override;

    static constexpr float kSearchRadius = 500;

    vt::Ref<vt::GameObject> targett;

private:
    vt::Task TakeTarget();
};

} // namespace vantorra
