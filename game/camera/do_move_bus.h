#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vantorra {

// Drives a displayed bus into place when enabled: its own object goes to `initialPosition`, the
// bus glides to `targetPosition` (local) over 2 s with its wheels spinning, and they stop at the end.
//   { "type": "DoMoveBus", "Bus": "./Bus", "Wheels": ["./Bus/WheelFL", ...], "initialPosition": [0, 0, 0],
//     "targetPosition": [0, 0, 12] }
class DoMoveBus : public vt::Component {
    VT_COMPONENT(DoMoveBus)
public:
    static constexpr float kMoveSeconds = 2;
    static DoMoveBus* instance;

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDestroy() override;

    // Moves the bus on to the next display point.
    void DoMoveToNext();

    vt::Ref<vt::GameObject> Bus;
    // Wheels carrying WheelRotation.
    std::vector<vt::Ref<vt::GameObject>> Wheels;
    glm::vec3 initialPosition{0.0f};
    glm::vec3 targetPosition{0.0f};

private:
    void SetWheelsSpinning(bool on);
};

} // namespace vantorra
