#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "game/passengers/iintractable.h"

namespace vt {
class BoxCollider;
}

namespace vantorra {

// A speed camera across the road: a bus that drives into it faster than the limit is fined, and
// the over-speed notice shows for a few seconds, after which the check is armed again.
class SpeedCheck : public vt::Component, public Iintractable {
    VT_COMPONENT(SpeedCheck)
public:
    static constexpr float kLimitKmh = 55;
    static constexpr int kFine = 300;
    static constexpr float kNoticeSeconds = 3;

    void Start() override;
    void Intract(std::int32_t levelnumber, bool b) override;

    // A fine leaves the balance above this many coins.
    static bool Fines(float kmh, int coins) { return kmh > kLimitKmh && coins > kFine; }

private:
    vt::Task ShowOverSpeed();

    vt::Ref<vt::BoxCollider> bx;
};

} // namespace vantorra
