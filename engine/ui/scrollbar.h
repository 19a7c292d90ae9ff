#pragma once

#include "engine/ui/value_control.h"

namespace vt {

using ScrollbarDirection = ValueDirection;

// A scroll position from 0 to 1 with a handle whose length is `size` of the track.
class Scrollbar : public ValueControl {
    VT_COMPONENT(Scrollbar)
public:
    void Fields(FieldVisitor& f) override;

    float size() const { return size_; }
    void setSize(float s);

    void OnBeginDrag(const PointerEventData&) override;

private:
    float clampValue(float v) const override;
    void updateVisuals() override;
    void dragTo(const PointerEventData& e) override;
    float size_ = 0.2f;
    float dragStartValue_ = 0;
};

// Moves its content inside its viewport; the scrollbars and the content follow each other.
// Position 0 shows the left (bottom) end of the content, 1 the right (top) end.
class ScrollRect : public Component, public PointerHandler {
    VT_COMPONENT(ScrollRect)
public:
    void Fields(FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // null: its own rectangle
    bool horizontal = true;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    glm::vec2 normalizedPosition() const { return position_; }
    void setNormalizedPosition(glm::vec2 p);

    bool handlesPointer() const override { return false; }
    bool handlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override;
    void OnDrag(const PointerEventData&) override;

private:
    void applyToContent();
    glm::vec2 scrollableSize() const;
    glm::vec2 position_{0.0f, 1.0f};
    glm::vec2 contentBase_{0.0f};
    glm::vec2 dragStartPosition_{0.0f};
    float lastHorizontal_ = -1;
    float lastVertical_ = -1;
};

} // namespace vt
