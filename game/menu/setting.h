#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace vt {
class Slider;
class Text;
} // namespace vt

namespace vantorra {

// The traffic row of the menu's settings: its slider runs up to the machine's MaxTraffic and keeps
// the player's "TrafficDensity", which the next level start uses.
class Setting : public vt::Component {
    VT_COMPONENT(Setting)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    // The slider's value-changed event: stores the value as a whole number.
    void TrafficDensity();

    vt::Ref<vt::Slider> TrafficSlider;
    vt::Ref<vt::Text> TrafficValueText; // "5 CARS"

private:
    void showValue(int density);
};

} // namespace vantorra
