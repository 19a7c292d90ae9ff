/*
 * Passes gameplay reads and writes on to one vehicle controller, which Of looks up once and
 * vehicle_ keeps. Methods test that reference before using it, so callers may work with a
 * default-made object or a bus without a controller. The AI setters go one step further and look
 * up the VehicleAIDriver on the controller's own object at each call, while setKinematic and
 * slowBy ask the controller for its rigid body; either part may be absent too.
 */
#include "game/gameplay/bus_controls.h"

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_ai_driver.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vantorra {

BusControls::BusControls(vt::VehicleController* vehicle) : vehicle_(vehicle) {}

BusControls BusControls::Of(const vt::GameObject* bus) {
    if (!bus) return {};
    return BusControls(bus->GetComponentInChildren<vt::VehicleController>(true));
}

float BusControls::topSpeed() const {
    return vehicle_ ? vehicle_->topSpeed() : 0.0f;
}
void BusControls::setTopSpeed(float kmh) {
    if (vehicle_) vehicle_->setTopSpeed(kmh);
}
float BusControls::maxSpeed() const {
    return vehicle_ ? vehicle_->maxSpeed() : 0.0f;
}
void BusControls::setMaxSpeed(float kmh) {
    if (vehicle_) vehicle_->setMaxSpeed(kmh);
}
float BusControls::speed() const {
    return vehicle_ ? vehicle_->speed() : 0.0f;
}
void BusControls::setSpeed(float kmh) {
    if (vehicle_) vehicle_->setSpeed(kmh);
}
float BusControls::engineRPM() const {
    return vehicle_ ? vehicle_->engineRPM() : 0.0f;
}
void BusControls::setEngineRPM(float rpm) {
    if (vehicle_) vehicle_->setEngineRPM(rpm);
}
// Starting and running are two separate states: DrivingControls::holdAutoDrive, for one, acts
// while the first is true and the second still false.
bool BusControls::engineStarting() const {
    return vehicle_ && vehicle_->engineStarting();
}
bool BusControls::engineRunning() const {
    return vehicle_ && vehicle_->engineRunning();
}
void BusControls::StartEngine() {
    if (vehicle_ && !vehicle_->engineRunning() && !vehicle_->engineStarting()) vehicle_->StartEngine();
}
void BusControls::setEngineRunning(bool on) {
    if (vehicle_) vehicle_->setEngineRunning(on);
}
// Writes the tilt flag only; a caller choosing a scheme sets the wheel flag as well, as
// DrivingControls::changeController does.
void BusControls::setTilt(bool on) {
    if (vehicle_) vehicle_->setUseTilt(on);
}
void BusControls::setSteeringWheel(bool on) {
    if (vehicle_) vehicle_->setUseSteeringWheel(on);
}
bool BusControls::tilt() const {
    return vehicle_ && vehicle_->useTilt();
}
bool BusControls::steeringWheel() const {
    return vehicle_ && vehicle_->useSteeringWheel();
}
void BusControls::setSteerInput(float value) {
    if (vehicle_) vehicle_->steerInput = value;
}
bool BusControls::playerControlled() const {
    return vehicle_ && vehicle_->playerControlled;
}
void BusControls::setBusSounds(bool on) {
    if (vehicle_) vehicle_->setBusSounds(on);
}
bool BusControls::busSounds() const {
    return vehicle_ && vehicle_->busSounds();
}
void BusControls::Reset() {
    if (vehicle_) vehicle_->ResetVehicle();
}
void BusControls::setKinematic(bool on) {
    if (vt::Rigidbody* body = vehicle_ ? vehicle_->body() : nullptr) body->setIsKinematic(on);
}
// Flips playerControlled even when the object has no AI driver component.
// DrivingControls::steerByKeys reads that flag and leaves the steering alone while it is false.
void BusControls::setAIDriver(bool on) {
    if (!vehicle_) return;
    vehicle_->playerControlled = !on;
    if (auto* driver = vehicle_->gameObject().GetComponent<vt::VehicleAIDriver>()) driver->setEnabled(on);
}
void BusControls::setAIPath(const vt::GameObject& path) {
    if (!vehicle_) return;
    if (auto* driver = vehicle_->gameObject().GetComponent<vt::VehicleAIDriver>()) driver->SetPath(path);
}
void BusControls::setThrottleInput(float value) {
    if (vehicle_) vehicle_->fuelInput = value;
}
float BusControls::throttleInput() const {
    return vehicle_ ? vehicle_->fuelInput : 0.0f;
}
int BusControls::gear() const {
    return vehicle_ ? vehicle_->gear() : 0;
}
void BusControls::setGear(int gear) {
    if (vehicle_) vehicle_->setGear(gear);
}
void BusControls::setHandbrakeInput(float value) {
    if (vehicle_) vehicle_->handbrakeInput = value;
}
float BusControls::handbrakeInput() const {
    return vehicle_ ? vehicle_->handbrakeInput : 0.0f;
}
// A fraction of 0.25 turns a velocity of 20 into 15, 0 changes nothing and 1 stops the body; above
// 1 the direction would reverse. A kinematic body, as during a respawn, is left alone.
void BusControls::slowBy(float fraction) {
    if (vt::Rigidbody* body = vehicle_ ? vehicle_->body() : nullptr)
        if (!body->isKinematic()) body->setVelocity(body->velocity() * (1.0f - fraction));
}
// The limit is kept on the driver component, apart from the controller's own top and maximum
// speed.
void BusControls::setAISpeedLimit(float kmh) {
    if (!vehicle_) return;
    if (auto* driver = vehicle_->gameObject().GetComponent<vt::VehicleAIDriver>()) driver->speedLimit = kmh;
}
void BusControls::setAICornering(float metresPerSecond2) {
    if (!vehicle_) return;
    if (auto* driver = vehicle_->gameObject().GetComponent<vt::VehicleAIDriver>())
        driver->lateralAcceleration = metresPerSecond2;
}

} // namespace vantorra
