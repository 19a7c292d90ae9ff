#pragma once

#include "engine/core/component.h"

namespace vt {
class Slider;
}

namespace vantorra {

// The pause panel's traffic-density setting: a change is confirmed and takes effect by restarting
// the level.
class PauseMenuChanges : public vt::Component {
    VT_COMPONENT(PauseMenuChanges)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    // The slider moved.
    void TrafficDensity();
    void Apply();
    void Discard();
    void Ok();

    vt::Ref<vt::GameObject> ApplyPanel;
    vt::Ref<vt::GameObject> applybtn;
    vt::Ref<vt::Slider> TrafficDensitySlider;
    int oldSliderValue = 0;
    int newSliderValue = 0;
};

} // namespace vantorra
