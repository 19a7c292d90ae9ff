/*
 * Switches the trails object on or off once, at start, so a later change of quality level leaves
 * it as it is.
 */
#include "game/environment/partical_quality.h"

#include "engine/core/game_object.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

void Partical_Quality::Fields(vt::FieldVisitor& f) {
    f("trails", trails);
}

void Partical_Quality::Start() {
    if (trails) trails->SetActive(QualitySettingScript::TopLevel());
}

VT_REGISTER_COMPONENT(Partical_Quality)

} // namespace vantorra
