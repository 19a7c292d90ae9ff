/*
 * Turns anchors, pivot and offsets into a rectangle and a Transform position, and answers
 * questions in screen pixels from a cache. The setters store their value and raise a counter
 * shared by all elements; the numbers are worked out when ApplyLayout runs with the parent's
 * rectangle, so rect() shows the last pass until then. Screen corners and the inverse matrix are
 * rebuilt on demand, when the Transform's version no longer matches the cached one.
 */
#include "engine/ui/rect_transform.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(RectTransform)

namespace {
std::uint64_t& Generation() {
    static std::uint64_t generation = 1;
    return generation;
}
} // namespace

std::uint64_t RectTransform::LayoutGeneration() {
    return Generation();
}
void RectTransform::MarkLayoutChanged() {
    ++Generation();
}

void RectTransform::Fields(FieldVisitor& f) {
    f("anchorMin", anchorMin_);
    f("anchorMax", anchorMax_);
    f("anchoredPosition", anchoredPosition_);
    f("sizeDelta", sizeDelta_);
    f("pivot", pivot_);
}

void RectTransform::OnEnable() {
    changed();
}
void RectTransform::OnDisable() {
    changed();
}

void RectTransform::changed() {
    ++Generation();
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (!laidOut_) return anchoredPosition_;
    // A move of the Transform since the last layout pass counts at once.
    return anchoredPosition_ + (glm::vec2(transform().localPosition()) - writtenLocalPosition_);
}

void RectTransform::setAnchorMin(glm::vec2 v) {
    anchorMin_ = v;
    changed();
}

void RectTransform::setAnchorMax(glm::vec2 v) {
    anchorMax_ = v;
    changed();
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    changed();
}

void RectTransform::setAnchoredPosition(glm::vec2 v) {
    if (laidOut_)
        writtenLocalPosition_ = glm::vec2(transform().localPosition()); // the new value replaces any move
    anchoredPosition_ = v;
    changed();
}

void RectTransform::setSizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
    changed();
}

void RectTransform::setPivot(glm::vec2 v) {
    pivot_ = v;
    changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    float parentSize = 0;
    if (const Transform* p = transform().parent())
        if (const auto* prt = p->gameObject().GetComponent<RectTransform>())
            parentSize = prt->rect().size()[axis];
    // Solves size = anchor box + sizeDelta: anchors 0.25..0.75 in a parent 200 wide span 100, so a
    // size of 150 stores 50.
    sizeDelta_[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parentSize;
    changed();
}

void RectTransform::SetCanvasRect(const Rect& rect) {
    if (!(rect == layout_.rect)) {
        layout_.rect = rect;
        // The corners depend on the rectangle too, so a new one resets the version to have
        // refreshScreenCache rebuild them.
        layout_.transformVersion = 0;
    }
    sizeDelta_ = rect.size();
    writtenLocalPosition_ = glm::vec2(transform().localPosition());
    // Keeps later moves of the canvas's Transform from counting as a shift of anchoredPosition.
    laidOut_ = false;
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    glm::vec2 current(transform().localPosition());
    // Takes in a direct move before the position is overwritten below: written at 50 and found at
    // 60, the offset grows by 10.
    if (laidOut_ && current != writtenLocalPosition_) anchoredPosition_ += current - writtenLocalPosition_;

    const glm::vec2 pmin = parentRect.min(), psize = parentRect.size();
    // For a parent from x -100 to 100, anchors 0 and 1, sizeDelta -20, pivot 0.5 and offset 5, the
    // size is 180, the pivot lands at 5 and rect.x is -90.
    const glm::vec2 amin = pmin + anchorMin_ * psize, amax = pmin + anchorMax_ * psize;
    const glm::vec2 size = (amax - amin) + sizeDelta_;
    const glm::vec2 pivotPos = amin + (amax - amin) * pivot_ + anchoredPosition_;
    Rect rect{-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    if (!(rect == layout_.rect)) {
        layout_.rect = rect;
        layout_.transformVersion = 0;
    }
    layout_.localPivot = pivotPos;
    if (current != pivotPos) {
        glm::vec3 p = transform().localPosition();
        transform().setLocalPosition({pivotPos.x, pivotPos.y, p.z});
    }
    writtenLocalPosition_ = pivotPos;
    laidOut_ = true;
}

void RectTransform::refreshScreenCache() const {
    const std::uint64_t version = transform().version();
    if (layout_.transformVersion == version) return;
    const glm::mat4& m = transform().localToWorldMatrix();
    // Only the x and y parts count: a and b are where the unit axes go, t is the pivot on screen.
    const glm::vec2 a(m[0]), b(m[1]), t(m[3]);
    const Rect& r = layout_.rect;
    auto toScreen = [&](float x, float y) { return a * x + b * y + t; };
    layout_.corners = {toScreen(r.x, r.y), toScreen(r.x, r.y + r.height),
                       toScreen(r.x + r.width, r.y + r.height), toScreen(r.x + r.width, r.y)};
    glm::mat3 forward(glm::vec3(a, 0), glm::vec3(b, 0), glm::vec3(t, 1));
    float det = a.x * b.y - a.y * b.x;
    // An element with no area has no inverse; the zero matrix marks it, as element [2][2] is
    // otherwise not 0.
    layout_.screenToLocal = std::abs(det) > 1e-12f ? glm::inverse(forward) : glm::mat3(0.0f);
    layout_.transformVersion = version;
}

const RectTransform::Layout& RectTransform::layout() const {
    refreshScreenCache();
    return layout_;
}

Rect RectTransform::rect() const {
    return layout_.rect;
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    return layout().corners;
}

Rect RectTransform::screenRect() const {
    const auto& c = layout().corners;
    // A turned element gets a larger box: a square of 100 at 45 degrees gives about 141.
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return Rect::FromMinMax(lo, hi);
}

// A collapsed element maps each point to (0, 0).
glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return glm::vec2(layout().screenToLocal * glm::vec3(screen, 1.0f));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    const Layout& l = layout();
    if (l.screenToLocal[2][2] == 0.0f) return false; // collapsed (scale 0)
    return l.rect.Contains(glm::vec2(l.screenToLocal * glm::vec3(screen, 1.0f)));
}

} // namespace vt
