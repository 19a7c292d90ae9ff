#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// On a vehicle with a rigid body: stop-hold zones (tagged "StopHere") let one vehicle at a time
// hold the zone. The preference "Stopping" is the flag that all of them share.
class Stoping : public vt::Component {
    VT_COMPONENT(Stoping)
public:
    static constexpr float kHoldingMass = 700;
    static constexpr float kReleaseDelay = 1.5f;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void OnTriggerStay(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

    bool Stopped = false;
    std::vector<int> StopPoints;

private:
    void setMass(float mass);
    vt::Task Release();
};

} // namespace vantorra
