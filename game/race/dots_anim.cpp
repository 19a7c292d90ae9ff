/*
 * Shows and hides four dots in an endless coroutine that is started on each enable.
 */
#include "game/race/dots_anim.h"

#include "engine/core/operation_name.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

void DotsAnim::Fields(vt::FieldVisitor& f) {
    f("Dot1", Dot1);
    f("Dot2", Dot2);
    f("Dot3", Dot3);
    f("Dot4", Dot4);
}

// Hides the dots that an interrupted round may have left shown.
void DotsAnim::OnEnable() {
    SetShown(Dot2, false);
    SetShown(Dot3, false);
    SetShown(Dot4, false);
    StartCoroutine(Loop(), VT_OP(DotsAnim, Loop));
}

// One round takes 4 x 1 + 0.2 = 4.2 s; the full row stays for the fourth second, then the first
// dot stands alone for 1.2 s.
vt::Task DotsAnim::Loop() {
    for (;;) {
        SetShown(Dot1, true);
        co_await vt::WaitReal(kStepSeconds);
        SetShown(Dot2, true);
        co_await vt::WaitReal(kStepSeconds);
        SetShown(Dot3, true);
        co_await vt::WaitReal(kStepSeconds);
        SetShown(Dot4, true);
        co_await vt::WaitReal(kStepSeconds);
        SetShown(Dot2, false);
        SetShown(Dot3, false);
        SetShown(Dot4, false);
        co_await vt::WaitReal(kPauseSeconds);
    }
}

VT_REGISTER_COMPONENT(DotsAnim)

} // namespace vantorra
