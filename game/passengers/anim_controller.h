#pragma once

#include "engine/core/component.h"

namespace vt {
class Animator;
}

namespace vantorra {

// Door animations of a stop scene's bus, driven by its animation events.
class AnimController : public vt::Component {
    VT_COMPONENT(AnimController)
public:
    static vt::Ref<AnimController> instance;

    void Start() override;
    void OnDestroy() override;
    void SetReverseRight();
    void SetReverseLeft();

private:
    vt::Ref<vt::Animator> animator_;
};

} // namespace vantorra
