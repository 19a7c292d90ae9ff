#include "game/camera/camera_manager.h"

#include "game/core/mode.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/media_adapters.h"

namespace vantorra {

void Camera_Manager::Fields(vt::FieldVisitor& f) {
    f("DriverSeat", DriverSeat);
    f("dummyrotation", dummyrotation);
    f("Autoset", Autoset);
    f("viper", viper);
    f("confeti", confeti);
    f("navPoint", navPoint);
    f("startcam", startcam);
    f("difference", difference);
}

void Camera_Manager::Start() {
    if (GameManagerU::instance && ModeOf(GameManagerU::instance->setup().mode()) == Mode::Race && startcam)
        startcam->SetActive(true);
    if (DriverSeat) DefaultPosition = DriverSeat->transform().localPosition();
    if (Autoset) ComputeSeatLimits();
}

void Camera_Manager::ComputeSeatLimits() {
    ymin = DefaultPosition.y - 0.098f;
    ymax = DefaultPosition.y + 0.082f;
    zmin = DefaultPosition.z - 0.128f;
    zmax = DefaultPosition.z + 0.072f;
    float pitch = dummyrotation ? dummyrotation->transform().localRotation().x : 0.0f;
    xRotateMin = pitch - 0.05f;
    xRotateMax = pitch + 0.05f;
}

void Camera_Manager::BusViper(bool on) {
    media::SetAnimatorBool(viper.get(), "on", on);
}

VT_REGISTER_COMPONENT(Camera_Manager)

} // namespace vantorra
