#pragma once

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_call.h"

#include <string>
#include <vector>

namespace vt {

// When a clip plays on its track and how strongly: it runs from `start` for `duration` seconds,
// its weight rising over easeIn seconds and falling over the last easeOut seconds.
struct ClipTiming {
    float start = 0;
    float duration = 1;
    float easeIn = 0;
    float easeOut = 0;
    float weight = 1;
    void Fields(FieldVisitor& f) {
        f("start", start);
        f("duration", duration);
        f("easeIn", easeIn);
        f("easeOut", easeOut);
        f("weight", weight);
    }
    float end() const { return start + duration; }
    // The clip's weight at a time of the sequence; 0 outside the clip.
    float WeightAt(float time) const;
};

// Sets a text's colour, font size and words.
struct TextSwitcherClip {
    ClipTiming timing;
    Color color = Color::White();
    int fontSize = 14;
    std::string text;
    void Fields(FieldVisitor& f) {
        timing.Fields(f);
        f("color", color);
        f("fontSize", fontSize);
        f("text", text);
    }
};

// Covers the screen with a colour through the bound image.
struct ScreenFaderClip {
    ClipTiming timing;
    Color color = Color::Black();
    void Fields(FieldVisitor& f) {
        timing.Fields(f);
        f("color", color);
    }
};

// Sets the game's time scale.
struct TimeDilationClip {
    ClipTiming timing;
    float timeScale = 1;
    void Fields(FieldVisitor& f) {
        timing.Fields(f);
        f("timeScale", timeScale);
    }
};

struct TextSwitcherTrack {
    Ref<Text> binding;
    std::vector<TextSwitcherClip> clips;
    void Fields(FieldVisitor& f) {
        f("binding", binding);
        f("clips", clips);
    }
};

struct ScreenFaderTrack {
    Ref<Graphic> binding;
    std::vector<ScreenFaderClip> clips;
    void Fields(FieldVisitor& f) {
        f("binding", binding);
        f("clips", clips);
    }
};

struct TimeDilationTrack {
    std::vector<TimeDilationClip> clips;
    void Fields(FieldVisitor& f) { f("clips", clips); }
};

// An operation called when the sequence passes a time.
struct SequenceMarker {
    float time = 0;
    UICall call;
    void Fields(FieldVisitor& f) {
        f("time", time);
        call.Fields(f);
    }
};

} // namespace vt
