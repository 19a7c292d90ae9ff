#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vt {

// Turns the drawn wheels of a vehicle with its simulated ones: each frame every listed wheel object
// takes the steering and spin of the VehicleController's wheel of the same index (front left,
// front right, rear left, rear right for the default four). Positions stay where the model has
// them, so the wheels keep sitting in their arches.
class WheelVisuals : public Component {
    VT_COMPONENT(WheelVisuals)
public:
    void Fields(FieldVisitor& f) override { f("wheels", wheels); }
    void LateUpdate() override;

    std::vector<Ref<GameObject>> wheels;
};

} // namespace vt
