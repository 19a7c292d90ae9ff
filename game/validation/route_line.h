#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace vantorra::validation {

// A driven line: points in order, measured across the ground (x and z).
using Line = std::vector<glm::vec3>;

float FlatDistance(const glm::vec3& a, const glm::vec3& b);
float LineLength(const Line& line);
// Points every `spacing` metres along the line (its first and last point kept).
Line Resample(const Line& line, float spacing);

struct NearestOnLine {
    float along = 0;    // metres from the line's start
    float distance = 0; // flat distance from the point
};
// The line's point nearest to p; a line without points is infinitely far.
NearestOnLine Nearest(const Line& line, const glm::vec3& p);

// A trigger the bus drives through (a fare zone, a station, a checkpoint, a pick-up): a box in its
// own frame, in world units.
struct Zone {
    glm::vec3 center{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 half{0.5f};

    // Whether a bus whose middle passes p, `margin` metres to either side of it, touches the zone
    // (across the ground).
    bool touches(const glm::vec3& p, float margin) const;
};

// Metres along the line of the first of its points that touches the zone, or none.
std::optional<float> PassesThrough(const Line& samples, const Zone& zone, float margin);

} // namespace vantorra::validation
