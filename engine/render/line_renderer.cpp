/*
 * Stores a line's points and works out its width and box from them. The methods that edit points
 * finish with boundsChanged(), and localBounds() then measures the current points and widths
 * afresh.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

namespace vt {

VT_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("positions", points_);
    f("useWorldSpace", useWorldSpace);
    f("loop", loop);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("widthMultiplier", widthMultiplier);
    f("startColor", startColor);
    f("endColor", endColor);
}

void LineRenderer::setPositionCount(int count) {
    count = std::max(0, count);
    glm::vec3 fill = points_.empty() ? glm::vec3(0.0f) : points_.back();
    points_.resize(static_cast<std::size_t>(count), fill);
    boundsChanged();
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    // An index outside the line is ignored and does not lengthen it.
    if (index < 0 || index >= positionCount()) return;
    points_[static_cast<std::size_t>(index)] = p;
    boundsChanged();
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    boundsChanged();
}

float LineRenderer::widthAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // From 1 to 3 with a multiplier of 2, the middle (t = 0.5) is 4 wide.
    return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
}

Bounds LineRenderer::localBounds() const {
    if (points_.empty()) return Bounds();
    Bounds b(points_[0], glm::vec3(0.0f));
    for (const glm::vec3& p : points_)
        b.Encapsulate(p);
    // The strip reaches half its width beyond its points: widths 1 and 3 with a multiplier of 2
    // pad by 3.
    float pad = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    b.extents += glm::vec3(pad);
    return b;
}

} // namespace vt
