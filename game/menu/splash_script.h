#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The first scene's start-up: marks the first start and loads the progress record.
class SplashScript : public vt::Component {
    VT_COMPONENT(SplashScript)
public:
    void Start() override;
};

} // namespace vantorra
