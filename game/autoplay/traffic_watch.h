#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace vt {
class Polyline;
struct LaneGraph;
enum class LightState;
} // namespace vt

namespace vantorra {

// What the road ahead allows a bus that follows a path: the speed (m/s) that keeps a safe gap
// behind the vehicles on its path, and that stops it before a red light where the path enters a
// signalled junction.
struct TrafficAhead {
    enum class Cause { None, Vehicle, Light };
    struct Vehicle {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0, 0, 1};
        float speed = 0; // m/s
        float length = 4.5f;
        float width = 1.9f;
    };
    struct Bus {
        float along = 0; // metres along the path
        float front = 6; // metres from its position to its front
        float halfWidth = 1.3f;
        float speed = 0; // m/s
    };
    using LightOf = std::function<vt::LightState(int junction, int approach)>;

    static constexpr float kBraking = 2.5f; // m/s^2 planned when slowing down
    static constexpr float kMinimumGap = 4; // metres kept to a standing vehicle
    static constexpr float kTimeGap = 1.2f; // seconds kept to a moving one
    static constexpr float kSideMargin = 0.5f;
    static constexpr float kNearFront = 15;    // metres ahead of the bus's middle ...
    static constexpr float kNearMargin = 1.0f; // ... where vehicles beside its way count this much wider
    static constexpr float kStopLineMargin = 3.5f;
    static constexpr float kLookFar = 90;
    // Vehicles heading against the path by more than this (cosine) count as oncoming.
    static constexpr float kOncoming = -0.5f;
    static constexpr float kPassingMargin = 0.6f; // metres between an oncoming vehicle and the bus
    // Oncoming traffic that passes within kSideMargin of the bus is passed at no more than
    // kPassingSpeed (m/s); a standing one with at least kSqueezeMargin metres to spare at kCreepSpeed.
    static constexpr float kPassingSpeed = 8.0f;
    static constexpr float kSqueezeMargin = 0.2f;
    static constexpr float kCreepSpeed = 2.0f;
    static constexpr float kStandingSpeed = 0.5f;
    static constexpr float kStandingMargin = 0.8f; // more berth near the front for a standing vehicle

    float speed = 1e6f;
    Cause cause = Cause::None;

    // The slowest of the limits the vehicles ahead set.
    static TrafficAhead BehindVehicles(const vt::Polyline& path, const Bus& bus,
                                       const std::vector<Vehicle>& vehicles);
    // The limit of the first signalled junction ahead whose light for the path's approach is red,
    // or yellow while the bus can still stop before it.
    static TrafficAhead AtLights(const vt::Polyline& path, const Bus& bus, const vt::LaneGraph& lanes,
                                 const LightOf& light);
    // Where the path turns, the bus's front goes straight on for a while: the limit that keeps a
    // clear kNoseGap (plus a second's travel) between its front and any vehicle in the box straight
    // ahead of it, kNoseMargin wider than the bus on each side.
    static constexpr float kNoseGap = 2.5f;
    static constexpr float kNoseMargin = 0.6f;
    static TrafficAhead BeforeTheFront(const glm::vec3& position, const glm::vec3& forward, const Bus& bus,
                                       const std::vector<Vehicle>& vehicles);
    // In a junction a car may stand at an angle near the bus's way, where the path's middle line
    // passes clear of it but the bus's front corner, cutting through the turn, would not: the limit
    // that stops the bus before its front half, driven on in kSweepStep steps as its driver steers
    // (for the point `lookAhead` metres on along the path) and kept kSweepMargin clear on every
    // side, would touch a standing vehicle that is not lined up with it.
    static constexpr float kSweepStep = 0.5f;
    static constexpr float kSweepMargin = 0.5f;
    static constexpr float kSweepLook = 8;   // metres looked ahead beyond the stopping distance
    static constexpr float kLinedUp = 0.94f; // |cosine| above which a vehicle is lined up with the bus
    static TrafficAhead AlongTheSweep(const vt::Polyline& path, const glm::vec3& position,
                                      const glm::vec3& forward, const Bus& bus, float lookAhead,
                                      const std::vector<Vehicle>& vehicles);
    // The tighter of two limits.
    static TrafficAhead Tighter(const TrafficAhead& a, const TrafficAhead& b) {
        return b.speed < a.speed ? b : a;
    }
};

} // namespace vantorra
