/*
 * Publishes the started component through a static pointer and registers two operations that can
 * be called by name.
 */
#include "game/camera/enable_fade.h"

namespace vantorra {

EnableFade* EnableFade::instance = nullptr;

void EnableFade::Fields(vt::FieldVisitor& f) {
    f("FadeCam", FadeCam);
}

void EnableFade::Start() {
    instance = this;
}

void EnableFade::OnDestroy() {
    // Leaves the pointer alone when a later instance has taken it over.
    if (instance == this) instance = nullptr;
}

void EnableFade::DisableFadeCam() {
    if (FadeCam) FadeCam->SetActive(false);
}

VT_REGISTER_COMPONENT(EnableFade, [](vt::Operations<EnableFade>& ops) {
    ops("EnabelFadeCam", &EnableFade::EnabelFadeCam);
    ops("DisableFadeCam", &EnableFade::DisableFadeCam);
})

} // namespace vantorra
