/*
 * Plays named clips on one object and blends those that overlap. Awake fills states_ from the clip
 * fields, and playback looks entries up there by name, so Play finds nothing before that or an
 * AddClip. Play and CrossFade set weights and fade rates; Advance then moves time and weights,
 * fires clip events and has sample() write the weighted pose.
 */
#include "engine/anim/animation.h"

#include "engine/content/name_check.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <map>

namespace vt {

VT_REGISTER_COMPONENT(Animation)

Animation::~Animation() {
    if (registration_.joined()) OnDisable();
}

void Animation::Fields(FieldVisitor& f) {
    f("clip", clip);
    f("clips", clips);
    f("playAutomatically", playAutomatically);
    f("wrapMode", wrapMode);
}

void Animation::CheckNames(NameCheck& check) const {
    auto checkEvents = [&](const AnimationClip& c) {
        for (std::size_t i = 0; i < c.events.size(); ++i)
            check.sentTo(gameObject(), c.events[i].operation,
                         "clip '" + c.name() + "', events[" + std::to_string(i) + "]");
    };
    if (clip) checkEvents(*clip);
    for (const auto& c : clips)
        if (c && c.get() != clip.get()) checkEvents(*c);
}

void Animation::Awake() {
    for (const auto& c : clips)
        if (c) AddClip(c.shared());
    // A listed clip of the same name wins; the default clip is added just when its name is still
    // free.
    if (clip && !GetState(clip->name())) AddClip(clip.shared());
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::OnEnable() {
    registration_.join(*this);
}

void Animation::OnDisable() {
    registration_.leave();
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name();
    // A known name gets the new clip but keeps its time, weight and wrap mode, so a playing state
    // goes on from where it was.
    if (AnimationState* existing = GetState(name)) {
        existing->clip = std::move(c);
        return;
    }
    AnimationState s;
    // A clip whose own mode is Once takes the component's wrapMode, so it loops under a Loop
    // component. This must be read before c is moved from.
    s.wrapMode = c->wrapMode == WrapMode::Once ? wrapMode : c->wrapMode;
    s.clip = std::move(c);
    s.name = std::move(name);
    states_.push_back(std::move(s));
}

// Returns null for an unknown name. The pointer leads into states_, which AddClip may reallocate,
// so don't hold it across AddClip.
AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    if (name.empty() && clip) name = clip->name();
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation on '" + gameObject().path() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.weight = s.targetWeight = 0;
        s.fadeRate = 0;
    }
    target->enabled = true;
    target->time = 0;
    // Advance gives a state started in this frame a step of zero, so playback begins at exactly
    // time 0.
    target->startFrame = Time::frameCount();
    target->weight = target->targetWeight = 1;
    sample();
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation on '" + gameObject().path() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    if (fadeLength <= 0) return Play(name);
    // Weight per second for a full change from 0 to 1: a fadeLength of 0.5 gives 2, so a 0.1 s
    // frame moves a weight by 0.2.
    const float rate = 1 / fadeLength;
    for (AnimationState& s : states_) {
        if (&s == target) continue;
        s.targetWeight = 0;
        s.fadeRate = rate;
    }
    // A target that is already playing keeps its time and weight and fades up from there; a
    // stopped one starts at weight 0.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->startFrame = Time::frameCount();
        target->weight = 0;
    }
    target->targetWeight = 1;
    target->fadeRate = rate;
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.weight = s.targetWeight = 0;
        s.time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->weight = s->targetWeight = 0;
        s->time = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

void Animation::Advance(float frameSeconds) {
    // Operations run game code that may destroy this component. The shared lifetime outlives it,
    // so it can be checked before members are touched again.
    auto life = lifetime();
    const std::int64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled) continue;
        const float dt = s.startFrame == frame ? 0.0f : frameSeconds;
        if (s.weight != s.targetWeight) {
            float step = s.fadeRate * dt;
            s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                                 : std::max(s.targetWeight, s.weight - step);
            if (s.weight <= 0 && s.targetWeight <= 0) {
                s.enabled = false;
                continue;
            }
        }
        const float before = s.time;
        s.time += dt * s.speed;
        const float len = s.length();
        const bool looping = s.wrapMode == WrapMode::Loop || s.wrapMode == WrapMode::PingPong;
        if (s.clip) {
            // Events fire in the span after a up to and including b, so one on a frame border
            // fires once. When a loop wraps, b is below a: with length 1, going from 0.9 to 1.1
            // gives a = 0.9 and b = 0.1, and events after 0.9 or up to 0.1 fire.
            float a = WrapTime(before, len, s.wrapMode), b = WrapTime(s.time, len, s.wrapMode);
            for (const AnimationEvent& e : s.clip->events) {
                bool passed = b >= a ? (e.time > a && e.time <= b) : (e.time > a || e.time <= b);
                if (passed && s.weight > 0) SendOperation(gameObject(), e.operation);
                if (!life->alive) return;
            }
        }
        if (!looping && s.time >= len && s.wrapMode != WrapMode::ClampForever) {
            // A Once clip ends on its exact last pose. It is sampled while still enabled because
            // sample() skips disabled states.
            s.time = len;
            sample();
            states_[i].enabled = false;
            continue;
        }
    }
    sample();
}

void Animation::sample() {
    // Blend by weight: each property takes the weighted mean of the playing clips that animate it.
    struct Mix {
        glm::vec3 sum{0.0f};
        float weight = 0;
        const AnimationCurve* curve = nullptr;
    };
    // Dividing by the summed weight means weights need not add up to 1: value 2 at weight 0.5 and
    // 4 at weight 0.25 give 2 / 0.75, about 2.67. A property that a single clip animates takes
    // that clip's value in full, even in mid-fade.
    std::map<std::pair<std::string, std::string>, Mix> mixes;
    for (const AnimationState& s : states_) {
        if (!s.enabled || !s.clip || s.weight <= 0) continue;
        float t = WrapTime(s.time, s.length(), s.wrapMode);
        for (const AnimationCurve& c : s.clip->curves) {
            Mix& m = mixes[{c.path, c.property}];
            m.sum += c.Evaluate(t) * s.weight;
            m.weight += s.weight;
            m.curve = &c;
        }
    }
    for (auto& [key, m] : mixes) {
        if (m.weight <= 0) continue;
        // Going through a one-key clip reuses the property handling of AnimationClip::Sample;
        // Evaluate returns a lone key at whatever time.
        AnimationCurve single{m.curve->path, m.curve->property, {{0, m.sum / m.weight}}};
        AnimationClip one("blend", 0);
        one.curves.push_back(std::move(single));
        one.Sample(gameObject(), 0);
    }
}

} // namespace vt
