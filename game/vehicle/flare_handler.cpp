/*
 * Activates the next light a moment after this one is enabled; the chain runs on if that light has
 * a handler too, and ends where otherFlare is empty.
 */
#include "game/vehicle/flare_handler.h"

#include "engine/core/game_object.h"

namespace vantorra {

void FlareHandler::Fields(vt::FieldVisitor& f) {
    f("otherFlare", otherFlare);
}

void FlareHandler::OnEnable() {
    StartCoroutine(lightNext(), "lightNext");
}

vt::Task FlareHandler::lightNext() {
    co_await vt::WaitReal(kDelay);
    if (otherFlare) otherFlare->SetActive(true);
}

VT_REGISTER_COMPONENT(FlareHandler)

} // namespace vantorra
