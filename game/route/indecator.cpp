/*
 * Runs a coroutine from Start that shows or hides the object by b, flips b and waits a second; a
 * low quality level ends it early, while a missing quality object lets it blink.
 */
#include "game/route/indecator.h"

#include "game/core/scene_helpers.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

void Indecator::Fields(vt::FieldVisitor& f) {
    f("indcator", indcator);
    f("b", b);
}

void Indecator::Start() {
    StartCoroutine(Blink(), "Blink");
}

vt::Task Indecator::Blink() {
    const QualitySettingScript* quality = QualitySettingScript::instance.get();
    if (quality && quality->QualityLevel < kLowestBlinkingQuality) {
        co_await vt::Wait(0.1);
        co_return;
    }
    for (;;) {
        SetShown(indcator, b);
        b = !b;
        co_await vt::Wait(1);
    }
}

VT_REGISTER_COMPONENT(Indecator)

} // namespace vantorra
