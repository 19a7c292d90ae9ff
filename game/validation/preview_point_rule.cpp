/*
 * Checks each point where the route preview pauses in two independent ways, so one point can get
 * two findings. It must lie within the preview camera's zone radius of the drive to the first
 * stop, and a ray cast down onto it must not meet anything solid well above it.
 */
#include "game/validation/preview_point_rule.h"

#include "engine/physics/physics.h"
#include "game/route/over_view.h"

namespace vantorra::validation {
namespace {
constexpr float kRayStart = 200; // above every building of the scenes
} // namespace

void PreviewPointRule::check(const LevelCheck& level) const {
    if (level.layout.pointsOfInterest.empty()) return;
    // Only the first leg counts, since the preview's pauses come on the way to the first stop; a
    // later leg passing close by doesn't help.
    const Leg* first = level.plan.legs.empty() ? nullptr : &level.plan.legs.front();
    for (const Item& point : level.layout.pointsOfInterest) {
        const glm::vec3 at = point.zone.center;
        if (first) {
            const float off = Nearest(first->line, at).distance;
            if (off > OverView::kZoneRadius)
                level.report(point.path, "preview-point",
                             "the point of interest " + At(at) + " is " + Fixed(off, 1) +
                                 " m from the drive to the first stop, " + first->to->path +
                                 "; the preview passes within " + Fixed(OverView::kZoneRadius) +
                                 " m of the points it pauses at");
        } else {
            level.report(point.path, "preview-point",
                         "the point of interest " + At(at) + " has no drive to a first stop to stand on");
        }
        vt::RaycastHit hit;
        // The ray starts `kRayStart` above the point and is just as long, so it ends at the point
        // and ground below is not hit. Triggers are ignored, as they are not solid cover. A hit
        // 0.2 m above the point is within `kHeadroom` and passes, while one at 6 m is reported.
        if (vt::Physics::Raycast(at + glm::vec3(0, kRayStart, 0), {0, -1, 0}, hit, kRayStart,
                                 vt::Physics::AllLayers, vt::QueryTriggers::Ignore) &&
            hit.point.y > at.y + kHeadroom)
            level.report(point.path, "preview-point",
                         "the point of interest " + At(at) + " is inside or under something solid " +
                             Fixed(hit.point.y - at.y, 1) + " m above it");
    }
}

} // namespace vantorra::validation
