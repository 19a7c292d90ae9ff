/*
 * Keeps a list of the enabled points for other code to walk through All, and reports a point's
 * first preview to the objective controller.
 */
#include "game/route/inter_mediate_points_for_preview.h"

#include "game/route/objective_controller.h"

#include <algorithm>

namespace vantorra {

namespace {
std::vector<InterMediate_Points_For_Preview*>& Active() {
    // A function-local static is built on first use, so the list is ready whenever the first point
    // registers.
    static std::vector<InterMediate_Points_For_Preview*> points;
    return points;
}
} // namespace

void InterMediate_Points_For_Preview::Fields(vt::FieldVisitor& f) {
    f("view", view);
}

void InterMediate_Points_For_Preview::OnEnable() {
    Active().push_back(this);
}

void InterMediate_Points_For_Preview::OnDisable() {
    auto& points = Active();
    // Erasing a pointer that is not in the list changes nothing, so OnDestroy can call this again
    // after an ordinary disable.
    points.erase(std::remove(points.begin(), points.end(), this), points.end());
}

void InterMediate_Points_For_Preview::OnDestroy() {
    OnDisable();
}

// This is the live list, not a copy: enabling or disabling a point during a loop over it
// invalidates the loop's iterators.
const std::vector<InterMediate_Points_For_Preview*>& InterMediate_Points_For_Preview::All() {
    return Active();
}

void InterMediate_Points_For_Preview::Preview() {
    if (!view && Objective_Controller::instance) Objective_Controller::instance->InterMediatePointReach();
    view = true;
}

VT_REGISTER_COMPONENT(InterMediate_Points_For_Preview)

} // namespace vantorra
