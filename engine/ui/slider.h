#pragma once

#include "engine/ui/value_control.h"

namespace vt {

using SliderDirection = ValueDirection;

// A value between minValue and maxValue (whole numbers if asked), set by dragging along it.
// Along its axis the fill rectangle's anchors and the handle follow the value; across it they keep
// their own anchors.
class Slider : public ValueControl {
    VT_COMPONENT(Slider)
public:
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;

    float normalizedValue() const;
    void setNormalizedValue(float t);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    Ref<RectTransform> fillRect;

    void OnPointerDown(const PointerEventData&) override;

private:
    float clampValue(float v) const override;
    void updateVisuals() override;
    void dragTo(const PointerEventData& e) override;
    void setFromPointer(glm::vec2 screen);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
};

} // namespace vt
