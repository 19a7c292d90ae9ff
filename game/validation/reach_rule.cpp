#include "game/validation/reach_rule.h"

#include "engine/nav/nav_mesh.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vantorra::validation {
namespace {

glm::vec3 FlatDirection(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d = to - from;
    d.y = 0;
    const float length = glm::length(d);
    return length > 1e-4f ? d / length : glm::vec3(0);
}

float DegreesBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

// The widest turn a vehicle can take through a bend of `degrees` where each road leaves `room`
// metres to either side of its middle: its arc may swing from the outer edge of one road, past
// the inner corner, to the outer edge of the other.
float WidestTurn(float degrees, float room) {
    const float versine = 1 - std::cos(glm::radians(degrees) * 0.5f);
    return versine > 1e-4f ? 2 * room / versine : 1e9f;
}

float Cross(const glm::vec3& a, const glm::vec3& b) {
    return a.x * b.z - a.z * b.x;
}

// Where the lines p + a t and q + b u meet, across the ground; none when they run (nearly) parallel.
std::optional<glm::vec3> Meet(const glm::vec3& p, const glm::vec3& a, const glm::vec3& q,
                              const glm::vec3& b) {
    const float d = Cross(a, b);
    if (std::abs(d) < 0.05f) return std::nullopt;
    const float t = Cross(q - p, b) / d;
    return p + a * t;
}

// The unit vector a quarter turn from `a`, to the side `sign` (+1: the side b turns to when cross > 0).
glm::vec3 Side(const glm::vec3& a, float sign) {
    return glm::vec3(-a.z, 0, a.x) * sign;
}

bool OnDrivable(const glm::vec3& point) {
    constexpr float kTolerance = 0.6f; // the mesh keeps its agent's radius off its edges
    const int drivable = vt::NavMesh::Area(vt::kNavAreaRoad) | vt::NavMesh::Area(vt::kNavAreaDirt) |
                         vt::NavMesh::Area(vt::kNavAreaGround);
    auto hit = vt::NavMesh::SamplePosition(point, 3, drivable);
    return hit && std::hypot(hit->position.x - point.x, hit->position.z - point.z) <= kTolerance;
}

// The bus's body, `half` metres to either side of its middle at `point`, across `normal`.
bool BodyOnDrivable(const glm::vec3& point, const glm::vec3& normal, float half) {
    return OnDrivable(point + normal * half) && OnDrivable(point - normal * half);
}

} // namespace

bool ReachRule::roomOnGround(const LevelCheck& level, const glm::vec3& in, const glm::vec3& a,
                             const glm::vec3& out, const glm::vec3& b) const {
    constexpr float kShiftStep = 0.5f, kMostShift = 6, kJoin = 10, kStep = 1.5f;
    const float radius = level.bus.turnRadius, half = level.bus.halfWidth();
    const float turnSide = Cross(a, b) >= 0 ? 1.0f : -1.0f;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // The lines may move outwards (away from the turn's centre) or a little inwards.
    for (float s1 = -1; s1 <= kMostShift; s1 += kShiftStep)
        for (float s2 = -1; s2 <= kMostShift; s2 += kShiftStep) {
            const glm::vec3 p = in - Side(a, turnSide) * s1, q = out - Side(b, turnSide) * s2;
            glm::vec3 start; // where the arc leaves the first line
            if (auto meet = Meet(p, a, q, b))
                start = *meet - a * (radius * std::tan(angle * 0.5f));
            else if (s2 > -1)
                continue; // turning back: the arc decides where the second line lies
            else
                start = p + a * glm::dot(out - p, a);
            const glm::vec3 centre = start + Side(a, turnSide) * radius;
            bool fits = true;
            for (float along = -kJoin; fits && along <= 0; along += kStep)
                fits = BodyOnDrivable(start + a * along, Side(a, 1), half);
            const int steps = std::max(2, static_cast<int>(radius * angle / kStep));
            glm::vec3 end = start;
            for (int k = 0; fits && k <= steps; ++k) {
                const float theta = angle * static_cast<float>(k) / static_cast<float>(steps) * turnSide;
                const glm::vec3 spoke = start - centre;
                end = centre + glm::vec3(spoke.x * std::cos(theta) - spoke.z * std::sin(theta), 0,
                                         spoke.x * std::sin(theta) + spoke.z * std::cos(theta));
                end.y = start.y;
                glm::vec3 radial = end - centre;
                radial.y = 0;
                fits = BodyOnDrivable(end, glm::normalize(radial), half);
            }
            for (float along = kStep; fits && along <= kJoin; along += kStep)
                fits = BodyOnDrivable(end + b * along, Side(b, 1), half);
            if (fits) return true;
        }
    return false;
}

void ReachRule::check(const LevelCheck& level) const {
    checkChain(level);
    for (const Leg& leg : level.plan.legs) {
        const std::string& stop = leg.to->path;
        if (leg.reach != vt::NavMeshPathStatus::Complete || leg.reachGap > kZoneReach) {
            const std::string how = leg.reach == vt::NavMeshPathStatus::Invalid
                                        ? "the navigation mesh has no path there over ground a bus drives on"
                                        : "the navigation mesh's path over ground a bus drives on ends " +
                                              Fixed(leg.reachGap) + " m short of it";
            level.report(stop, "stop-reachable", "cannot be reached from " + leg.from + ": " + how);
            continue;
        }
        if (leg.alongLanes) checkTurns(level, leg);
    }
}

void ReachRule::checkChain(const LevelCheck& level) const {
    const LevelLayout& layout = level.layout;
    if (level.mode.HasOpponent()) return; // a race has a finish, not stops
    if (layout.stops.empty()) {
        level.report(layout.name, "stop-chain", "the level has no stop armed at its start");
        return;
    }
    for (const std::string& stray : layout.strayStops)
        level.report(stray, "stop-chain",
                     "is never armed: it is not active at the start and no stop's "
                     "nextStop leads to it");
    if (layout.chainLoops)
        level.report(layout.stops.back().path, "stop-chain",
                     "its nextStop leads back to a stop already served");
    else if (!layout.stops.back().last)
        level.report(layout.stops.back().path, "stop-chain",
                     "the chain of stops ends here, but it is not a last stop (EndPoint), so the level "
                     "never completes");
    if (!layout.hasStart) level.report(layout.name, "stop-reachable", "the level has no bus start");
    for (const StopSite& stop : layout.stops)
        if (!stop.last && !stop.hasBusBack)
            level.report(stop.path, "stop-chain", "has no busPosition to put the bus back at");
}

void ReachRule::checkTurns(const LevelCheck& level, const Leg& leg) const {
    const Line& line = leg.line;
    const int window = static_cast<int>(kTurnWindow / kSampleSpacing);
    const int n = static_cast<int>(line.size());
    if (n <= 2 * window) return;
    auto at = [&](int k) { return line[static_cast<std::size_t>(k)]; };
    std::vector<float> bend(static_cast<std::size_t>(n), 0.0f);
    for (int i = window; i < n - window; ++i)
        bend[static_cast<std::size_t>(i)] =
            DegreesBetween(FlatDirection(at(i - window), at(i)), FlatDirection(at(i), at(i + window)));
    // The sharpest bends first; each one claims the drive around it.
    for (;;) {
        const auto sharpest = std::max_element(bend.begin(), bend.end());
        const float degrees = *sharpest;
        if (degrees < kGentleTurn) break;
        const int i = static_cast<int>(sharpest - bend.begin());
        std::fill(bend.begin() + std::max(0, i - 2 * window), bend.begin() + std::min(n, i + 2 * window + 1),
                  0.0f);
        // Within the carriageways a bus always finds the room; beyond them, the ground decides.
        auto before = level.roads.locate(at(i - window), 2);
        auto after = level.roads.locate(at(i + window), 2);
        const float room = before && after ? std::min(before->half, after->half) - level.bus.halfWidth() : 0;
        if (WidestTurn(degrees, std::max(0.0f, room)) >= level.bus.turnRadius) continue;
        const glm::vec3 a = FlatDirection(at(i - window), at(i - window / 2));
        const glm::vec3 b = FlatDirection(at(i + window / 2), at(i + window));
        if (roomOnGround(level, at(i - window), a, at(i + window), b)) continue;
        level.report(leg.to->path, "bus-turn",
                     "the drive from " + leg.from + " turns " + Fixed(degrees) + " degrees near " +
                         At(at(i)) + ", where a bus that turns on " + Fixed(level.bus.turnRadius, 1) +
                         " m and is " + Fixed(level.bus.width, 1) +
                         " m wide finds no room for it on the ground it may drive on");
    }
}

} // namespace vantorra::validation
