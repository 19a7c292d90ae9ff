/*
 * Keeps a dragged number within its range: set clamps and stores it, moves the visuals, then
 * notifies if it changed.
 */
#include "engine/ui/value_control.h"

#include "engine/content/name_check.h"

#include <algorithm>
#include <cmath>

namespace vt {

void ValueControl::CheckNames(NameCheck& check) const {
    check.calls("onValueChanged", onValueChanged.calls);
}

bool ValueControl::horizontal() const {
    return direction == ValueDirection::LeftToRight || direction == ValueDirection::RightToLeft;
}

bool ValueControl::reversed() const {
    return direction == ValueDirection::RightToLeft || direction == ValueDirection::TopToBottom;
}

float ValueControl::Clamped(float v, float min, float max, bool wholeNumbers) {
    // NaN would pass through std::clamp, as comparisons with it are false.
    if (std::isnan(v)) v = min;
    // std::clamp needs its limits in order; with min 10 and max 0, 15 becomes 10.
    v = std::clamp(v, std::min(min, max), std::max(min, max));
    return wholeNumbers ? std::round(v) : v;
}

void ValueControl::set(float v, bool notify) {
    v = clampValue(v);
    const bool changedValue = v != value_;
    value_ = v;
    // Runs for an unchanged value too, so the visuals can be refreshed.
    updateVisuals();
    if (!changedValue || !notify) return;
    valueChanged.emit(value_);
    onValueChanged.Invoke({&gameObject(), {}, value_, {}});
}

void ValueControl::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) dragTo(e);
}

} // namespace vt
