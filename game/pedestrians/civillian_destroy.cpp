/*
 * Removes its own object at start when the quality level is 0; without a quality instance the
 * object stays.
 */
#include "game/pedestrians/civillian_destroy.h"

#include "game/environment/quality_setting_script.h"

namespace vantorra {

void CivillianDestroy::Start() {
    const QualitySettingScript* quality = QualitySettingScript::instance.get();
    if (quality && quality->QualityLevel == 0) vt::GameObject::Destroy(&gameObject());
}

VT_REGISTER_COMPONENT(CivillianDestroy)

} // namespace vantorra
