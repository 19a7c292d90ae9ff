#pragma once

#include "engine/core/component.h"

namespace vt {

// A vehicle of the traffic system. The system places and moves it (it should carry a kinematic
// Rigidbody and its colliders); its length and width keep the spacing.
class TrafficVehicle : public Component {
    VT_COMPONENT(TrafficVehicle)
public:
    void Fields(FieldVisitor& f) override;

    float length = 4.5f;
    float width = 1.9f;
    float speedFactor = 1; // share of the speed limit it drives at

    int lane() const { return lane_; }
    float along() const { return along_; }
    float speed() const { return speed_; } // m/s
    int templateIndex() const { return template_; }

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
};

// The vehicle templates the traffic system spawns (resource paths, like "traffic/Car1").
class TrafficVehiclePool : public Component {
    VT_COMPONENT(TrafficVehiclePool)
public:
    void Fields(FieldVisitor& f) override { f("vehicles", vehicles); }

    std::vector<std::string> vehicles;
};

} // namespace vt
