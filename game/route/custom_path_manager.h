#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vt {
class LineRenderer;
}

namespace vantorra {

// The preview's route curve: a Catmull-Rom spline through the waypoint objects, optionally drawn
// as a line a metre above them.
class CustomPathManager : public vt::Component {
    VT_COMPONENT(CustomPathManager)
public:
    void Fields(vt::FieldVisitor& f) override;

    // Position on the curve, t from 0 (first waypoint) to 1 (last); the start with no curve.
    glm::vec3 GetPoint(float t) const;
    // Rebuilds `points` from the waypoints (the first and last repeated at the ends) and the line
    // from 10 samples per point; does nothing with fewer than two waypoints.
    void DrawCurved();
    bool hasCurve() const { return points.size() >= 4; }

    vt::Ref<vt::LineRenderer> lineRenderer;
    std::vector<vt::Ref<vt::GameObject>> waypoints;
    bool drawLinrendrer = true;
    std::vector<glm::vec3> points;

    static constexpr float kLineHeight = 1.0f;
};

} // namespace vantorra
