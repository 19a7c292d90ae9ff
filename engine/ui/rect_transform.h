#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

namespace vt {

class Canvas;

// The layout of a user-interface element inside its parent's rectangle:
// - anchorMin and anchorMax mark a box in the parent as fractions of its size (equal: a point);
// - the element's size is the box's size plus sizeDelta;
// - its pivot (fractions of its own size) sits at the box's pivot point plus anchoredPosition.
// Scale and rotation come from the object's Transform and turn about the pivot.
//
// The layout pass keeps the Transform's local position at the pivot, in the parent's units, so the
// world position of an element is its pivot in screen pixels. Moving the Transform directly (a move
// tween) shifts anchoredPosition by the same amount at the next layout pass.
class RectTransform : public Component {
    VT_COMPONENT(RectTransform)
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 pivot() const { return pivot_; }
    void setAnchorMin(glm::vec2 v);
    void setAnchorMax(glm::vec2 v);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setAnchoredPosition(glm::vec2 v);
    void setSizeDelta(glm::vec2 v);
    void setPivot(glm::vec2 v);
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The element's rectangle in its own units, relative to its pivot.
    Rect rect() const;
    // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> screenCorners() const;
    // The box around the corners in screen pixels.
    Rect screenRect() const;
    // Whether a screen point falls inside the (possibly scaled or turned) element.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;

    // Computed by the layout pass.
    struct Layout {
        Rect rect;                  // own units, relative to the pivot
        glm::vec2 localPivot{0.0f}; // pivot in the parent's units, relative to the parent's pivot
        std::uint64_t transformVersion = 0;
        glm::mat3 screenToLocal{1.0f}; // screen pixels -> own units, relative to the pivot
        std::array<glm::vec2, 4> corners{};
    };
    const Layout& layout() const;
    // Lays this element out inside the parent rectangle (own units of the parent, pivot-relative).
    void ApplyLayout(const Rect& parentRect);
    // A canvas's own rectangle, set by the layout pass (it covers the screen).
    void SetCanvasRect(const Rect& rect);
    static std::uint64_t LayoutGeneration();
    // Something the layout depends on changed (an element shown, hidden or added).
    static void MarkLayoutChanged();

private:
    void changed();
    void refreshScreenCache() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 writtenLocalPosition_{0.0f};
    bool laidOut_ = false;
    mutable Layout layout_;
};

} // namespace vt
