#pragma once

#include "engine/core/component.h"

namespace vantorra {

// On a lit building: picks one of its three window patterns ("light1" to "light3") at random.
class BuildingLights : public vt::Component {
    VT_COMPONENT(BuildingLights)
public:
    void Start() override;
    int pattern = 0; // the one picked, 1 to 3
};

} // namespace vantorra
