#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <string>

namespace vantorra {

// Removes its own object in every scene but the one named "Menu".
class DestroyCustom : public vt::Component {
    VT_COMPONENT(DestroyCustom)
public:
    void Start() override;
    void FixedUpdate() override;

private:
    std::string sceneName_;
};

} // namespace vantorra
