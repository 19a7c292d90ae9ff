/*
 * Switches the listed headlight objects on as long as a "Player" collider stays in the trigger,
 * and off when one leaves.
 */
#include "game/traffic/traffic_car_horn.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/traffic/scripted_vehicle.h"

namespace vantorra {

void TrafficCarHorn::Fields(vt::FieldVisitor& f) {
    f("HeadLights", HeadLights);
}

void TrafficCarHorn::Awake() {
    scripted_vehicle::ApplyLayers();
}

void TrafficCarHorn::showLights(bool shown) {
    // Entries that resolve to no object are skipped, so the list may have gaps.
    for (const auto& light : HeadLights)
        if (vt::GameObject* l = light.get()) l->SetActive(shown);
}

void TrafficCarHorn::OnTriggerStay(vt::Collider& other) {
    if (other.CompareTag("Player")) showLights(true);
}

void TrafficCarHorn::OnTriggerExit(vt::Collider& other) {
    if (other.CompareTag("Player")) showLights(false);
}

VT_REGISTER_COMPONENT(TrafficCarHorn)

} // namespace vantorra
