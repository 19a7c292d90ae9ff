#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Rights a vehicle that has rolled over: SetRotations keeps its heading and pitch and takes away
// its roll. Callable by name (buttons, animation events).
class SeTrotationCar : public vt::Component {
    VT_COMPONENT(SeTrotationCar)
public:
    static SeTrotationCar* instance;

    void Awake() override;
    void OnDestroy() override;

    void SetRotations();
};

} // namespace vantorra
