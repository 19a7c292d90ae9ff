#pragma once

#include "engine/core/component.h"

namespace vt {
class Animator;
}

namespace vantorra {

// An animation played forward and in reverse on alternate calls of AnimPLay.
class AnimControl : public vt::Component {
    VT_COMPONENT(AnimControl)
public:
    void Start() override;
    void AnimPLay();
    void SetReverse();

private:
    vt::Ref<vt::Animator> animator_;
    int calls_ = 0;
};

} // namespace vantorra
