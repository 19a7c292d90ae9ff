#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vt {
class CanvasGroup;
}

namespace vantorra {

// Lets the touch controls of the driving screen step back while the player drives with keys or a
// gamepad: they fade out, and come back at the first touch or mouse use. Faded, they still take
// a touch, so a player reaching for one finds it.
class TouchControlFade : public vt::Component {
    VT_COMPONENT(TouchControlFade)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void Update() override;

    std::vector<vt::Ref<vt::CanvasGroup>> controls;
    float fadeSeconds = 0.3f;
    float steppedBackAlpha = 0;

    // The alpha the controls are heading for with the device in use.
    float targetAlpha() const;
    float alpha() const { return alpha_; }

private:
    void apply();
    float alpha_ = 1;
};

} // namespace vantorra
