/*
 * Moves seat settings between the stored preferences and the camera rig. The class keeps no seat
 * data of its own: its const methods change the rig it refers to, which must outlive it. The rig's
 * DefaultPosition must be set before the defaults are stored or the limits computed.
 */
#include "game/camera/seat_memory.h"

#include "engine/io/preferences.h"
#include "game/camera/camera_manager.h"
#include "game/core/preference_keys.h"

#include <glm/gtc/quaternion.hpp>

namespace vantorra {

namespace {

// A default height of 1.5 gives limits of 1.402 and 1.582.
constexpr float kBelowDefault = 0.098f, kAboveDefault = 0.082f;
constexpr float kBeforeDefault = 0.128f, kBehindDefault = 0.072f;
constexpr float kPitchRange = 0.05f;

} // namespace

void SeatMemory::storeDefaultsOnce() const {
    using K = PreferenceKeys;
    // The flag is set below after the values, so later calls return here and leave the first ones
    // in place.
    if (vt::Preferences::GetInt(K::first) != 0) return;
    vt::Preferences::SetFloat(K::zaxis, rig_.DefaultPosition.z);
    vt::Preferences::SetFloat(K::yaxis, rig_.DefaultPosition.y);
    float pitch = rig_.DriverSeat ? rig_.DriverSeat->transform().localRotation().x : 0.0f;
    vt::Preferences::SetFloat(K::xrotation, pitch);
    vt::Preferences::SetInt(K::first, 1);
}

void SeatMemory::computeLimits() const {
    const glm::vec3& d = rig_.DefaultPosition;
    rig_.ymin = d.y - kBelowDefault;
    rig_.ymax = d.y + kAboveDefault;
    rig_.zmin = d.z - kBeforeDefault;
    rig_.zmax = d.z + kBehindDefault;
    float pitch = rig_.dummyrotation ? rig_.dummyrotation->transform().localRotation().x : 0.0f;
    rig_.xRotateMin = pitch - kPitchRange;
    rig_.xRotateMax = pitch + kPitchRange;
}

void SeatMemory::restore(int busIndex) const {
    if (!rig_.DriverSeat) return;
    using K = PreferenceKeys;
    vt::Transform& seat = rig_.DriverSeat->transform();
    glm::vec3 position = seat.localPosition();
    // Height and depth are tested separately, so a bus with only one of them stored keeps its
    // current value for the other.
    if (float y = vt::Preferences::GetFloat(K::yaxisOf(busIndex)); y != 0) position.y = y;
    if (float z = vt::Preferences::GetFloat(K::zaxisOf(busIndex)); z != 0) position.z = z;
    seat.setLocalPosition(position);
    // The stored value is the quaternion's x component, yet it is applied as an angle in radians.
    if (float pitch = vt::Preferences::GetFloat(K::xrotationOf(busIndex)); pitch != 0) {
        glm::quat tilt = glm::angleAxis(pitch, glm::vec3(1, 0, 0));
        seat.setLocalRotation(tilt);
        // computeLimits centres the pitch range on this rotation, so its result depends on whether
        // it runs before or after this.
        if (rig_.dummyrotation) rig_.dummyrotation->transform().setLocalRotation(tilt);
    }
}

} // namespace vantorra
