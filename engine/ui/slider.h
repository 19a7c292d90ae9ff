#pragma once

#include "engine/core/signal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace vt {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between minValue and maxValue (whole numbers if asked), set by dragging along it.
// The fill rectangle's anchors and the handle follow the value.
class Slider : public Selectable {
    VT_COMPONENT(Slider)
public:
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); fires onValueChanged when it changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent onValueChanged;
    Signal<float> valueChanged;

    bool handlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnDrag(const PointerEventData&) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(glm::vec2 screen);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

} // namespace vt
