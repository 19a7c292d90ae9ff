/*
 * Declares a component with a single door operation and a shared instance kept separately from
 * that of AnimController.
 */
#pragma once

#include "engine/core/component.h"

namespace vt {
class Animator;
}

namespace vantorra {

// The left-door variant of AnimController.
class AnimController1 : public vt::Component {
    VT_COMPONENT(AnimController1)
public:
    static vt::Ref<AnimController1> instance;

    void Start() override;
    void OnDestroy() override;
    void SetReverseLeft();

private:
    // Found on the same object in Start; null until then.
    vt::Ref<vt::Animator> animator_;
};

} // namespace vantorra
