#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vt {
class Animator;
class AudioSource;
class PathMover;
class Text;
} // namespace vt

namespace vantorra {

// The root of a stop scene: a model of the player's bus pulls in, brakes and opens its doors; the
// waiting passengers walk in (or, at the last stop, the passengers walk out under fireworks); the
// doors close. The stop that created it decides when it ends. A caption names the stop and says who
// gets on or off until the doors close.
// "Stop 2, Elm Street · 2 boarding", "Last stop · 3 alighting".
std::string StopCaption(const std::string& stopTitle, std::size_t boarding, std::size_t alighting);

class Cutsen_Manager : public vt::Component {
    VT_COMPONENT(Cutsen_Manager)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    // The sequence's steps, in scaled seconds.
    static constexpr float kHornWait = 1.8f;
    static constexpr float kPullInWait = 2.1f;
    static constexpr float kBrakeWait = 2.0f;
    static constexpr float kPassengerWait = 1.5f;
    static constexpr float kDoorsOpenWait = 7.0f;

    // Set when the doors have closed.
    bool sequenceDone() const { return sequenceDone_; }

    std::vector<vt::Ref<vt::GameObject>> allBuses;
    vt::Ref<vt::GameObject> fireWork;
    std::vector<vt::Ref<vt::Animator>> BusBrakAnimation;
    std::vector<vt::Ref<vt::Animator>> DoorAnimation;
    std::vector<vt::Ref<vt::PathMover>> passengerInBus;
    std::vector<vt::Ref<vt::PathMover>> passengerOutBus;
    vt::Asset<vt::AudioClip> doorOpenSound;
    vt::Asset<vt::AudioClip> horn;
    vt::Asset<vt::AudioClip> fireworkSound;
    vt::Asset<vt::AudioClip> breakSound;
    vt::Asset<vt::AudioClip> busSound;
    vt::Ref<vt::AudioSource> audioSource;
    vt::Ref<vt::AudioSource> audioSource1;
    bool End = false;
    vt::Ref<vt::Text> caption;

    // --- Run-time state ---
    int activeBus = 0;
    // Set by the stop before the scene starts.
    std::string stopTitle;

private:
    vt::Task Sequence();
    void play(const vt::Asset<vt::AudioClip>& clip);
    vt::Animator* brakeAnimator() const;
    vt::Animator* doorAnimator() const;
    std::vector<vt::Ref<vt::GameObject>> paths(bool in) const;
    void walk(vt::PathMover& passenger, const vt::Ref<vt::GameObject>& path);
    void startFireworks();
    void showCaption();
    void hideCaption();

    bool sequenceDone_ = false;
};

} // namespace vantorra
