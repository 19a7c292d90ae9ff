#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/signal.h"
#include "game/passengers/iintractable.h"

namespace vantorra {

// A filling station: the bus's touch opens the refill pop-up. Once any refill pop-up closes, every
// station waits ten seconds of game time before the stations accept the bus again.
class PatrolPump : public vt::Component, public Iintractable {
    VT_COMPONENT(PatrolPump)
public:
    static constexpr float kRearmSeconds = 10;

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Intract(std::int32_t levelnumber, bool b) override;

    // Shown while the station is ready.
    vt::Ref<vt::GameObject> refillPartical;

private:
    vt::Task Rearm();

    vt::Connection refilled_;
};

} // namespace vantorra
