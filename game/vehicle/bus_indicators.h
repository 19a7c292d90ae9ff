#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vt {
class AudioSource;
}

namespace vantorra {

// The bus's indicators, worked by the steering (the controls have no indicator switch): holding the
// wheel into a turn starts the indicator of that side, and it cancels once the wheel has been back
// near the middle for a moment, as a real one does. While on, that side's lamps blink in step with
// the ticking clip.
class BusIndicators : public vt::Component {
    VT_COMPONENT(BusIndicators)
public:
    enum class Side { None, Left, Right };
    // Steering (share of full lock) held this long signals a turn.
    static constexpr float kTurnSteer = 0.3f;
    static constexpr float kTurnSeconds = 0.3f;
    // Back within this share for this long cancels it.
    static constexpr float kStraightSteer = 0.1f;
    static constexpr float kStraightSeconds = 1.0f;
    // Lamps lit for the first half of each period; the clip ticks at both halves' start.
    static constexpr float kBlinkPeriod = 0.8f;

    void Fields(vt::FieldVisitor& f) override;
    void Update() override;
    void OnDisable() override;

    // One frame of steering (-1 left to 1 right) over `seconds`.
    void noteSteering(float steer, float seconds);
    Side side() const { return side_; }
    bool lampsLit() const { return side_ != Side::None && blinkTime_ < kBlinkPeriod / 2; }

    std::vector<vt::Ref<vt::GameObject>> leftLamps, rightLamps;
    vt::Ref<vt::AudioSource> tick;

private:
    void turnTo(Side side);
    void showLamps();

    Side side_ = Side::None;
    Side held_ = Side::None;
    float heldSeconds_ = 0;
    float straightSeconds_ = 0;
    float blinkTime_ = 0;
};

} // namespace vantorra
