/*
 * Repaints the listed images with one colour, alpha included, if the level is exactly 0 at start.
 * Without a quality chooser, or at other levels, they keep their own colours.
 */
#include "game/environment/tranparency_controll.h"

#include "engine/ui/image.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

void TranparencyControll::Fields(vt::FieldVisitor& f) {
    f("normal", normal);
    f("Img", Img);
}

void TranparencyControll::Start() {
    if (!QualitySettingScript::instance || QualitySettingScript::instance->QualityLevel != 0) return;
    for (const auto& image : Img)
        if (image) image->color = normal;
}

VT_REGISTER_COMPONENT(TranparencyControll)

} // namespace vantorra
