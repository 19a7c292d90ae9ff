#pragma once

#include "engine/core/signal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace vt {

enum class ValueDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A control holding a number that the player sets by dragging along it (sliders, scrollbars).
// Setting the value keeps it in the control's range and moves the handle; when the value changed
// and the setter notifies, valueChanged and then the onValueChanged calls fire.
class ValueControl : public Selectable {
public:
    void CheckNames(NameCheck& check) const override;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }

    ValueDirection direction = ValueDirection::LeftToRight;
    Ref<RectTransform> handleRect;
    UIEvent onValueChanged;
    Signal<float> valueChanged;

    bool handlesDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;

protected:
    bool horizontal() const;
    bool reversed() const;
    int axis() const { return horizontal() ? 0 : 1; }

    // `v` as the control keeps it: within its range, rounded where it takes whole numbers.
    virtual float clampValue(float v) const = 0;
    virtual void updateVisuals() = 0;
    // Follows a drag over the control while it is interactable.
    virtual void dragTo(const PointerEventData& e) = 0;

    void set(float v, bool notify);
    // Within min and max (either way round), NaN as min, rounded for whole numbers.
    static float Clamped(float v, float min, float max, bool wholeNumbers);

    float value_ = 0;
};

} // namespace vt
