#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A control that plays the active scene again from its start.
class restartScene : public vt::Component {
    VT_COMPONENT(restartScene)
public:
    void Restart();
};

} // namespace vantorra
