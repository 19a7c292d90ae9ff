#pragma once

#include "engine/core/component.h"
#include "game/gameplay/bus_controls.h"

#include <cstdint>
#include <vector>

namespace vt {
class BoxCollider;
class RectTransform;
} // namespace vt

namespace vantorra {

// The race's finish zone. It counts arrivals in order: the player's bus ("Player") first wins,
// second loses; an opponent ("AI") arriving only counts. The player's arrival decides the race and
// closes the zone, so a late opponent changes nothing. The win and lose sequences wait in real
// time, so a stopped game clock does not hold them up.
class PositionCounter : public vt::Component {
    VT_COMPONENT(PositionCounter)
public:
    enum class Outcome { Racing, Won, Lost };

    // Arrivals so far in this race, shared by every finish zone; 0 again at each zone's start.
    static std::int32_t FinishCounter;

    static constexpr float kHoldSeconds = 1;     // the bus held after a win
    static constexpr float kSlideSeconds = 0.3f; // each banner slide
    static constexpr float kBannerSeconds = 2;   // the banner stays on screen
    static constexpr float kRewardSeconds = 5;   // after the finish camera, the completion flow
    static constexpr float kBannerGoneY = 691;   // above the visible area

    void Start() override;
    void Update() override;
    void OnTriggerEnter(vt::Collider& other) override;

    Outcome outcome() const { return outcome_; }
    // While true the player's bus is held where it is.
    bool stop = false;

    vt::Ref<vt::RectTransform> YouWon;
    vt::Ref<vt::RectTransform> YouLose;

private:
    void playerArrived();
    void opponentArrived(const vt::GameObject& opponent);
    void holdPlayer();
    // A banner slides on screen from the side (x = 0) or up out of view, in real time.
    void slide(vt::RectTransform* banner, bool up);
    vt::Task WinBanner();
    vt::Task WinSequence();
    vt::Task LoseSequence();

    vt::Ref<vt::GameObject> TempPlayer;
    BusControls player_;
    vt::Ref<vt::BoxCollider> zone_;
    std::vector<std::uint64_t> opponentsIn_;
    Outcome outcome_ = Outcome::Racing;
};

} // namespace vantorra
