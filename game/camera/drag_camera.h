#pragma once

#include "engine/core/component.h"
#include "game/camera/primary_pointer.h"

#include <glm/vec2.hpp>

namespace vantorra {

// Slides its camera left and right along the world's x axis while the primary pointer is held,
// the farther from where the press began the faster, and not past `outerLeft` or `outerRight`
// (a single step may still carry it a little beyond). It waits until the pointer has once been in
// the left or right fifth of the screen, unless `cameraDragging` is set already.
//   { "type": "DragCamera", "dragSpeed": 2, "outerLeft": -10, "outerRight": 10 }
class DragCamera : public vt::Component {
    VT_COMPONENT(DragCamera)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    float dragSpeed = 2;
    float outerLeft = -10;
    float outerRight = 10;
    bool cameraDragging = true;

    glm::vec2 dragOrigin{0.0f};

private:
    PrimaryPointer pointer_;
};

} // namespace vantorra
