/*
 * Answers a hit with a burst, damage to the bus and a sound, then ignores hits until the delayed
 * DelayDamage call arms it again.
 */
#include "game/rules/barrel.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/operation_name.h"

namespace vantorra {

namespace {

constexpr float kExplosionHeight = 3;

} // namespace

void Barrel::Fields(vt::FieldVisitor& f) {
    f("au", au);
}

void Barrel::Intract(std::int32_t, bool b) {
    // Despite its name, demageDelay is true while the barrel is ready and false during the
    // cooldown.
    if (!b || !demageDelay) return;
    vt::Log::Info("barrel");
    position = transform().position();
    rotation = transform().rotation();
    explode(kExplosionHeight);
    damageBus();
    demageDelay = false;
    if (au) au->Play();
    Invoke(VT_OP(Barrel, DelayDamage), kCooldown);
}

void Barrel::DelayDamage() {
    demageDelay = true;
}

VT_REGISTER_COMPONENT(Barrel, [](vt::Operations<Barrel>& ops) {
    ops("DelayDamage", &Barrel::DelayDamage);
    ops("Fail", [](Barrel& b) { b.Fail(); });
})

} // namespace vantorra
