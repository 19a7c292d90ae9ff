#pragma once

#include "engine/core/component.h"

namespace vantorra {

// On a scripted car whose first child is its body: the car is hidden and waits while no camera
// sees it (from the start, and 4 s after the last camera loses it), and goes on as soon as one does.
// Its root keeps a renderer of its own, which is what the cameras see.
class StateController1 : public vt::Component {
    VT_COMPONENT(StateController1)
public:
    static constexpr double kHideDelay = 4;

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void hide();
    vt::Task HideLater();
};

} // namespace vantorra
