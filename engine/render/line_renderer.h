#pragma once

#include "engine/render/renderer.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vt {

// A strip through a list of points (the GPS line), with a width that runs from start to end.
class LineRenderer : public Renderer {
    VT_COMPONENT(LineRenderer)
public:
    void Fields(FieldVisitor& f) override;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Grows with copies of the last point (or the origin), or drops points from the end.
    void setPositionCount(int count);
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& positions() const { return points_; }

    // The width at a point of the line, 0 at its start and 1 at its end.
    float widthAt(float t) const;
    Bounds localBounds() const override;

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();

protected:
    bool boundsInWorldSpace() const override { return useWorldSpace; }

private:
    std::vector<glm::vec3> points_;
};

} // namespace vt
