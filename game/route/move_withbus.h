#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vantorra {

// Follows the player's bus over the ground: its x and z and its heading, at its own height and
// with its own tilt.
class moveWithbus : public vt::Component {
    VT_COMPONENT(moveWithbus)
public:
    void Start() override;
    void Update() override;

    vt::Ref<vt::GameObject> bus;

private:
    vt::Task TakeBus();
};

} // namespace vantorra
