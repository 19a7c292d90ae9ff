#pragma once

#include "game/rules/breakable_hazard.h"

namespace vt {
class AudioSource;
}

namespace vantorra {

// A barrel beside the road: each hit, at most one a second, bursts above it and damages the bus;
// the barrel itself stays.
class Barrel : public BreakableHazard {
    VT_COMPONENT(Barrel)
public:
    static constexpr float kCooldown = 1;

    void Fields(vt::FieldVisitor& f) override;
    void Intract(std::int32_t levelnumber, bool b) override;
    void DelayDamage();

    vt::Ref<vt::AudioSource> au;
    bool demageDelay = true;
};

} // namespace vantorra
