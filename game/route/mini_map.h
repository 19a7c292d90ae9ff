#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vantorra {

// The minimap's camera: from its own height it looks straight down on the player's bus and turns
// with the bus's heading, so the map turns with the bus.
class miniMap : public vt::Component {
    VT_COMPONENT(miniMap)
public:
    void Start() override;
    void LateUpdate() override;

    vt::Ref<vt::GameObject> Player;

private:
    vt::Task TakePlayer();
};

} // namespace vantorra
