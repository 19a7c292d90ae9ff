/*
 * Parks a car while it is out of view: after a delay its first child is switched off and its mover
 * paused, and coming into view undoes both at once. Cars also start parked.
 */
#include "game/traffic/state_controller1.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/operation_name.h"
#include "engine/path/path_mover.h"

namespace vantorra {

namespace {

vt::GameObject* Body(vt::GameObject& car) {
    vt::Transform& t = car.transform();
    return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
}

} // namespace

void StateController1::Start() {
    hide();
}

void StateController1::hide() {
    // Only the child is switched off; this object stays active so that it can still run the
    // delayed hide.
    if (vt::GameObject* body = Body(gameObject())) body->SetActive(false);
    if (auto* mover = GetComponent<vt::PathMover>()) mover->Pause();
}

void StateController1::OnBecameInvisible() {
    StopCoroutine(VT_OP(StateController1, HideLater));
    StartCoroutine(HideLater(), VT_OP(StateController1, HideLater));
}

vt::Task StateController1::HideLater() {
    co_await vt::Wait(kHideDelay);
    hide();
}

void StateController1::OnBecameVisible() {
    // Cancels a pending hide, which would otherwise park a car that is back in view.
    StopCoroutine(VT_OP(StateController1, HideLater));
    if (vt::GameObject* body = Body(gameObject())) body->SetActive(true);
    if (auto* mover = GetComponent<vt::PathMover>()) mover->Resume();
}

VT_REGISTER_COMPONENT(StateController1)

} // namespace vantorra
