/*
 * Alternates two pairs of lights in an endless coroutine that starts with the first pair on each
 * enable.
 */
#include "game/vehicle/flare_anim1.h"

#include "engine/core/game_object.h"

namespace vantorra {

void FlareAnim1::Fields(vt::FieldVisitor& f) {
    f("Flares", Flares);
}

void FlareAnim1::OnEnable() {
    StartCoroutine(blink(), "blink");
}

// Entries 0 and 1 form the first pair, 2 and 3 the second. Lighting one pair puts out the other;
// further entries and empty ones are left alone.
void FlareAnim1::ShowPair(bool first) {
    for (std::size_t i = 0; i < Flares.size() && i < 4; ++i)
        if (Flares[i]) Flares[i]->SetActive((i < 2) == first);
}

vt::Task FlareAnim1::blink() {
    for (;;) {
        ShowPair(true);
        co_await vt::WaitReal(1);
        ShowPair(false);
        co_await vt::Wait(1);
    }
}

VT_REGISTER_COMPONENT(FlareAnim1)

} // namespace vantorra
