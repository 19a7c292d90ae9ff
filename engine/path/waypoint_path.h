#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vt {

// A list of waypoints: its own `points` (in the object's local space) or, when it has none, the
// positions of its children in order.
class WaypointPath : public Component {
    VT_COMPONENT(WaypointPath)
public:
    void Fields(FieldVisitor& f) override;

    std::vector<glm::vec3> points;
    bool loop = false;

    std::vector<glm::vec3> worldPoints() const;
};

// The waypoints an object stands for: its WaypointPath, else its children's positions.
std::vector<glm::vec3> WaypointsOf(const GameObject& pathObject);

// A polyline measured along its length.
class Polyline {
public:
    Polyline() = default;
    explicit Polyline(std::vector<glm::vec3> points);

    const std::vector<glm::vec3>& points() const { return points_; }
    float length() const { return distances_.empty() ? 0 : distances_.back(); }
    float distanceAt(std::size_t point) const { return distances_[point]; }
    bool empty() const { return points_.size() < 2; }
    glm::vec3 pointAt(float s) const;
    glm::vec3 directionAt(float s) const;
    // The segment that holds distance s.
    std::size_t segmentAt(float s) const;
    // Distance along the line of the point nearest to p among segments first..last.
    float project(const glm::vec3& p, std::size_t first, std::size_t last) const;

private:
    std::vector<glm::vec3> points_;
    std::vector<float> distances_;
};

} // namespace vt
