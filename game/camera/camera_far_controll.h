#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The view distance of a camera by the quality level: its far clip from the quality table, and
// its colour grading only above quality level 1.
class CameraFarControll : public vt::Component {
    VT_COMPONENT(CameraFarControll)
public:
    void Start() override;

    // The far clip of the camera on `object` for the quality level; its colour grading switched on
    // above level 1 and, when `gradingOffBelow`, off at the lower levels. Skips without a quality
    // level or a camera.
    static void ApplyQuality(vt::GameObject& object, bool gradingOffBelow);
};

} // namespace vantorra
