#pragma once

#include "engine/core/component.h"

namespace vantorra {

// On the scene's chase camera: the camera that shows the bus's explosion while the chase camera
// stops drawing.
class CinematicCam : public vt::Component {
    VT_COMPONENT(CinematicCam)
public:
    void Fields(vt::FieldVisitor& f) override;

    vt::Ref<vt::GameObject> Explosioncam;
};

} // namespace vantorra
