/*
 * Runs a state machine of animation clips driven by named parameters. Awake copies a shared
 * controller into the component, and reset() fills the parameter values and enters the start
 * state. Each Advance moves the state's time, fires its events, samples its clip and then takes at
 * most one transition, whose conditions read the values that game code has set. Events, onEnd and
 * stateFinished run game code in the middle of Advance, which may change the state or destroy the
 * component.
 */
#include "engine/anim/animator.h"

#include "engine/content/name_check.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(Animator)

namespace {

std::map<std::string, AnimatorController, std::less<>>& Controllers() {
    static std::map<std::string, AnimatorController, std::less<>> controllers;
    return controllers;
}

// A controller that cannot be read is reported when asked (in Awake), not when only looked at.
const AnimatorController* LoadController(const std::string& name, bool reportFaults = true) {
    auto& cache = Controllers();
    // Map entries keep their address as others are added, so the returned pointer holds until
    // ClearControllerCache. Failed loads are not cached and are tried again on the next call.
    if (auto it = cache.find(name); it != cache.end()) return &it->second;
    std::string file = Resources::PathOf("animators/" + name + ".json");
    std::string text, error;
    Json json;
    if (!Resources::ReadText(file, text)) {
        if (reportFaults) Log::Error(file + ": animator controller '" + name + "' not found");
        return nullptr;
    }
    if (!ParseJson(text, json, error)) {
        if (reportFaults) Log::Error(file + ": " + error);
        return nullptr;
    }
    AnimatorController controller;
    FieldReadReport report = OverwriteFromJson(json, controller);
    for (const auto& e : report.errors)
        Log::Error(file + ": " + e);
    return &cache.emplace(name, std::move(controller)).first->second;
}

} // namespace

Animator::~Animator() {
    if (registration_.joined()) OnDisable();
}

void Animator::Fields(FieldVisitor& f) {
    f("controller", controller);
    f("controllerName", controllerName);
    f("speed", speed);
    f("updateMode", updateMode);
    f("keepStateOnDisable", keepStateOnDisable);
}

void Animator::CheckNames(NameCheck& check) const {
    const AnimatorController* checked = &controller;
    if (!controllerName.empty()) {
        checked = LoadController(controllerName, false);
        if (!checked) return; // Awake reports it
    }
    // Where a name of a state is written: in the scene's controller field or in a shared controller.
    auto at = [this](std::size_t state, const std::string& member) {
        std::string path = "states[" + std::to_string(state) + "]." + member;
        return controllerName.empty() ? NameCheck::Field("controller." + path)
                                      : "controller '" + controllerName + "', " + path;
    };
    for (std::size_t i = 0; i < checked->states.size(); ++i) {
        const AnimatorState& s = checked->states[i];
        check.sentTo(gameObject(), s.onEnd, at(i, "onEnd"));
        for (std::size_t e = 0; e < s.events.size(); ++e)
            check.sentTo(gameObject(), s.events[e].operation, at(i, "events[" + std::to_string(e) + "]"));
        std::string error;
        if (!s.clip.empty() && !AnimationClip::FindAsset(s.clip, error)) check.fault(at(i, "clip"), error);
    }
}

void Animator::Awake() {
    // Copied, so changes to this component's controller don't reach others that share the name. If
    // the load fails, the controller field stays as it was.
    if (!controllerName.empty())
        if (const AnimatorController* shared = LoadController(controllerName)) controller = *shared;
    reset();
}

void Animator::OnEnable() {
    registration_.join(*this);
    // Re-enabling starts over: parameter values set so far are dropped as well as the current
    // state.
    if (!keepStateOnDisable) reset();
}

void Animator::OnDisable() {
    registration_.leave();
}
void Animator::ClearControllerCache() {
    Controllers().clear();
}

void Animator::reset() {
    values_.clear();
    for (const AnimatorParameter& p : controller.parameters)
        values_[p.name] = {p.type, p.defaultValue};
    // -1 means no state. A defaultState that matches nothing leaves the first state; of several
    // with that name, the last is taken.
    int start = controller.states.empty() ? -1 : 0;
    for (std::size_t i = 0; i < controller.states.size(); ++i)
        if (controller.states[i].name == controller.defaultState) start = static_cast<int>(i);
    enter(start, 0);
}

// Returns the value's slot, created on first use. The type counts just at creation: a parameter
// declared Bool stays Bool when SetTrigger sets it, so consumeTriggers won't clear it.
Animator::Value& Animator::parameter(std::string_view name, AnimatorParameterType type) {
    auto it = values_.find(name);
    if (it == values_.end()) it = values_.emplace(std::string(name), Value{type, 0}).first;
    return it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    parameter(name, AnimatorParameterType::Bool).value = value;
}
bool Animator::GetBool(std::string_view name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second.value != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    parameter(name, AnimatorParameterType::Float).value = value;
}
float Animator::GetFloat(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second.value;
}
void Animator::SetInteger(std::string_view name, int value) {
    parameter(name, AnimatorParameterType::Int).value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}
void Animator::SetTrigger(std::string_view name) {
    parameter(name, AnimatorParameterType::Trigger).value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    parameter(name, AnimatorParameterType::Trigger).value = 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return values_.count(name) != 0;
}

const AnimatorState* Animator::state() const {
    // Covers both -1 and an index left over from a longer state list.
    return current_ >= 0 && current_ < static_cast<int>(controller.states.size())
               ? &controller.states[static_cast<std::size_t>(current_)]
               : nullptr;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    const AnimatorState* s = state();
    return s ? s->name : none;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    return s && s->length > 0 ? time_ / s->length : 0;
}

// Starts at a fraction of the state's length: 0.5 of 1.2 s gives 0.6 s. Clearing finished_ lets
// the state's end be reported again. The pose is not written here but by the next sampleClip.
void Animator::enter(int index, float normalizedTime) {
    current_ = index;
    const AnimatorState* s = state();
    time_ = s ? normalizedTime * s->length : 0;
    finished_ = false;
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    for (std::size_t i = 0; i < controller.states.size(); ++i)
        if (controller.states[i].name == name) {
            enter(static_cast<int>(i), normalizedTime);
            return true;
        }
    Log::Warning("Animator on '" + gameObject().path() + "': no state '" + std::string(name) + "'");
    return false;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        auto it = values_.find(c.parameter);
        // An unset parameter reads as 0, so IfNot holds for it, and so does Less with a positive
        // threshold.
        float v = it == values_.end() ? 0.0f : it->second.value;
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If:
            ok = v != 0;
            break;
        case ConditionMode::IfNot:
            ok = v == 0;
            break;
        case ConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case ConditionMode::Less:
            ok = v < c.threshold;
            break;
        case ConditionMode::Equals:
            ok = v == c.threshold;
            break;
        case ConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// A set trigger is used up by the transition that tested it; Bool, Int and Float values stay.
void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (auto it = values_.find(c.parameter);
            it != values_.end() && it->second.type == AnimatorParameterType::Trigger)
            it->second.value = 0;
}

void Animator::fireEvents(const AnimatorState& s, float from, float to) {
    // The start is excluded and the end included: over the steps 0.2 to 0.3 and 0.3 to 0.4, an
    // event at 0.3 fires once.
    for (const AnimationEvent& e : s.events)
        if (e.time > from && e.time <= to) SendOperation(gameObject(), e.operation);
}

void Animator::sampleClip(const std::string& clipName) {
    if (!clip_ || clipLibrary_ != AnimationClip::LibraryGeneration() || clipName_ != clipName) {
        std::string error;
        clip_ = AnimationClip::FindAsset(clipName, error);
        clipName_ = clipName;
        // Read after FindAsset, which raises the generation when it loads a file; an earlier
        // reading would force another lookup on the next frame.
        clipLibrary_ = AnimationClip::LibraryGeneration();
    }
    if (clip_) clip_->Sample(gameObject(), time_, bindings_);
}

void Animator::Advance(float deltaTime) {
    auto life = lifetime();
    if (const AnimatorState* s = state()) {
        float before = time_;
        time_ += deltaTime * speed * s->speed;
        // A looping state of zero length must not enter this branch, as the while loop would never
        // end.
        if (s->loop && s->length > 0) {
            // Each lap fires its own events. With length 1, going from 0.9 to 2.2 covers 0.9 to 1,
            // then 0 to 1, then 0 to 0.2, and time_ ends at 0.2.
            while (time_ >= s->length) {
                fireEvents(*s, before, s->length);
                if (!life->alive) return;
                time_ -= s->length;
                // Just below zero, so that an event at time 0 fires on each new lap.
                before = -1e-6f;
            }
            fireEvents(*s, before, time_);
        } else {
            fireEvents(*s, before, std::min(time_, s->length));
            if (!life->alive) return;
            // Runs once per entry into the state. Later frames let time_ grow past the length, so
            // normalizedTime() exceeds 1 and an exitTime of 1.5 is reached half a length after the
            // end.
            if (!finished_ && time_ >= s->length) {
                time_ = s->length;
                finished_ = true;
                const std::string name = s->name;
                std::string onEnd = s->onEnd;
                SendOperation(gameObject(), onEnd);
                if (!life->alive) return;
                stateFinished.emit(name);
                if (!life->alive) return;
            }
        }
        // An event or listener may have called Play, so the state is read again and the new one is
        // sampled.
        if (const AnimatorState* now = state(); now && !now->clip.empty()) sampleClip(now->clip);
    }
    // The first fitting transition in list order wins. It is taken after sampling, so the new
    // state's pose shows from the next Advance.
    for (const AnimatorTransition& t : controller.transitions) {
        bool fromAny = t.from.empty() || t.from == "*";
        // A transition from any state is skipped while its target is current; otherwise it would
        // restart that state each frame while its conditions hold.
        if (fromAny ? t.to == currentState() : t.from != currentState()) continue;
        // With neither conditions nor an exit time nothing would hold the transition back, so it
        // is never taken.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        if (!conditionsHold(t)) continue;
        consumeTriggers(t);
        if (!Play(t.to)) continue;
        break;
    }
}

} // namespace vt
