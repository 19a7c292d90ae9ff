/*
 * Answers an entering hit with a broken tree, an explosion and damage to the bus, then switches
 * the tree off so that later hits are ignored. The placement comes from the inherited Start.
 */
#include "game/rules/trees.h"

#include "engine/core/game_object.h"

namespace vantorra {

namespace {

constexpr float kExplosionHeight = 6;

} // namespace

void Trees::Fields(vt::FieldVisitor& f) {
    f("destroyedTree", destroyedTree);
    f("forceMultiplierr", forceMultiplierr);
}

void Trees::Intract(std::int32_t, bool b) {
    if (!b || !gameObject().activeSelf()) return;
    spawnBroken(destroyedTree);
    explode(kExplosionHeight);
    damageBus();
    gameObject().SetActive(false);
}

VT_REGISTER_COMPONENT(Trees, [](vt::Operations<Trees>& ops) { ops("Fail", [](Trees& t) { t.Fail(); }); })

} // namespace vantorra
