#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/vehicle/drivetrain.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class btRaycastVehicle;

namespace vt {

class Rigidbody;
class VehicleRaycaster;

enum class SteeringMode { Wheel, Buttons, Tilt };

struct WheelSetup {
    glm::vec3 position{0.0f}; // wheel centre at rest, in the object's frame
    bool steers = false;
    bool drives = false;
    bool handbrake = false;
    void Fields(FieldVisitor& f) {
        f("position", position);
        f("steers", steers);
        f("drives", drives);
        f("handbrake", handbrake);
    }
};

// Drives a vehicle on a Bullet raycast vehicle: the object's Rigidbody is the chassis, the wheels
// are rays with springs. Tuned like a city bus by default (12 t on the Rigidbody, 6 m wheelbase).
//
// Inputs: fuelInput (throttle in the current direction, 0 to 1), brakeInput, handbrakeInput (0 to 1)
// and steerInput (-1 left to 1 right), as set by code or the AI driver; gear -1 (setGear) drives
// backwards. For a player-driven vehicle the on-screen pedals add to them, and the steering comes
// from the steering wheel, the left and right buttons or the device tilt, as the steering mode
// says. The brake pedal at a standstill selects reverse, where it drives and the gas pedal brakes.
// Speeds are in km/h. Driving forward the speed is held at maxSpeed, which follows topSpeed;
// reversing it is held at reverseSpeed (40).
class VehicleController : public Component {
    VT_COMPONENT(VehicleController)
public:
    VehicleController();
    ~VehicleController() override;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // --- speed ---
    float topSpeed() const { return topSpeed_; }
    void setTopSpeed(float kmh); // also the maximum speed while driving forward
    float maxSpeed() const { return maxSpeed_; }
    void setMaxSpeed(float kmh) { maxSpeed_ = kmh; }
    float reverseSpeed() const { return reverseSpeed_; }
    // The speed over the ground along the vehicle (never negative) and signed (negative backwards).
    float speed() const;
    float forwardSpeed() const;
    // Sets the vehicle's speed along its heading at once (backwards while in reverse).
    void setSpeed(float kmh);

    // --- engine ---
    float engineRPM() const { return drivetrain_.rpm; }
    void setEngineRPM(float rpm) { drivetrain_.rpm = rpm; }
    bool engineRunning() const { return engineRunning_; }
    bool engineStarting() const { return engineStarting_; }
    void setEngineRunning(bool running);
    // The start sequence: engineStarting for engineStartTime seconds, then engineRunning.
    void StartEngine();
    void KillEngine();
    int gear() const { return drivetrain_.gear; }
    void setGear(int gear);

    // --- inputs ---
    float fuelInput = 0;
    float brakeInput = 0;
    float handbrakeInput = 0;
    float steerInput = 0;
    bool playerControlled = true;
    SteeringMode steeringMode() const;
    void setSteeringMode(SteeringMode mode);
    bool useSteeringWheel() const { return useSteeringWheel_; }
    void setUseSteeringWheel(bool on) { useSteeringWheel_ = on; }
    bool useTilt() const { return useTilt_; }
    void setUseTilt(bool on) { useTilt_ = on; }
    // What the vehicle applied in the last step (inputs and pedals together).
    float appliedThrottle() const { return appliedThrottle_; }
    float appliedBrake() const { return appliedBrake_; }
    float appliedHandbrake() const { return appliedHandbrake_; }
    float appliedSteer() const { return appliedSteer_; } // -1 to 1, after smoothing

    // --- presentation ---
    bool busSounds() const { return busSounds_; }
    void setBusSounds(bool on);
    bool brakeLights() const { return brakeLights_; }
    Signal<bool> brakeLightsChanged;
    Signal<bool> busSoundsChanged;
    Signal<> engineStarted;

    // --- placing ---
    // Puts the vehicle upright where it stands (a little above it), heading kept, at rest.
    void ResetVehicle();
    void ResetTo(const glm::vec3& position, const glm::quat& rotation);

    // Wheels, in the object's frame: the given ones, or four from wheelBase and track.
    std::vector<WheelSetup> wheelSetups() const;
    int wheelCount() const;
    bool wheelGrounded(int wheel) const;
    // Where a wheel is drawn (its centre and turn, spin included), in world space.
    bool wheelPose(int wheel, glm::vec3& position, glm::quat& rotation) const;
    Rigidbody* body() const;
    btRaycastVehicle* bulletVehicle() const { return vehicle_.get(); }

    // Tuning (reflected, so content can set it).
    float wheelBase = 6.0f;
    float track = 2.1f;
    float wheelRadius = 0.5f;
    float centerOfMassHeight = 0.9f;
    float engineForce = 26000; // newtons at the wheels, full throttle
    float brakeForce = 90000;  // newtons, full brake
    float handbrakeForce = 60000;
    float governorBand = 1.5f;    // km/h below the maximum where the drive fades out
    float maxSteerAngle = 38;     // degrees at a standstill
    float highSpeedSteer = 0.35f; // share of it left at 100 km/h
    float steerSpeed = 2.5f;      // full turns of the input per second
    float suspensionRestLength = 0.35f;
    float suspensionStiffness = 40; // per unit of mass (1/s^2)
    float suspensionCompression = 3.8f;
    float suspensionRelaxation = 6.3f;
    float suspensionTravel = 0.3f;
    float frictionSlip = 1.6f;
    float rollInfluence = 0.15f;
    float rollingResistance = 0.012f; // share of the weight
    float dragArea = 5.5f;            // drag coefficient x frontal area, m^2
    float engineStartTime = 1.2f;     // seconds
    std::vector<WheelSetup> wheels;

private:
    void buildVehicle();
    void destroyVehicle();
    struct PedalState {
        float gas = 0, brake = 0, handbrake = 0, steer = 0;
    };
    PedalState readPlayerControls() const;
    void updateDirection(const PedalState& pedals);
    void applyDrive(float dt, float throttle, float brake, float handbrake);
    void applySteering(float dt, float steer);
    void applyResistance();
    void prepareWheelRays(float dt);
    void setBrakeLights(bool on);

    float topSpeed_ = 120;
    float maxSpeed_ = 120;
    float reverseSpeed_ = 40;
    bool useSteeringWheel_ = true;
    bool useTilt_ = false;
    bool engineRunning_ = false;
    bool engineStarting_ = false;
    float startTimer_ = 0;
    bool reversing_ = false;
    bool busSounds_ = true;
    bool brakeLights_ = false;
    float appliedThrottle_ = 0, appliedBrake_ = 0, appliedHandbrake_ = 0, appliedSteer_ = 0;
    Drivetrain drivetrain_;

    Ref<Rigidbody> body_;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    bool inWorld_ = false;
};

} // namespace vt
