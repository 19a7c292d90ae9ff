/*
 * Links a station's touch to the fuel tank and arms the stations again after a refill pop-up.
 * While enabled, the station listens for refilAction, which the tank emits on closing; Rearm then
 * waits and restores the station.
 */
#include "game/rules/patrol_pump.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

#include <exception>
#include <string>

namespace vantorra {

void PatrolPump::Fields(vt::FieldVisitor& f) {
    f("refillPartical", refillPartical);
}

void PatrolPump::OnEnable() {
    refilled_ = GameManagerU::refilAction.connect([this] { StartCoroutine(Rearm(), "Rearm"); });
}

void PatrolPump::OnDisable() {
    refilled_.disconnect();
}

void PatrolPump::Intract(std::int32_t, bool) {
    // Driving in and driving out act alike: whichever comes while the stations are ready.
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->fuel().stopAtStation(*this);
}

vt::Task PatrolPump::Rearm() {
    co_await vt::Wait(kRearmSeconds);
    try {
        GameManagerU* gm = GameManagerU::instance.get();
        if (!gm) co_return;
        // The ready flag lives in the tank and is shared, so the first station to finish arms them
        // all, while each shows only its own particles.
        gm->fuel().rearmStations();
        SetShown(refillPartical, true);
        vt::Time::setTimeScale(1);
    } catch (const std::exception& error) {
        vt::Log::Error(std::string("Exception  ") + error.what());
    }
}

VT_REGISTER_COMPONENT(PatrolPump)

} // namespace vantorra
