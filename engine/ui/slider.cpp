/*
 * Maps a pointer position to a value in a range, and the value back to anchors. A press or drag
 * runs through setFromPointer() and setNormalizedValue() to setValue(), while updateVisuals() goes
 * the other way, from the value to the fill and handle. Changing a limit or the whole-number rule
 * passes the current value through set() again.
 */
#include "engine/ui/slider.h"

#include <algorithm>

namespace vt {

VT_REGISTER_COMPONENT(Slider)

void Slider::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("minValue", minValue_);
    f("maxValue", maxValue_);
    f("wholeNumbers", wholeNumbers_);
    f("value", value_);
    f("direction", direction);
    f("fillRect", fillRect);
    f("handleRect", handleRect);
    f("onValueChanged", onValueChanged.calls);
}

void Slider::Awake() {
    // Fields() binds value_ directly, without the clamp, so a loaded value is brought into range
    // here.
    value_ = clampValue(value_);
}

void Slider::Start() {
    value_ = clampValue(value_);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    return Clamped(v, minValue_, maxValue_, wholeNumbers_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below. With limits 10 and 30, a value of 15 gives 0.25.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

// Only the anchors along the slider's axis follow the value; across it the fill and the handle
// keep the anchors the content gave them, so a knob sized and centred across a thin track stays
// that size instead of stretching to the slider's height.
void Slider::updateVisuals() {
    const float t = normalizedValue();
    const int along = axis();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, with the handle then
        // at 0.75.
        lo[along] = reversed() ? 1 - t : 0;
        hi[along] = reversed() ? 1 : t;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[along] = hi[along] = reversed() ? 1 - t : t;
        handle->setAnchors(lo, hi);
    }
}

void Slider::setFromPointer(glm::vec2 screen) {
    RectTransform* area = nullptr;
    // The handle's anchors place it within its parent, so the pointer is measured there, with the
    // slider's own rectangle as the fallback. With r.x = -100 and width 200, local.x = 50 gives
    // 0.75, or 0.25 when reversed.
    if (RectTransform* handle = handleRect.get())
        if (const Transform* p = handle->transform().parent())
            area = p->gameObject().GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const glm::vec2 local = area->ScreenToLocal(screen);
    const Rect r = area->rect();
    float t = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                           : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (reversed()) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) setFromPointer(e.position);
}

void Slider::dragTo(const PointerEventData& e) {
    setFromPointer(e.position);
}

} // namespace vt
