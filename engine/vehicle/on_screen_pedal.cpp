#include "engine/vehicle/on_screen_pedal.h"

#include <algorithm>
#include <vector>

namespace vt {
namespace {
std::vector<OnScreenPedal*>& Pedals() {
    static std::vector<OnScreenPedal*> pedals;
    return pedals;
}
std::vector<SteeringWheel*>& Wheels() {
    static std::vector<SteeringWheel*> wheels;
    return wheels;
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
    Pedals().push_back(this);
}
void OnScreenPedal::OnDisable() {
    std::erase(Pedals(), this);
    pressed_ = false;
}

bool OnScreenPedal::pressed() const {
    return pressed_ || (holdPressedWhile && holdPressedWhile());
}

OnScreenPedal* OnScreenPedal::Find(PedalKind kind) {
    for (auto it = Pedals().rbegin(); it != Pedals().rend(); ++it)
        if ((*it)->kind == kind) return *it;
    return nullptr;
}

bool OnScreenPedal::IsPressed(PedalKind kind) {
    OnScreenPedal* pedal = Find(kind);
    return pedal && pedal->pressed();
}

bool OnScreenPedal::Any() {
    return !Pedals().empty();
}

void SteeringWheel::OnEnable() {
    Wheels().push_back(this);
}
void SteeringWheel::OnDisable() {
    std::erase(Wheels(), this);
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
