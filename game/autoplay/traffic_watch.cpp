#include "game/autoplay/traffic_watch.h"

#include "engine/path/waypoint_path.h"
#include "engine/traffic/lane_graph.h"
#include "engine/traffic/traffic_lights.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantorra {

namespace {

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// The speed from which a bus braking at kBraking stops within `room` metres, above `floor`.
float StoppingSpeed(float room, float floor = 0) {
    return floor + std::sqrt(2 * TrafficAhead::kBraking * std::max(0.0f, room));
}

float AcrossPath(const TrafficAhead::Vehicle& v, float towards) {
    const float turned = std::sqrt(std::max(0.0f, 1 - towards * towards));
    return (v.length * turned + v.width * std::abs(towards)) * 0.5f;
}

float Horizon(const TrafficAhead::Bus& bus) {
    return std::min(TrafficAhead::kLookFar, bus.speed * bus.speed / (2 * TrafficAhead::kBraking) + 40);
}

// A rectangle on the ground: its middle, unit heading and half extents along and across it.
struct Box {
    glm::vec2 middle, heading;
    float halfLength, halfWidth;
};

// Whether two rectangles overlap: no axis of either separates them.
bool Overlap(const Box& a, const Box& b) {
    const glm::vec2 d = b.middle - a.middle;
    for (const Box* axisOf : {&a, &b})
        for (const glm::vec2 axis : {axisOf->heading, glm::vec2(-axisOf->heading.y, axisOf->heading.x)}) {
            const auto reach = [&axis](const Box& box) {
                const glm::vec2 side(-box.heading.y, box.heading.x);
                return box.halfLength * std::abs(glm::dot(box.heading, axis)) +
                       box.halfWidth * std::abs(glm::dot(side, axis));
            };
            if (std::abs(glm::dot(d, axis)) > reach(a) + reach(b)) return false;
        }
    return true;
}

// The ground rectangle holding the path's points `first` to `last`: no point of the segments between
// them lies outside it, so a place farther than some reach from it is farther from all of them.
struct FlatBounds {
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};

    void add(const glm::vec3& p) {
        min = glm::min(min, Flat(p));
        max = glm::max(max, Flat(p));
    }
    // Whether `p` is farther than `reach` from the rectangle, with room for rounding in the callers'
    // own distances.
    bool beyond(const glm::vec2& p, float reach) const {
        constexpr float kRounding = 0.05f;
        const glm::vec2 outside = glm::max(glm::vec2(0), glm::max(min - p, p - max));
        return glm::length(outside) > reach + kRounding;
    }
};

FlatBounds PointsBetween(const vt::Polyline& path, std::size_t first, std::size_t last) {
    FlatBounds bounds;
    const auto& points = path.points();
    for (std::size_t i = first; i <= last && i < points.size(); ++i)
        bounds.add(points[i]);
    return bounds;
}

} // namespace

TrafficAhead TrafficAhead::BehindVehicles(const vt::Polyline& path, const Bus& bus,
                                          const std::vector<Vehicle>& vehicles) {
    TrafficAhead limit;
    if (path.empty()) return limit;
    const float end = std::min(path.length(), bus.along + bus.front + Horizon(bus));
    const auto& points = path.points();
    // The segments the search below walks, and the widest berth it gives a vehicle beside them.
    const std::size_t first = path.segmentAt(bus.along);
    std::size_t last = first;
    while (last + 1 < points.size() && path.distanceAt(last) < end)
        ++last;
    const FlatBounds walked = PointsBetween(path, first, last);
    const float widestBerth = bus.halfWidth + kSideMargin + kNearMargin + kStandingMargin;
    for (const Vehicle& v : vehicles) {
        const glm::vec2 p = Flat(v.position);
        if (walked.beyond(p, widestBerth + (v.length + v.width) * 0.5f)) continue;
        // The first place along the path ahead that passes beside the vehicle, closer than both
        // half widths.
        for (std::size_t i = path.segmentAt(bus.along); i + 1 < points.size() && path.distanceAt(i) < end;
             ++i) {
            const glm::vec2 a = Flat(points[i]), b = Flat(points[i + 1]);
            const glm::vec2 ab = b - a;
            const float length = glm::length(ab);
            if (length < 1e-3f) continue;
            const float t = std::clamp(glm::dot(p - a, ab) / (length * length), 0.0f, 1.0f);
            const float side = glm::length(p - (a + ab * t));
            const float reach = std::max(v.length, v.width) * 0.5f;
            const glm::vec2 heading = Flat(v.forward);
            const float headingLength = glm::length(heading);
            const float towards =
                headingLength < 1e-3f ? 0.0f : glm::dot(heading / headingLength, ab / length);
            // How far the vehicle reaches across the path: a car turning across it reaches with
            // its length.
            const float across = AcrossPath(v, towards);
            // Near the bus's front its corners swing wide in the bends: a wider berth there.
            // A standing vehicle there is given more still: the bus turns past it.
            const bool nearFront = path.distanceAt(i) + t * length - bus.along < kNearFront;
            const float near = !nearFront                 ? 0.0f
                               : v.speed < kStandingSpeed ? kNearMargin + kStandingMargin
                                                          : kNearMargin;
            if (side > bus.halfWidth + across + kSideMargin + near) continue;
            const float at = path.distanceAt(i) + t * length;
            if (at > end) break;
            const float clearance = side - bus.halfWidth - across;
            if (towards < kOncoming && at > bus.along) {
                // Oncoming traffic that keeps to its own side passes, slowly where the two pass close;
                // one that stands just clear is crept past; one that would touch the bus is waited
                // for as if it stood.
                if (clearance > kPassingMargin) {
                    if (kPassingSpeed < limit.speed) limit = {kPassingSpeed, Cause::Vehicle};
                    break;
                }
                if (clearance > kSqueezeMargin && v.speed < kStandingSpeed) {
                    if (kCreepSpeed < limit.speed) limit = {kCreepSpeed, Cause::Vehicle};
                    break;
                }
            }
            // Beside or behind the bus's middle: not in its way.
            if (at <= bus.along) break;
            const float along = std::max(0.0f, v.speed * towards);
            const float gap = at - reach - bus.along - bus.front;
            const float room = gap - kMinimumGap - kTimeGap * along;
            const float speed = room <= 0 ? 0.0f : StoppingSpeed(room, along);
            if (speed < limit.speed) limit = {speed, Cause::Vehicle};
            break;
        }
    }
    return limit;
}

TrafficAhead TrafficAhead::BeforeTheFront(const glm::vec3& position, const glm::vec3& forward, const Bus& bus,
                                          const std::vector<Vehicle>& vehicles) {
    TrafficAhead limit;
    const glm::vec2 ahead = glm::normalize(Flat(forward)), right(ahead.y, -ahead.x);
    const float reach = bus.front + kNoseGap + bus.speed;
    for (const Vehicle& v : vehicles) {
        const glm::vec2 d = Flat(v.position) - Flat(position);
        const glm::vec2 heading = Flat(v.forward);
        const float towards = glm::length(heading) < 1e-3f ? 0.0f : glm::dot(glm::normalize(heading), ahead);
        // The vehicle's half extent along the bus's heading and across it.
        const float turned = std::sqrt(std::max(0.0f, 1 - towards * towards));
        const float alongHalf = (v.length * std::abs(towards) + v.width * turned) * 0.5f;
        const float acrossHalf = (v.length * turned + v.width * std::abs(towards)) * 0.5f;
        const float front = glm::dot(d, ahead) - alongHalf; // its nearest end, from the bus's middle
        if (front <= 0 || front > reach) continue;
        if (std::abs(glm::dot(d, right)) > bus.halfWidth + acrossHalf + kNoseMargin) continue;
        const float room = front - bus.front - kNoseGap;
        const float speed = room <= 0 ? 0.0f : StoppingSpeed(room);
        if (speed < limit.speed) limit = {speed, Cause::Vehicle};
    }
    return limit;
}

TrafficAhead TrafficAhead::AlongTheSweep(const vt::Polyline& path, const glm::vec3& position,
                                         const glm::vec3& forward, const Bus& bus, float lookAhead,
                                         const std::vector<Vehicle>& vehicles) {
    TrafficAhead limit;
    if (path.empty() || glm::length(Flat(forward)) < 1e-3f) return limit;
    const float look = bus.speed * bus.speed / (2 * kBraking) + kSweepLook;
    glm::vec2 at = Flat(position), heading = glm::normalize(Flat(forward));
    std::vector<Box> standing;
    for (const Vehicle& v : vehicles) {
        const glm::vec2 towards = Flat(v.forward);
        if (v.speed >= kStandingSpeed || glm::length(towards) < 1e-3f) continue;
        if (glm::length(Flat(v.position) - at) > look + bus.front + v.length) continue;
        standing.push_back({Flat(v.position), glm::normalize(towards), v.length * 0.5f, v.width * 0.5f});
    }
    const float aim = std::max(lookAhead, bus.speed * 1.1f);
    for (float ahead = 0; !standing.empty() && ahead <= look; ahead += kSweepStep) {
        const Box front{at + heading * (bus.front * 0.5f), heading, bus.front * 0.5f + kSweepMargin,
                        bus.halfWidth + kSweepMargin};
        for (const Box& v : standing) {
            if (std::abs(glm::dot(v.heading, heading)) > kLinedUp) continue;
            if (!Overlap(front, v)) continue;
            return {ahead <= kSweepStep ? 0.0f : StoppingSpeed(ahead - kSweepStep), Cause::Vehicle};
        }
        // One step of the driver's pursuit of its aim point: the arc through it.
        const glm::vec2 d = Flat(path.pointAt(bus.along + ahead + aim)) - at;
        const float distance = glm::length(d);
        if (distance < 1e-3f) break;
        const float curvature = 2 * glm::dot(d, glm::vec2(-heading.y, heading.x)) / (distance * distance);
        const float turn = curvature * kSweepStep;
        at += heading * kSweepStep;
        heading =
            glm::normalize(heading * std::cos(turn) + glm::vec2(-heading.y, heading.x) * std::sin(turn));
    }
    return limit;
}

TrafficAhead TrafficAhead::AtLights(const vt::Polyline& path, const Bus& bus, const vt::LaneGraph& lanes,
                                    const LightOf& light) {
    TrafficAhead limit;
    if (path.empty()) return limit;
    const float end = std::min(path.length(), bus.along + bus.front + Horizon(bus));
    const glm::vec2 here = Flat(path.pointAt(bus.along));
    // The stretch the search below steps along: a junction whose circle misses it is never entered.
    const FlatBounds stepped =
        PointsBetween(path, path.segmentAt(bus.along + bus.front), path.segmentAt(end) + 1);
    for (const vt::TrafficJunction& j : lanes.junctions) {
        if (!j.signalled) continue;
        const glm::vec2 centre = Flat(j.center);
        if (glm::length(centre - here) > end - bus.along + j.radius) continue;
        if (stepped.beyond(centre, j.radius)) continue;
        // Where the path first enters the junction's circle ahead of the bus's front.
        constexpr float kStep = 1.5f;
        bool outside = glm::length(Flat(path.pointAt(bus.along + bus.front)) - centre) > j.radius;
        if (!outside) continue; // already in it: the bus goes on
        for (float s = bus.along + bus.front; s <= end; s += kStep) {
            if (glm::length(Flat(path.pointAt(s)) - centre) > j.radius) continue;
            float along = 0;
            const int laneId = lanes.nearestLane(path.pointAt(std::max(bus.along, s - 3)), &along);
            if (laneId < 0) break;
            const vt::TrafficLane& lane = lanes.lanes[static_cast<std::size_t>(laneId)];
            if (lane.junction < 0 || &lanes.junctions[static_cast<std::size_t>(lane.junction)] != &j) break;
            const vt::LightState state = light(lane.junction, lane.approach);
            const float room = s - bus.along - bus.front - kStopLineMargin;
            const bool canStop = room > bus.speed * bus.speed / (2 * kBraking);
            if (state == vt::LightState::Red || (state == vt::LightState::Yellow && canStop)) {
                const float speed = StoppingSpeed(room);
                if (speed < limit.speed) limit = {speed, Cause::Light};
            }
            break;
        }
    }
    return limit;
}

} // namespace vantorra
