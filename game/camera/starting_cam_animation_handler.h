#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <vector>

namespace vt {
class AudioSource;
}

namespace vantorra {

// The race countdown on the bus rig's intro object. The main camera flies three legs around the
// starting grid, one every 4 s of game time: each leg moves and turns it to a goal over 3 s, then
// cuts to the next viewpoint with the next count shown and heard. The go signal, 12 s after the
// first count, releases the player and the opponent. The count displays are the heads-up
// display's, taken from the gameplay controller.
class StartingCamAnimationHandler : public vt::Component {
    VT_COMPONENT(StartingCamAnimationHandler)
public:
    static constexpr float kLegSeconds = 4;
    static constexpr float kFlightSeconds = 3;
    static constexpr int kLegs = 3;
    static constexpr float kGoSignalSeconds = 3; // the level's go lights stay this long
    static constexpr float kGoShownSeconds = 1.5f;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    // The go signal has come: the player drives.
    bool released() const { return released_; }

    std::vector<vt::Ref<vt::GameObject>> animateTransforms;
    std::vector<vt::Ref<vt::GameObject>> jumpTransforms;
    vt::Ref<vt::GameObject> InitialPos;
    std::vector<vt::Asset<vt::AudioClip>> countingSound;
    vt::Ref<vt::AudioSource> audioSource;
    // The buses idling on the grid, heard through the countdown until the go signal.
    vt::Ref<vt::AudioSource> gridIdle;
    vt::Ref<vt::GameObject> finishCamera;
    // Count displays 0 to 3, then (when the display has it) the "GO!" shown at the go signal.
    std::vector<vt::Ref<vt::GameObject>> CountDowns;

private:
    vt::Task Countdown();
    void flyLeg(int leg);
    void cut(int leg);
    void Go();
    void HideGoDisplay();
    void playCount(int index);
    void showCount(int index, bool shown);

    vt::Ref<vt::GameObject> target;
    vt::Ref<vt::GameObject> GO_object;
    bool released_ = false;
};

} // namespace vantorra
