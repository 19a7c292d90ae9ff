/*
 * Polls the traffic vehicle on the same object each frame and turns its braking state and
 * indicator sign into lamp objects switched on or off. Without such a vehicle, Update leaves the
 * lamps as they are.
 */
#include "game/traffic/traffic_car_lights.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/traffic/traffic_vehicle.h"

#include <cmath>

namespace vantorra {

void TrafficCarLights::Fields(vt::FieldVisitor& f) {
    f("brakeLights", brakeLights);
    f("leftIndicators", leftIndicators);
    f("rightIndicators", rightIndicators);
}

void TrafficCarLights::Awake() {
    vehicle_ = GetComponent<vt::TrafficVehicle>();
}

// A vehicle back in the pool shows no lamps when it next appears.
void TrafficCarLights::OnDisable() {
    show(false, 0, false);
}

void TrafficCarLights::Update() {
    if (!vehicle_) return;
    // The phase comes from the shared game clock, so vehicles blink in step: at 1.0 s the
    // remainder is 0.2, below 0.4, so on; at 1.4 s it is 0.6, so off.
    const bool blinkOn =
        std::fmod(vt::Time::timeAsDouble(), static_cast<double>(kBlinkPeriod)) < kBlinkPeriod * 0.5;
    show(vehicle_->braking(), vehicle_->indicator(), blinkOn);
}

void TrafficCarLights::show(bool braking, int indicator, bool blinkOn) {
    const auto set = [](const vt::Ref<vt::GameObject>& lamp, bool on) {
        // SetActive is called only on a real change, since this runs each frame.
        if (lamp && lamp->activeSelf() != on) lamp->SetActive(on);
    };
    set(brakeLights, braking);
    set(leftIndicators, indicator < 0 && blinkOn);
    set(rightIndicators, indicator > 0 && blinkOn);
}

VT_REGISTER_COMPONENT(TrafficCarLights)

} // namespace vantorra
