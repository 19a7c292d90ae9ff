/*
 * Measures how far stops, shelters, queues and hazards stand from the middle of their road and
 * reports those in the wrong band. For a stop, the road is located once from its zone, and every
 * other offset is taken on that same edge and towards that same kerb, so the figures can be
 * compared. Hazards are judged first against the lanes and then against the drive. Nothing is
 * moved; all results go through the level's `report`.
 */
#include "game/validation/placement_rule.h"

#include "engine/core/game_object.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantorra::validation {
namespace {

// The offset of a point across the road, measured towards the kerb the stop stands at.
struct KerbSide {
    int edge;
    float side; // +1: the kerb right of the edge's middle line, -1: left of it

    // Positive means the stop's own side of the road and negative the opposite side, whichever way
    // the edge runs.
    float towardsKerb(const RoadMap& roads, const glm::vec3& p) const {
        return side * roads.offsetOn(edge, p);
    }
};

} // namespace

void PlacementRule::check(const LevelCheck& level) const {
    for (const StopSite& stop : level.layout.stops)
        checkStop(level, stop);
    for (const Item& hazard : level.layout.hazards)
        checkHazard(level, hazard);
}

void PlacementRule::checkStop(const LevelCheck& level, const StopSite& stop) const {
    const RoadMap& roads = level.roads;
    auto spot = roads.locate(stop.zone.position);
    // Without a road there is no kerb to measure from, so the shelter and the queue go unchecked
    // as well.
    if (!spot) {
        level.report(stop.path, "stop-placement", "the stop stands off the roads " + At(stop.zone.position));
        return;
    }
    // Traffic keeps right: driving along the edge, the kerb is to its right.
    const KerbSide kerb{spot->edge,
                        glm::dot(stop.zone.forward, roads.forward(spot->edge)) >= 0 ? 1.0f : -1.0f};
    // The middle of the outermost lane. With a half width of 7 m and lanes of 3.5 m it is 5.25 m,
    // and a zone from 3.5 to 7 m passes. A zone on the wrong side is negative and fails.
    const float kerbLane = spot->half - spot->laneWidth * 0.5f;
    const float zone = kerb.towardsKerb(roads, stop.zone.position);
    if (std::abs(zone - kerbLane) > spot->laneWidth * 0.5f)
        level.report(stop.path, "stop-placement",
                     "the bus pulls in " + Fixed(zone, 2) + " m from the road's middle towards the kerb, " +
                         "outside the kerb lane (its middle is at " + Fixed(kerbLane, 2) + " m)");

    const float kerbEdge = spot->half;
    // Without a pavement the verge stands in for it, so a half width of 7 m gives a band from 7 to
    // 9.5 m.
    const float farEdge = spot->half + std::max(spot->pavement, kVerge);
    if (stop.shelter) {
        const float at = kerb.towardsKerb(roads, stop.shelter->transform().position());
        if (at < kerbEdge || at > farEdge)
            level.report(stop.path + "/Shelter", "stop-placement",
                         "the shelter stands " + Fixed(at, 2) + " m from the road's middle, " +
                             (at < kerbEdge ? "on the carriageway" : "beyond the pavement") +
                             "; the pavement runs from " + Fixed(kerbEdge, 2) + " to " + Fixed(farEdge, 2) +
                             " m");
    }

    // How far a bus centred in the kerb lane reaches, clearance included. This can pass the kerb
    // on narrow lanes: half width 7 m, lanes of 2.8 m and a bus half width of 1.25 m give 5.6 +
    // 1.25 + 0.3 = 7.15 m, and passengers must then stand beyond 7.15 m, not 7.
    const float busSide = kerbLane + level.bus.halfWidth() + kQueueClearance;
    int inside = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (const glm::vec3& passenger : stop.queue) {
        const float at = kerb.towardsKerb(roads, passenger);
        if (at >= std::max(kerbEdge, busSide) && at <= farEdge) continue;
        // Counts passengers on either side of the band, too near the bus or beyond the far edge.
        ++inside;
        // The smallest signed offset, so a passenger across the road, being negative, is the one
        // named.
        nearest = std::min(nearest, at);
    }
    if (inside > 0)
        level.report(stop.path, "queue-placement",
                     std::to_string(inside) + " of " + std::to_string(stop.queue.size()) +
                         " waiting passengers stand off the pavement, the nearest " + Fixed(nearest, 2) +
                         " m from the road's middle; the pavement runs from " + Fixed(kerbEdge, 2) + " to " +
                         Fixed(farEdge, 2) + " m and a bus in the kerb lane reaches " + Fixed(busSide, 2) +
                         " m");
}

void PlacementRule::checkHazard(const LevelCheck& level, const Item& hazard) const {
    const glm::vec3 at = hazard.zone.center;
    // A hazard for which no road is found here skips the lane test and only has to be within reach
    // of the drive.
    if (auto spot = level.roads.locate(at, 0)) {
        float line = std::numeric_limits<float>::infinity();
        for (float lane : level.roads.laneOffsets(spot->edge))
            line = std::min(line, std::abs(spot->offset - lane));
        // With a bus half width of 1.25 m and a radius of 0.5 m the hazard needs 1.75 m: 1.6 m is
        // reported, 1.75 m passes.
        const float clear = level.bus.halfWidth() + hazard.radius;
        if (line < clear) {
            level.report(hazard.path, "hazard-placement",
                         "stands " + Fixed(line, 2) +
                             " m from the middle of a traffic lane: a bus keeping to " +
                             "its lane hits it (it needs " + Fixed(clear, 2) + " m to pass)");
            // One finding per hazard: one standing in a lane isn't also tested for its distance
            // from the drive.
            return;
        }
    }
    float nearest = std::numeric_limits<float>::infinity();
    for (const Leg& leg : level.plan.legs)
        nearest = std::min(nearest, Nearest(leg.line, at).distance);
    // With no legs `nearest` stays infinite, which would report every hazard, so an empty plan is
    // ruled out first.
    if (!level.plan.legs.empty() && nearest > kHazardReach)
        level.report(hazard.path, "hazard-placement",
                     "stands " + Fixed(nearest) +
                         " m from the drive between the stops: the player never meets it");
}

} // namespace vantorra::validation
