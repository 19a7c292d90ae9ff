#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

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
    value_ = clampValue(value_);
}

void Slider::Start() {
    value_ = clampValue(value_);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    if (std::isnan(v)) v = minValue_;
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    bool changedValue = v != value_;
    value_ = v;
    updateVisuals();
    if (!changedValue || !notify) return;
    valueChanged.emit(value_);
    onValueChanged.Invoke({&gameObject(), {}, value_, {}});
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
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

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reversed)
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->setAnchors(lo, hi);
    }
}

void Slider::setFromPointer(glm::vec2 screen) {
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.get())
        if (const Transform* p = handle->transform().parent())
            area = p->gameObject().GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const glm::vec2 local = area->ScreenToLocal(screen);
    const Rect r = area->rect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) setFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) setFromPointer(e.position);
}

} // namespace vt
