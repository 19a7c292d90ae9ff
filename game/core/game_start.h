#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Placed in every scene the game may be started in directly: loads the progress when no earlier
// scene has done so.
class GameStart : public vt::Component {
    VT_COMPONENT(GameStart)
public:
    void Start() override;
};

} // namespace vantorra
