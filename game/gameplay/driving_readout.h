#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace vt {
class Text;
}

namespace vantorra {

// Where the next stop lies seen from the bus: its bearing from the bus's heading and its distance
// along the ground.
struct StopBearing {
    float degrees = 0; // -180 to 180, positive to the right
    float metres = 0;

    static StopBearing From(const glm::vec3& busPosition, const glm::quat& busRotation,
                            const glm::vec3& stop);
    // One of eight arrows, up meaning straight ahead.
    std::string arrow() const;
    // "350 m", or "1.2 km" from a kilometre on.
    std::string distanceText() const;
};

// The driver's readouts, always on the driving screen: the bus's speed in km/h and an arrow and a
// distance to the next stop (the GPS target).
class DrivingReadout : public vt::Component {
    VT_COMPONENT(DrivingReadout)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    static std::string SpeedText(float kmh);

    vt::Ref<vt::Text> speedText;
    vt::Ref<vt::Text> nextStopArrow;
    vt::Ref<vt::Text> nextStopDistance;
};

} // namespace vantorra
