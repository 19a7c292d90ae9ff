/*
 * Turns inputs into forces on a Bullet raycast vehicle, once per fixed step. FixedUpdate advances
 * the engine start, checks that the chassis can be simulated, hands the raycaster its search box,
 * merges code inputs with player pedals, then applies drive, steering and resistance. The gear set
 * in setGear decides what the pedals mean, which way the force points and which speed cap holds.
 * The Bullet vehicle is built lazily from the wheel list and then kept, going in and out of the
 * physics world as the component or its body changes state.
 */
#include "engine/vehicle/vehicle_controller.h"

#include "engine/core/time.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/on_screen_pedal.h"
#include "engine/vehicle/vehicle_raycaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {
constexpr float kToMetresPerSecond = 1.0f / 3.6f;
constexpr float kStandstill = 1.0f; // km/h: slower than this the brake pedal may select reverse
constexpr float kAirDensity = 1.2f;

float Approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
} // namespace

VT_REGISTER_COMPONENT(VehicleController, [](Operations<VehicleController>& ops) {
    ops("StartEngine", &VehicleController::StartEngine)("KillEngine", &VehicleController::KillEngine)(
        "ResetVehicle", &VehicleController::ResetVehicle);
})

VehicleController::VehicleController() = default;
// Defined here, where the raycaster and btRaycastVehicle are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete.
VehicleController::~VehicleController() = default;

// The visitor gets the members themselves, so a value written through it bypasses the setters and
// their signals. A new topSpeed reaches maxSpeed_ only through Awake, setTopSpeed or setGear.
void VehicleController::Fields(FieldVisitor& f) {
    f("topSpeed", topSpeed_);
    f("reverseSpeed", reverseSpeed_);
    f("playerControlled", playerControlled);
    f("useSteeringWheel", useSteeringWheel_);
    f("useTilt", useTilt_);
    f("engineRunning", engineRunning_);
    f("busSounds", busSounds_);
    f("wheelBase", wheelBase);
    f("track", track);
    f("wheelRadius", wheelRadius);
    f("centerOfMassHeight", centerOfMassHeight);
    f("engineForce", engineForce);
    f("brakeForce", brakeForce);
    f("handbrakeForce", handbrakeForce);
    f("governorBand", governorBand);
    f("maxSteerAngle", maxSteerAngle);
    f("highSpeedSteer", highSpeedSteer);
    f("steerSpeed", steerSpeed);
    f("suspensionRestLength", suspensionRestLength);
    f("suspensionStiffness", suspensionStiffness);
    f("suspensionCompression", suspensionCompression);
    f("suspensionRelaxation", suspensionRelaxation);
    f("suspensionTravel", suspensionTravel);
    f("frictionSlip", frictionSlip);
    f("rollInfluence", rollInfluence);
    f("rollingResistance", rollingResistance);
    f("dragArea", dragArea);
    f("engineStartTime", engineStartTime);
    f("gearCount", drivetrain_.gearCount);
    f("idleRpm", drivetrain_.idleRpm);
    f("maxRpm", drivetrain_.maxRpm);
    f("wheels", wheels);
}

void VehicleController::Awake() {
    maxSpeed_ = topSpeed_;
    // The drivetrain is given at least 60 km/h, even if topSpeed is 40. Later calls to setTopSpeed
    // leave this value alone.
    drivetrain_.topSpeedKmh = std::max(topSpeed_, 60.0f);
    drivetrain_.rpm = engineRunning_ ? drivetrain_.idleRpm : 0;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        body_ = rb;
        // A centre of mass at exactly zero counts as not set; any other value on the Rigidbody
        // wins over centerOfMassHeight.
        if (rb->centerOfMass() == glm::vec3(0.0f)) rb->setCenterOfMass({0, centerOfMassHeight, 0});
        // Bullet does not move a sleeping body, so a parked vehicle that fell asleep would not
        // answer the throttle.
        rb->setNeverSleep(true);
    }
}

// The body may not be in the simulation yet; buildVehicle then does nothing and FixedUpdate tries
// again.
void VehicleController::OnEnable() {
    buildVehicle();
}
void VehicleController::OnDisable() {
    destroyVehicle();
}

Rigidbody* VehicleController::body() const {
    return body_.get();
}

// Never empty, so callers may divide by its size. The default four are the front pair (+z), which
// steers, then the rear pair, which drives and takes the handbrake; a track of 2.1 and wheelbase
// of 6 put them at x ±1.05, z ±3. Indices must match the order in which buildVehicle adds wheels
// to Bullet.
std::vector<WheelSetup> VehicleController::wheelSetups() const {
    if (!wheels.empty()) return wheels;
    const float x = track * 0.5f, z = wheelBase * 0.5f;
    return {{{-x, wheelRadius, z}, true, false, false},
            {{x, wheelRadius, z}, true, false, false},
            {{-x, wheelRadius, -z}, false, true, true},
            {{x, wheelRadius, -z}, false, true, true}};
}

// Can be called repeatedly: the vehicle is created once and added to the world only while it is
// not there. Suspension and wheel tuning is read at creation, so later changes don't reach an
// existing vehicle.
void VehicleController::buildVehicle() {
    PhysicsWorld* world = PhysicsWorld::Current();
    Rigidbody* rb = body_.get();
    if (!world || !rb || !rb->inSimulation() || !rb->bulletBody()) return;
    if (!vehicle_) {
        // The vehicle keeps a raw pointer to the raycaster, so the raycaster is made first and
        // must outlive it.
        raycaster_ = std::make_unique<VehicleRaycaster>(world->bullet(), *rb);
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, rb->bulletBody(), raycaster_.get());
        // Axis indices for right, up and forward: x, y and z.
        vehicle_->setCoordinateSystem(0, 1, 2);
        const float weightPerWheel =
            rb->mass() * 9.81f / static_cast<float>(std::max<std::size_t>(1, wheelSetups().size()));
        for (const WheelSetup& w : wheelSetups()) {
            tuning.m_suspensionStiffness = suspensionStiffness;
            tuning.m_suspensionCompression = suspensionCompression;
            tuning.m_suspensionDamping = suspensionRelaxation;
            // Bullet takes the travel in centimetres: 0.3 m becomes 30.
            tuning.m_maxSuspensionTravelCm = suspensionTravel * 100;
            tuning.m_frictionSlip = frictionSlip;
            // Each spring may push with up to six times its share of the weight: 12 t on four
            // wheels is 29430 N each, so about 176600 N.
            tuning.m_maxSuspensionForce = weightPerWheel * 6;
            // Wheel positions are in the object's frame; Bullet wants them in the body's (its centre of
            // mass). Raised by the spring's travel under the vehicle's weight, so that the wheels
            // stand where they were placed.
            const float sag =
                9.81f / (std::max(1.0f, suspensionStiffness) * static_cast<float>(wheelSetups().size()));
            // With the defaults the sag is 9.81 / (40 * 4) = 0.061 m, so a wheel placed at height
            // 0.5 hangs from 0.5 + 0.35 - 0.061 = 0.789, or -0.111 relative to a centre of mass at
            // 0.9.
            glm::vec3 connection =
                w.position + glm::vec3(0, suspensionRestLength - sag, 0) - rb->centerOfMass();
            btWheelInfo& info = vehicle_->addWheel(ToBt(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                   suspensionRestLength, wheelRadius, tuning, w.steers);
            // Scales the height at which side forces act on the chassis; lower values make it lean
            // less in bends.
            info.m_rollInfluence = rollInfluence;
        }
    }
    if (!inWorld_ && !rb->isKinematic()) {
        world->bullet().addVehicle(vehicle_.get());
        inWorld_ = true;
    }
}

// Only takes the vehicle out of the world; the object and its wheels stay, so buildVehicle can add
// it back. Calling it twice does no harm.
void VehicleController::destroyVehicle() {
    if (inWorld_)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->bullet().removeVehicle(vehicle_.get());
    inWorld_ = false;
}

int VehicleController::wheelCount() const {
    return vehicle_ ? vehicle_->getNumWheels() : 0;
}

bool VehicleController::wheelGrounded(int wheel) const {
    return vehicle_ && wheel >= 0 && wheel < vehicle_->getNumWheels() &&
           vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

// Returns false and leaves both outputs untouched for a bad index or before the vehicle is built.
// The true flag asks Bullet for the interpolated chassis transform, so wheels follow the chassis
// between steps.
bool VehicleController::wheelPose(int wheel, glm::vec3& position, glm::quat& rotation) const {
    if (!vehicle_ || wheel < 0 || wheel >= vehicle_->getNumWheels()) return false;
    vehicle_->updateWheelTransform(wheel, true);
    const btTransform& t = vehicle_->getWheelInfo(wheel).m_worldTransform;
    position = ToGlm(t.getOrigin());
    rotation = ToGlm(t.getRotation());
    return true;
}

void VehicleController::setTopSpeed(float kmh) {
    topSpeed_ = kmh;
    // In reverse the cap stays as it is; setGear takes up the new top speed on the change to a
    // forward gear.
    if (!reversing_) maxSpeed_ = kmh;
}

float VehicleController::forwardSpeed() const {
    Rigidbody* rb = body_.get();
    if (!rb) return 0;
    return glm::dot(rb->velocity(), transform().forward()) * 3.6f;
}

float VehicleController::speed() const {
    return std::abs(forwardSpeed());
}

// Replaces only the part of the velocity along the heading, keeping sideways and vertical motion.
// In reverse, 36 km/h becomes -10 m/s along forward.
void VehicleController::setSpeed(float kmh) {
    Rigidbody* rb = body_.get();
    if (!rb) return;
    glm::vec3 forward = transform().forward();
    glm::vec3 v = rb->velocity();
    glm::vec3 along = forward * glm::dot(v, forward);
    rb->setVelocity(v - along + forward * (kmh * kToMetresPerSecond * (reversing_ ? -1.0f : 1.0f)));
}

void VehicleController::setEngineRunning(bool running) {
    // Cleared before the early return, so that setEngineRunning(false) also cancels a start in
    // progress.
    engineStarting_ = false;
    if (running == engineRunning_) return;
    engineRunning_ = running;
    if (running) {
        drivetrain_.rpm = std::max(drivetrain_.rpm, drivetrain_.idleRpm);
        engineStarted.emit();
    }
}

void VehicleController::StartEngine() {
    // Repeated calls during the start must not restart the timer.
    if (engineRunning_ || engineStarting_) return;
    engineStarting_ = true;
    startTimer_ = engineStartTime;
}

void VehicleController::KillEngine() {
    engineStarting_ = false;
    engineRunning_ = false;
}

// Gear 0 is the first forward gear. Each call resets maxSpeed_ for the direction, dropping a value
// given to setMaxSpeed.
void VehicleController::setGear(int gear) {
    drivetrain_.gear = std::clamp(gear, -1, drivetrain_.gearCount - 1);
    reversing_ = drivetrain_.gear < 0;
    maxSpeed_ = reversing_ ? reverseSpeed_ : topSpeed_;
}

SteeringMode VehicleController::steeringMode() const {
    // Tilt wins when both flags are set, which the separate setters allow.
    if (useTilt_) return SteeringMode::Tilt;
    return useSteeringWheel_ ? SteeringMode::Wheel : SteeringMode::Buttons;
}

void VehicleController::setSteeringMode(SteeringMode mode) {
    useTilt_ = mode == SteeringMode::Tilt;
    useSteeringWheel_ = mode == SteeringMode::Wheel;
}

void VehicleController::setBusSounds(bool on) {
    if (on == busSounds_) return;
    busSounds_ = on;
    busSoundsChanged.emit(on);
}

void VehicleController::setBrakeLights(bool on) {
    // applyDrive calls this each step; listeners hear only changes.
    if (on == brakeLights_) return;
    brakeLights_ = on;
    brakeLightsChanged.emit(on);
}

// Gear, engine and inputs are kept; velocities, springs and smoothed steering start afresh.
void VehicleController::ResetTo(const glm::vec3& position, const glm::quat& rotation) {
    transform().setPositionAndRotation(position, rotation);
    if (Rigidbody* rb = body_.get()) {
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
    if (vehicle_) vehicle_->resetSuspension();
    appliedSteer_ = 0;
}

void VehicleController::ResetVehicle() {
    glm::vec3 forward = transform().forward();
    // Yaw alone is kept, which drops pitch and roll: a vehicle facing +x gives 90 degrees.
    float yaw = std::atan2(forward.x, forward.z);
    ResetTo(transform().position() + glm::vec3(0, 0.5f, 0), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

VehicleController::PedalState VehicleController::readPlayerControls() const {
    PedalState p;
    p.gas = OnScreenPedal::IsPressed(PedalKind::Gas) ? 1.0f : 0.0f;
    p.brake = OnScreenPedal::IsPressed(PedalKind::Brake) ? 1.0f : 0.0f;
    p.handbrake = OnScreenPedal::IsPressed(PedalKind::Handbrake) ? 1.0f : 0.0f;
    switch (steeringMode()) {
    case SteeringMode::Tilt:
        p.steer = TiltInput::value();
        break;
    case SteeringMode::Wheel:
        // Without a wheel the steer stays 0, and FixedUpdate then uses steerInput.
        if (SteeringWheel* wheel = SteeringWheel::Current()) p.steer = wheel->input();
        break;
    case SteeringMode::Buttons:
        p.steer = (OnScreenPedal::IsPressed(PedalKind::SteerRight) ? 1.0f : 0.0f) -
                  (OnScreenPedal::IsPressed(PedalKind::SteerLeft) ? 1.0f : 0.0f);
        break;
    }
    return p;
}

void VehicleController::updateDirection(const PedalState& pedals) {
    // Signed, so a vehicle already rolling backwards may select reverse at once, and one rolling
    // forwards may select gear 0.
    const float v = forwardSpeed();
    // At a standstill the brake pedal selects reverse and the gas pedal forward again.
    if (!reversing_ && pedals.brake > 0.1f && pedals.gas < 0.1f && v < kStandstill)
        setGear(-1);
    else if (reversing_ && pedals.gas > 0.1f && pedals.brake < 0.1f && v > -kStandstill)
        setGear(0);
}

void VehicleController::applyDrive(float dt, float throttle, float brake, float handbrake) {
    const float v = forwardSpeed();
    const float along = reversing_ ? -v : v;
    // A maxSpeed_ below reverseSpeed_ also limits reversing; a higher one does not raise it.
    const float cap = reversing_ ? std::min(maxSpeed_, reverseSpeed_) : maxSpeed_;
    // Fades the drive out near the cap: with a cap of 60 and a band of 1.5, it is half at 59.25
    // and zero from 60. At 65 the excess speed alone brakes at (65 - 60) / 10 = 0.5.
    const float governor = std::clamp((cap - along) / std::max(0.1f, governorBand), 0.0f, 1.0f);
    float drive = engineRunning_ && brake < 0.05f ? throttle * engineForce * governor : 0.0f;
    // Over the limit (downhill, or the limit just dropped) the brakes hold the speed.
    if (along > cap + 0.5f) brake = std::max(brake, std::min(1.0f, (along - cap) / 10.0f));

    const auto setups = wheelSetups();
    int driven = 0;
    for (const WheelSetup& w : setups)
        driven += w.drives ? 1 : 0;
    // Bullet's setBrake takes an impulse for the step, hence the dt: 90000 N over 0.02 s on four
    // wheels is 450 N s each. The handbrake force is not divided among its wheels.
    const float perWheelBrake = brakeForce * brake * dt / static_cast<float>(setups.size());
    const float perWheelHandbrake = handbrakeForce * handbrake * dt;
    // The wheel list can change after Bullet's wheels were made, so the loop ends at the shorter
    // of the two.
    for (int i = 0; i < vehicle_->getNumWheels() && i < static_cast<int>(setups.size()); ++i) {
        const WheelSetup& w = setups[static_cast<std::size_t>(i)];
        float force = w.drives && driven > 0 ? drive / static_cast<float>(driven) : 0.0f;
        vehicle_->applyEngineForce(reversing_ ? -force : force, i);
        vehicle_->setBrake(perWheelBrake + (w.handbrake ? perWheelHandbrake : 0.0f), i);
    }
    drivetrain_.update(dt, v, engineRunning_ ? throttle : 0.0f, engineRunning_, reversing_);
    appliedThrottle_ = throttle;
    appliedBrake_ = brake;
    appliedHandbrake_ = handbrake;
    // Here brake includes the share added for excess speed, so holding the limit downhill can
    // light the lamps too.
    setBrakeLights(brake > 0.1f || handbrake > 0.1f);
}

void VehicleController::applySteering(float dt, float steer) {
    appliedSteer_ = Approach(appliedSteer_, std::clamp(steer, -1.0f, 1.0f), steerSpeed * dt);
    const float fade = std::clamp(speed() / 100.0f, 0.0f, 1.0f);
    // Steering lock shrinks with speed: 38 degrees at rest, 38 * 0.675 = 25.7 at 50 km/h, and 13.3
    // from 100 km/h up.
    const float angle = glm::radians(maxSteerAngle) * (1.0f + (highSpeedSteer - 1.0f) * fade);
    const auto setups = wheelSetups();
    for (int i = 0; i < vehicle_->getNumWheels() && i < static_cast<int>(setups.size()); ++i) {
        const WheelSetup& w = setups[static_cast<std::size_t>(i)];
        vehicle_->setSteeringValue(w.steers ? appliedSteer_ * angle : 0.0f, i);
    }
}

// The box the wheel rays can reach in the coming step: the chassis' bounds, the wheels below it
// and the distance the vehicle travels in a step, with a margin.
void VehicleController::prepareWheelRays(float dt) {
    const btRigidBody& chassis = *body_->bulletBody();
    btVector3 min, max;
    chassis.getCollisionShape()->getAabb(chassis.getWorldTransform(), min, max);
    // 2.65 m on every side with the default tuning.
    const float reach = suspensionRestLength + suspensionTravel + wheelRadius * 2 + 1.0f;
    const btVector3 travel = chassis.getLinearVelocity() * dt;
    btVector3 lo = min - btVector3(reach, reach, reach), hi = max + btVector3(reach, reach, reach);
    // Stretches the box only towards the motion: 20 m/s along +z over 0.02 s moves hi by 0.4 m and
    // leaves lo. Rays outside the box fall back to a slower search of the whole world.
    lo.setMin(lo + travel);
    hi.setMax(hi + travel);
    raycaster_->prepare(lo, hi);
}

void VehicleController::applyResistance() {
    Rigidbody* rb = body_.get();
    glm::vec3 v = rb->velocity();
    v.y = 0;
    const float speed = glm::length(v);
    // Also keeps the division by speed below away from zero. Speed is in m/s here.
    if (speed < 0.01f) return;
    // At 20 m/s a 12 t bus meets about 1413 N of rolling resistance and 1320 N of drag.
    const float force =
        rollingResistance * rb->mass() * 9.81f + 0.5f * kAirDensity * dragArea * speed * speed;
    rb->AddForce(-v / speed * force);
}

void VehicleController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (engineStarting_) {
        startTimer_ -= dt;
        // From zero the engine reaches 1.3 times idle in 0.65 s, within the default start time.
        drivetrain_.rpm = Approach(drivetrain_.rpm, drivetrain_.idleRpm * 1.3f, drivetrain_.idleRpm * dt * 2);
        if (startTimer_ <= 0) setEngineRunning(true);
    }
    Rigidbody* rb = body_.get();
    if (!rb || !rb->inSimulation()) {
        // The chassis is gone (or out of the world): the wheels must not act on it.
        destroyVehicle();
        // Both objects refer to the lost body, so they are freed, the vehicle before the raycaster
        // it points to. A body merely out of the simulation keeps them.
        if (!rb) {
            vehicle_.reset();
            raycaster_.reset();
        }
        return;
    }
    // Catches a body that entered the simulation late, returned to it or stopped being kinematic.
    if (!vehicle_ || (!inWorld_ && !rb->isKinematic())) buildVehicle();
    if (!vehicle_) return;
    if (rb->isKinematic()) {
        // A frozen chassis carries no wheels: Bullet would divide by its zero inverse mass.
        destroyVehicle();
        return;
    }

    prepareWheelRays(dt);
    float throttle = std::clamp(fuelInput, 0.0f, 1.0f);
    float brake = std::clamp(brakeInput, 0.0f, 1.0f);
    float handbrake = std::clamp(handbrakeInput, 0.0f, 1.0f);
    float steer = std::clamp(steerInput, -1.0f, 1.0f);
    if (playerControlled) {
        const PedalState pedals = readPlayerControls();
        // Must come before the pedals are mapped, since it may flip reversing_; the brake pedal
        // that selects reverse then drives in the same step.
        updateDirection(pedals);
        // Reversing, the brake pedal drives backwards and the gas pedal brakes.
        throttle = std::max(throttle, reversing_ ? pedals.brake : pedals.gas);
        // The stronger of code input and pedal wins; they are not summed.
        brake = std::max(brake, reversing_ ? pedals.gas : pedals.brake);
        handbrake = std::max(handbrake, pedals.handbrake);
        // Player steering replaces steerInput, which counts again once the control is centred.
        if (pedals.steer != 0) steer = std::clamp(pedals.steer, -1.0f, 1.0f);
    }
    applyDrive(dt, throttle, brake, handbrake);
    applySteering(dt, steer);
    applyResistance();
}

} // namespace vt
