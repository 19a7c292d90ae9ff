#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A marker that always faces the way the gameplay's active camera looks.
class Bilbord : public vt::Component {
    VT_COMPONENT(Bilbord)
public:
    void LateUpdate() override;
};

} // namespace vantorra
