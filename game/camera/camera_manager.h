#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

namespace vantorra {

// The camera rig of a bus, on the bus template's root. This part holds what the gameplay
// controller reads at level start (the driver seat, its rotation dummy, the adjustment step and
// the seat limits), the wiper switch and the race intro's start; camera switching and the explosion arrive
// with the camera subsystem.
class Camera_Manager : public vt::Component {
    VT_COMPONENT(Camera_Manager)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    // Sets the wiper animator's bool "on".
    void BusViper(bool on);
    // The seat limits around the default seat position and the dummy's pitch.
    void ComputeSeatLimits();

    vt::Ref<vt::GameObject> DriverSeat;
    vt::Ref<vt::GameObject> dummyrotation;
    bool Autoset = true;
    vt::Ref<vt::GameObject> viper;
    vt::Ref<vt::GameObject> confeti;
    vt::Ref<vt::GameObject> navPoint;
    // The race intro (its countdown), activated at start in the race mode.
    vt::Ref<vt::GameObject> startcam;
    float difference = 0.01f;

    glm::vec3 DefaultPosition{0.0f};
    float ymin = 0, ymax = 0, zmin = 0, zmax = 0;
    float xRotateMin = 0, xRotateMax = 0;
};

} // namespace vantorra
