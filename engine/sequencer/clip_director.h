#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/signal.h"
#include "engine/sequencer/clip_tracks.h"

#include <vector>

namespace vt {

enum class DirectorWrap { None = 0, Hold = 1, Loop = 2 };
enum class DirectorUpdate { GameTime = 0, UnscaledTime = 1 };
enum class DirectorState { Stopped = 0, Playing = 1, Paused = 2 };

// Plays tracks of timed clips (the story cut-scene). At each moment every track blends the clips
// that are active by their weights: colours, font sizes and time scales are weighted means, and
// where the weights add up to less than 1 the bound element's own value (taken when playing
// started) makes up the rest; the words are those of the strongest clip. A track with no active
// clip gives its element back its own values; the time scale goes back to 1.
// At the end: None stops and restores everything, Hold keeps the last moment, Loop starts again.
// Reaching the end (None or Hold) fires `finished` and runs the onFinished calls.
//   { "type": "ClipDirector", "playOnAwake": true, "duration": 30,
//     "textTracks": [ { "binding": "/Canvas/Caption", "clips": [ { "start": 0, "duration": 4,
//       "easeIn": 0.5, "text": "Day one", "fontSize": 40 } ] } ],
//     "faderTracks": [...], "dilationTracks": [...],
//     "markers": [ { "time": 30, "target": "/CutScene", "operation": "CutSceneEnd" } ] }
class ClipDirector : public Component {
    VT_COMPONENT(ClipDirector)
public:
    void Fields(FieldVisitor& f) override;
    void CheckNames(NameCheck& check) const override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Pause();
    void Resume();
    void Stop();
    DirectorState state() const { return state_; }
    double time() const { return time_; }
    // Moves to a time and shows it (markers in between do not fire).
    void SetTime(double seconds);
    // The duration set in the scene, or else the end of the last clip or marker.
    double length() const;

    std::vector<TextSwitcherTrack> textTracks;
    std::vector<ScreenFaderTrack> faderTracks;
    std::vector<TimeDilationTrack> dilationTracks;
    std::vector<SequenceMarker> markers;
    std::vector<UICall> onFinished;
    float duration = 0;
    bool playOnAwake = true;
    DirectorWrap wrap = DirectorWrap::None;
    DirectorUpdate updateMode = DirectorUpdate::GameTime;

    Signal<> finished;

    // Shows the sequence at the current time.
    void Evaluate();
    // Advances the time; called by the sequencer system.
    void Advance(double deltaTime);
    // The enabled instances.
    using Instances = InstanceRegistry<ClipDirector, InstanceOrder::Joined>;
    static const std::vector<ClipDirector*>& All() { return Instances::All(); }

private:
    void captureOriginals();
    void restoreOriginals();
    void fireMarkers(double from, double to);
    void reachEnd();

    struct TextOriginal {
        std::string text;
        Color color;
        int fontSize = 14;
    };
    std::vector<TextOriginal> textOriginals_;
    std::vector<Color> faderOriginals_;
    bool dilating_ = false;
    double time_ = 0;
    DirectorState state_ = DirectorState::Stopped;
    bool ended_ = false;
    Instances registration_;
};

} // namespace vt
