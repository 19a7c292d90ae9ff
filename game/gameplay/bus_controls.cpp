#include "game/gameplay/bus_controls.h"

#include "game/gameplay/vehicle_stand_in.h"

namespace vantorra {

BusControls::BusControls(VehicleStandIn* vehicle) : vehicle_(vehicle) {}

BusControls BusControls::Of(const vt::GameObject* bus) {
    if (!bus) return {};
    return BusControls(bus->GetComponentInChildren<VehicleStandIn>(true));
}

float BusControls::topSpeed() const {
    return vehicle_ ? vehicle_->TopSpeed : 0.0f;
}
void BusControls::setTopSpeed(float kmh) {
    if (vehicle_) vehicle_->TopSpeed = kmh;
}
float BusControls::maxSpeed() const {
    return vehicle_ ? vehicle_->maxSpeed : 0.0f;
}
void BusControls::setMaxSpeed(float kmh) {
    if (vehicle_) vehicle_->maxSpeed = kmh;
}
float BusControls::speed() const {
    return vehicle_ ? vehicle_->speed : 0.0f;
}
void BusControls::setSpeed(float kmh) {
    if (vehicle_) vehicle_->speed = kmh;
}
float BusControls::engineRPM() const {
    return vehicle_ ? vehicle_->engineRPM : 0.0f;
}
void BusControls::setEngineRPM(float rpm) {
    if (vehicle_) vehicle_->engineRPM = rpm;
}
bool BusControls::engineStarting() const {
    return vehicle_ && vehicle_->engineStarting;
}
bool BusControls::engineRunning() const {
    return vehicle_ && vehicle_->engineRunning;
}
void BusControls::StartEngine() {
    if (vehicle_ && !vehicle_->engineRunning) vehicle_->engineStarting = true;
}
void BusControls::setEngineRunning(bool on) {
    if (!vehicle_) return;
    vehicle_->engineRunning = on;
    vehicle_->engineStarting = false;
}
void BusControls::setTilt(bool on) {
    if (vehicle_) vehicle_->useTilt = on;
}
void BusControls::setSteeringWheel(bool on) {
    if (vehicle_) vehicle_->useSteeringWheel = on;
}
bool BusControls::tilt() const {
    return vehicle_ && vehicle_->useTilt;
}
bool BusControls::steeringWheel() const {
    return vehicle_ && vehicle_->useSteeringWheel;
}
void BusControls::setPedals(bool gas, bool brake, bool handBrake) {
    if (!vehicle_) return;
    vehicle_->gasPressed = gas;
    vehicle_->brakePressed = brake;
    vehicle_->handBrakePressed = handBrake;
}
void BusControls::setBusSounds(bool on) {
    if (vehicle_) vehicle_->busSounds = on;
}
void BusControls::Reset() {
    if (!vehicle_) return;
    vehicle_->speed = 0;
    vehicle_->gear = 0;
}
void BusControls::setAIDriver(bool on) {
    if (vehicle_) vehicle_->aiDriver = on;
}
void BusControls::setThrottleInput(float value) {
    if (vehicle_) vehicle_->throttleInput = value;
}
float BusControls::throttleInput() const {
    return vehicle_ ? vehicle_->throttleInput : 0.0f;
}
int BusControls::gear() const {
    return vehicle_ ? vehicle_->gear : 0;
}
void BusControls::setGear(int gear) {
    if (vehicle_) vehicle_->gear = gear;
}

} // namespace vantorra
