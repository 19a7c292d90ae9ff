/*
 * Lets vehicle code read the driving input without holding references to the controls. Pedals and
 * wheels join a registry when enabled and leave it when disabled, and lookups take the one that
 * joined last. The tilt is a single value shared by the whole program.
 */
#include "engine/vehicle/on_screen_pedal.h"

#include <algorithm>
#include <vector>

namespace vt {
namespace {
// The most recently enabled pedal or wheel wins.
const std::vector<OnScreenPedal*>& Pedals() {
    return InstanceRegistry<OnScreenPedal, InstanceOrder::Joined>::All();
}
const std::vector<SteeringWheel*>& Wheels() {
    return InstanceRegistry<SteeringWheel, InstanceOrder::Joined>::All();
}
float& Tilt() {
    static float tilt = 0;
    return tilt;
}
} // namespace

VT_REGISTER_COMPONENT(OnScreenPedal, [](Operations<OnScreenPedal>& ops) {
    ops("Press", &OnScreenPedal::Press)("Release", &OnScreenPedal::Release);
})
VT_REGISTER_COMPONENT(SteeringWheel)

void OnScreenPedal::Fields(FieldVisitor& f) {
    f("kind", kind);
}
void OnScreenPedal::OnEnable() {
    registration_.join(*this);
}
void OnScreenPedal::OnDisable() {
    registration_.leave();
    // Otherwise a pedal disabled while held would come back pressed.
    pressed_ = false;
}

bool OnScreenPedal::pressed() const {
    // The callback can only add a press: returning false does not release a pedal that is held.
    return pressed_ || (holdPressedWhile && holdPressedWhile());
}

OnScreenPedal* OnScreenPedal::Find(PedalKind kind) {
    for (auto it = Pedals().rbegin(); it != Pedals().rend(); ++it)
        if ((*it)->kind == kind) return *it;
    return nullptr;
}

bool OnScreenPedal::IsPressed(PedalKind kind) {
    // Only the newest pedal of the kind is asked, so an older one held down does not count.
    OnScreenPedal* pedal = Find(kind);
    return pedal && pedal->pressed();
}

bool OnScreenPedal::Any() {
    return !Pedals().empty();
}

void SteeringWheel::OnEnable() {
    registration_.join(*this);
}
void SteeringWheel::OnDisable() {
    registration_.leave();
    input_ = 0;
}
void SteeringWheel::setInput(float value) {
    input_ = std::clamp(value, -1.0f, 1.0f);
}
SteeringWheel* SteeringWheel::Current() {
    return Wheels().empty() ? nullptr : Wheels().back();
}

float TiltInput::value() {
    return Tilt();
}
void TiltInput::setValue(float tilt) {
    Tilt() = std::clamp(tilt, -1.0f, 1.0f);
}

} // namespace vt
