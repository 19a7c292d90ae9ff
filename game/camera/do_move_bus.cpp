/*
 * Places the component's own object at its start position, then tweens the bus to its target and
 * keeps the wheels spinning until the tween completes. A separately registered operation starts a
 * further tween to a fixed point.
 */
#include "game/camera/do_move_bus.h"

#include "engine/tween/tween.h"
#include "game/vehicle/wheel_rotation.h"

namespace vantorra {

namespace {
// The display point after the first one, in the bus's parent's space.
constexpr glm::vec3 kNextPoint{-714.2f, -510.7f, 618.32f};
} // namespace

DoMoveBus* DoMoveBus::instance = nullptr;

void DoMoveBus::Fields(vt::FieldVisitor& f) {
    f("Bus", Bus);
    f("Wheels", Wheels);
    f("initialPosition", initialPosition);
    f("targetPosition", targetPosition);
}

void DoMoveBus::OnEnable() {
    instance = this;
    transform().setPosition(initialPosition);
    if (!Bus) return;
    SetWheelsSpinning(true);
    // The callback runs when the tween completes, which may be after this component is gone, so it
    // holds a Ref and tests it.
    vt::Ref<DoMoveBus> self(this);
    vt::Tween::LocalMove(Bus->transform(), targetPosition, kMoveSeconds).OnComplete([self] {
        if (self) self->SetWheelsSpinning(false);
    });
}

void DoMoveBus::OnDestroy() {
    // Another component may have replaced the pointer since, so it is cleared only by its current
    // holder.
    if (instance == this) instance = nullptr;
}

void DoMoveBus::DoMoveToNext() {
    if (Bus) vt::Tween::LocalMove(Bus->transform(), kNextPoint, kMoveSeconds);
}

void DoMoveBus::SetWheelsSpinning(bool on) {
    for (const auto& wheel : Wheels)
        if (wheel)
            for (WheelRotation* spin : wheel->GetComponents<WheelRotation>())
                spin->setEnabled(on);
}

VT_REGISTER_COMPONENT(DoMoveBus,
                      [](vt::Operations<DoMoveBus>& ops) { ops("DoMoveToNext", &DoMoveBus::DoMoveToNext); })

} // namespace vantorra
