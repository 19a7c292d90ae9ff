#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <glm/vec3.hpp>

namespace vantorra {

// The GPS line from the bus to the current objective, one per gameplay scene. The path query and
// the drawn line arrive with the route subsystem; the target is kept already.
class GpsHandler : public vt::Component {
    VT_COMPONENT(GpsHandler)
public:
    static vt::SingleInstance<GpsHandler> instance;

    void Awake() override;
    void SetTargetPoint(const glm::vec3& newTarget) { targetPoint = newTarget; }

    glm::vec3 targetPoint{0.0f};
};

} // namespace vantorra
