#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace vt {
class GameObject;
class TrafficVehicle;
} // namespace vt

namespace vantorra {

// The lamps of a traffic vehicle: its brake lights while it brakes or stands, and the blinking
// indicators of the side it turns or changes lanes to, as the traffic system drives it.
class TrafficCarLights : public vt::Component {
    VT_COMPONENT(TrafficCarLights)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Indicators blink on for half of each period (seconds of game time).
    static constexpr float kBlinkPeriod = 0.8f;

    vt::Ref<vt::GameObject> brakeLights;
    vt::Ref<vt::GameObject> leftIndicators;
    vt::Ref<vt::GameObject> rightIndicators;

private:
    void show(bool braking, int indicator, bool blinkOn);

    vt::Ref<vt::TrafficVehicle> vehicle_;
};

} // namespace vantorra
