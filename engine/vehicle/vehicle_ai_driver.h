#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/path/waypoint_path.h"

namespace vt {

class VehicleController;

// Drives its VehicleController along a waypoint path: steers for a point ahead on the path, keeps
// to the speed limit, slows for bends and stops at the end (or goes round again when looping).
// It drives only while the vehicle's engine runs.
class VehicleAIDriver : public Component {
    VT_COMPONENT(VehicleAIDriver)
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void SetPath(std::vector<glm::vec3> points);
    void SetPath(const GameObject& pathObject);
    const Polyline& path() const { return line_; }
    bool finished() const { return finished_; }
    float progress() const { return along_; } // metres along the path
    Signal<> arrived;

    Ref<GameObject> pathObject;
    float speedLimit = 60; // km/h; at kHoldLimit or below it stands on the brake
    static constexpr float kHoldLimit = 0.5f;
    bool loop = false;
    float lookAhead = 9;              // metres (more at speed)
    float stopDistance = 3;           // stop this far before the end
    float lateralAcceleration = 2.0f; // m/s^2 allowed in bends
    float braking = 2.5f;             // m/s^2 planned when slowing down
    // Metres kept behind a vehicle ahead on its way, matching its speed; 0: it does not look.
    float keepDistance = 0;

private:
    float targetSpeed(float speedMps) const;
    // The speed (m/s) that keeps keepDistance behind the nearest vehicle straight ahead.
    float followSpeed(const VehicleController& vc, float speedMps) const;
    void steer(VehicleController& vc, const glm::vec3& target);

    Polyline line_;
    float along_ = 0;
    std::size_t segment_ = 0;
    bool finished_ = false;
    bool wasPlayerControlled_ = true;
};

} // namespace vt
