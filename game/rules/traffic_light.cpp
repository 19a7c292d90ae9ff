/*
 * Breaks the light when the bus drives in: the broken model and an explosion appear at the kept
 * placement, the light is switched off and the bus takes its damage.
 */
#include "game/rules/traffic_light.h"

#include "engine/core/game_object.h"
#include "game/core/scene_helpers.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

namespace {

constexpr int kDecorationFromQuality = 3;
constexpr float kExplosionHeight = 6;

} // namespace

void Traffic_light::Fields(vt::FieldVisitor& f) {
    f("destroyedLight", destroyedLight);
    f("obj", obj);
}

void Traffic_light::Start() {
    // Without this call the placement would stay at its default, and the broken light would appear
    // at the world's origin.
    BreakableHazard::Start();
    const QualitySettingScript* quality = QualitySettingScript::instance.get();
    if (quality && quality->QualityLevel < kDecorationFromQuality)
        for (const auto& decoration : obj)
            SetShown(decoration, false);
}

void Traffic_light::Intract(std::int32_t, bool b) {
    // Once broken the light is inactive, so another collider of the same bus does no second
    // damage.
    if (!b || !gameObject().activeSelf()) return;
    spawnBroken(destroyedLight);
    explode(kExplosionHeight);
    gameObject().SetActive(false);
    damageBus();
}

VT_REGISTER_COMPONENT(Traffic_light, [](vt::Operations<Traffic_light>& ops) {
    ops("Fail", [](Traffic_light& t) { t.Fail(); });
})

} // namespace vantorra
