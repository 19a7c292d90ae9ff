#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace vt {

class Rigidbody;

// A vehicle of the traffic system. The system places and moves it (it should carry a kinematic
// Rigidbody and its colliders); its length and width keep the spacing.
class TrafficVehicle : public Component {
    VT_COMPONENT(TrafficVehicle)
public:
    void Fields(FieldVisitor& f) override;
    // Touching something solid that is not traffic (the player's bus) halts it until they part.
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    bool touching() const { return touching_ > 0; }

    float length = 4.5f;
    float width = 1.9f;
    float speedFactor = 1;   // share of the speed limit it drives at
    bool brokenDown = false; // stands where it is, lamps on, until this is cleared

    int lane() const { return lane_; }
    float along() const { return along_; }
    float speed() const { return speed_; } // m/s
    int templateIndex() const { return template_; }
    // What its lamps show: braking (or standing), and the side it signals (-1 left, 1 right, 0
    // none) before and during a turn or a lane change.
    bool braking() const { return braking_; }
    int indicator() const { return indicator_; }
    bool changingLane() const { return shift_ != 0 || changeIn_ > 0; }

private:
    friend class TrafficSystem;
    int lane_ = -1;
    int next_ = -1; // the lane it takes after this one
    float along_ = 0;
    float speed_ = 0;
    float obstacle_ = 1e9f; // last measured distance to something in its way
    // Where it was at the start of the step: the others plan with these while it moves.
    int seenLane_ = -1, seenNext_ = -1;
    float seenAlong_ = 0, seenSpeed_ = 0;
    int template_ = -1;
    int slot_ = -1;
    bool braking_ = false;
    int indicator_ = 0;
    // A lane change: the lane it will move to once it has signalled for changeIn_ seconds, then
    // its sideways offset from its new lane (metres, to the right), which shrinks as it moves over.
    int changeTo_ = -1;
    float changeIn_ = 0;
    float shift_ = 0;
    int touching_ = 0;
    Ref<Rigidbody> body_;
    // What its pose was last worked out from, and its transform's version after that write: the
    // same inputs give the same pose, so a vehicle standing still is not placed again.
    struct Placed {
        int lane = -1;
        float along = 0, shift = 0, speed = 0;
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        std::uint64_t version = 0;
    } placed_;
};

// The vehicle templates the traffic system spawns (resource paths, like "traffic/Car1").
class TrafficVehiclePool : public Component {
    VT_COMPONENT(TrafficVehiclePool)
public:
    void Fields(FieldVisitor& f) override { f("vehicles", vehicles); }

    std::vector<std::string> vehicles;
};

} // namespace vt
