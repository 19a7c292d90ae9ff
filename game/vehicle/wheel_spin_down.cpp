/*
 * Plays a wheel's stop as a timed sequence shared by two directions. OnEnable sets the fast speed,
 * switches the other direction off and starts spinDown, which lowers the speed Update turns by and
 * at the end disables the component. The subclasses supply the sign, the component to stop and the
 * nod of the body.
 */
#include "game/vehicle/wheel_spin_down.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"
#include "game/vehicle/body_effect_on_brake.h"

namespace vantorra {

void WheelSpinDown::OnEnable() {
    // Every arrival starts fast, also a second one.
    speed = 800 * direction_;
    if (auto* sound = GetComponent<vt::AudioSource>(); sound && SaveData::Instance)
        sound->volume = SaveData::Instance->GameSounds / 3;
    stopOpposite();
    StartCoroutine(spinDown(), "spinDown");
}

void WheelSpinDown::OnDisable() {
    // When it is disabled from outside in mid-spin the rest of the sequence is dropped, so neither
    // brake sound nor nod follows.
    if (!finishing_) StopCoroutine("spinDown");
}

vt::Task WheelSpinDown::spinDown() {
    co_await vt::Wait(kFastSeconds);
    speed = 200 * direction_;
    // Counted from the end of the first wait: 2.2 - 1.4 leaves 0.8 s, in which 200 degrees per
    // second turn the wheel by 160 degrees.
    co_await vt::Wait(kStopSeconds - kFastSeconds);
    if (auto* sound = GetComponent<vt::AudioSource>()) sound->Play();
    nod();
    // The continuation is running: it ends by itself rather than being stopped from inside.
    finishing_ = true;
    setEnabled(false);
    finishing_ = false;
}

void WheelSpinDown::Update() {
    if (vt::Time::timeScale() == GameManagerU::ZeroTime) return;
    transform().Rotate({speed * vt::Time::deltaTime(), 0, 0});
}

void WheelRotation1::Fields(vt::FieldVisitor& f) {
    f("speed", speed);
}

void WheelRotation1::stopOpposite() {
    // Both directions turn the same transform, so running together they would work against each
    // other.
    if (auto* other = GetComponent<WheelRotation2>()) other->setEnabled(false);
}

void WheelRotation1::nod() {
    if (auto* body = GetComponent<BodyEffectOnBrake>()) body->enableAnimator();
}

void WheelRotation2::Fields(vt::FieldVisitor& f) {
    f("speed", speed);
}

void WheelRotation2::stopOpposite() {
    if (auto* other = GetComponent<WheelRotation1>()) other->setEnabled(false);
}

void WheelRotation2::nod() {
    if (auto* body = GetComponent<BodyEffectOnBrake>()) body->enableBackAnimator();
}

VT_REGISTER_COMPONENT(WheelRotation1)
VT_REGISTER_COMPONENT(WheelRotation2)

} // namespace vantorra
