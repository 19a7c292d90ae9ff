/*
 * Keeps scroll handles and scrolled content in step with positions from 0 to 1. A Scrollbar turns
 * its value and size into the handle's anchors. A ScrollRect holds a position for both axes,
 * pushes it to its bars and its content, and in LateUpdate picks up a bar that was moved. Both
 * kinds of drag measure from the press and add to the value saved by OnBeginDrag, so that call has
 * to come first.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(Scrollbar)
VT_REGISTER_COMPONENT(ScrollRect)

namespace {
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
} // namespace

void Scrollbar::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("value", value_);
    f("size", size_);
    f("direction", direction);
    f("handleRect", handleRect);
    f("onValueChanged", onValueChanged.calls);
}

float Scrollbar::clampValue(float v) const {
    return Clamped(v, 0, 1, false);
}

void Scrollbar::setSize(float s) {
    size_ = Clamp01(s);
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int along = axis();
    const float t = reversed() ? 1 - value_ : value_;
    glm::vec2 lo(0.0f), hi(1.0f);
    // The handle travels only the free part: value 0.5 and size 0.2 give 0.4 to 0.6.
    lo[along] = t * (1 - size_);
    hi[along] = lo[along] + size_;
    handle->setAnchors(lo, hi);
}

void Scrollbar::OnBeginDrag(const PointerEventData&) {
    dragStartValue_ = value_;
}

void Scrollbar::dragTo(const PointerEventData& e) {
    const RectTransform* track = GetComponent<RectTransform>();
    if (!track) return;
    const int along = axis();
    const glm::vec2 from = track->ScreenToLocal(e.pressPosition), to = track->ScreenToLocal(e.position);
    // Track left for the handle: 200 long with size 0.25 leaves 150, so a drag of 30 changes the
    // value by 0.2.
    const float span = track->rect().size()[along] * (1 - size_);
    if (span <= 0) return;
    float delta = (to[along] - from[along]) / span;
    if (reversed()) delta = -delta;
    setValue(dragStartValue_ + delta);
}

void ScrollRect::Fields(FieldVisitor& f) {
    f("content", content);
    f("viewport", viewport);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("horizontalScrollbar", horizontalScrollbar);
    f("verticalScrollbar", verticalScrollbar);
}

void ScrollRect::Start() {
    if (content) contentBase_ = content->anchoredPosition(); // the authored position shows the left/top end
    if (Scrollbar* h = horizontalScrollbar.get()) position_.x = h->value();
    if (Scrollbar* v = verticalScrollbar.get()) position_.y = v->value();
    lastHorizontal_ = position_.x;
    lastVertical_ = position_.y;
    applyToContent();
}

glm::vec2 ScrollRect::scrollableSize() const {
    const RectTransform* view = viewport ? viewport.get() : GetComponent<RectTransform>();
    if (!content || !view) return glm::vec2(0.0f);
    // Content smaller than the view gives 0, which leaves it at its base position on that axis.
    return glm::max(glm::vec2(0.0f), content->rect().size() - view->rect().size());
}

void ScrollRect::applyToContent() {
    RectTransform* c = content.get();
    if (!c) return;
    const glm::vec2 range = scrollableSize();
    glm::vec2 p = c->anchoredPosition();
    if (horizontal) p.x = contentBase_.x - position_.x * range.x;
    // Position 1 is the top: with a range of 300, 0.25 raises the content by 225.
    if (vertical) p.y = contentBase_.y + (1 - position_.y) * range.y;
    // setAnchoredPosition marks the layout changed, and LateUpdate leads here each time, so an
    // equal value is skipped.
    if (p != c->anchoredPosition()) c->setAnchoredPosition(p);
}

void ScrollRect::setNormalizedPosition(glm::vec2 p) {
    position_ = glm::vec2(Clamp01(p.x), Clamp01(p.y));
    if (Scrollbar* h = horizontalScrollbar.get()) h->setValue(position_.x);
    if (Scrollbar* v = verticalScrollbar.get()) v->setValue(position_.y);
    lastHorizontal_ = position_.x;
    lastVertical_ = position_.y;
    applyToContent();
}

void ScrollRect::LateUpdate() {
    glm::vec2 p = position_;
    if (Scrollbar* h = horizontalScrollbar.get(); h && h->value() != lastHorizontal_) p.x = h->value();
    if (Scrollbar* v = verticalScrollbar.get(); v && v->value() != lastVertical_) p.y = v->value();
    // Applied even when no bar moved, since the content or view may have changed size.
    if (p != position_)
        setNormalizedPosition(p);
    else
        applyToContent();
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragStartPosition_ = position_;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    const RectTransform* view = viewport ? viewport.get() : GetComponent<RectTransform>();
    if (!view) return;
    const glm::vec2 range = scrollableSize();
    const glm::vec2 moved = view->ScreenToLocal(e.position) - view->ScreenToLocal(e.pressPosition);
    glm::vec2 p = dragStartPosition_;
    if (horizontal && range.x > 0) p.x -= moved.x / range.x;
    // The content follows the pointer: 30 units up with a range of 300 lowers p.y by 0.1, which
    // raises the content by 30.
    if (vertical && range.y > 0) p.y -= moved.y / range.y;
    setNormalizedPosition(p);
}

} // namespace vt
