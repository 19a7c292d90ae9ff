#include "game/gameplay/touch_control_fade.h"

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "game/gameplay/device_in_use.h"

#include <algorithm>

namespace vantorra {

VT_REGISTER_COMPONENT(TouchControlFade)

void TouchControlFade::Fields(vt::FieldVisitor& f) {
    f("controls", controls);
    f("fadeSeconds", fadeSeconds);
    f("steppedBackAlpha", steppedBackAlpha);
}

float TouchControlFade::targetAlpha() const {
    return DeviceInUse::Current() == Device::Pointer ? 1.0f : steppedBackAlpha;
}

// Shown again (after a stop scene or the pause menu) the controls are at once as the device
// wants them, without fading in over the view.
void TouchControlFade::OnEnable() {
    alpha_ = targetAlpha();
    apply();
}

void TouchControlFade::Update() {
    const float target = targetAlpha();
    if (alpha_ == target) return;
    // Real time: the pause menu freezes game time but a touch must still bring the controls back.
    const float step = fadeSeconds > 0 ? vt::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    alpha_ = target > alpha_ ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
    apply();
}

void TouchControlFade::apply() {
    for (const auto& group : controls)
        if (group) group->alpha = alpha_;
}

} // namespace vantorra
