/*
 * Reacts each time its object is enabled, not just the first time; a missing canvas or sound is
 * skipped, and the controls are not shown again here.
 */
#include "game/passengers/enable_confet.h"

#include "engine/audio/audio_source.h"

namespace vantorra {

void EnableConfet::Fields(vt::FieldVisitor& f) {
    f("ControlsCanvas", ControlsCanvas);
    f("CelebraionSound", CelebraionSound);
}

void EnableConfet::OnEnable() {
    if (ControlsCanvas) ControlsCanvas->SetActive(false);
    if (CompareTag("sig") && CelebraionSound) CelebraionSound->Play();
}

VT_REGISTER_COMPONENT(EnableConfet)

} // namespace vantorra
