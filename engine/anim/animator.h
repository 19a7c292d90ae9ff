#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/signal.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0; // bools and triggers: non-zero is set
    void Fields(FieldVisitor& f) {
        f("name", name);
        f("type", type);
        f("default", defaultValue);
    }
};

// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    void Fields(FieldVisitor& f) {
        f("parameter", parameter);
        f("mode", mode);
        f("threshold", threshold);
    }
};

// From a state ("" or "*": from any other state) to another when every condition holds and, with
// an exit time, once the state has played that fraction of its length.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    void Fields(FieldVisitor& f) {
        f("from", from);
        f("to", to);
        f("conditions", conditions);
        f("hasExitTime", hasExitTime);
        f("exitTime", exitTime);
    }
};

// A state plays for `length` seconds (times `speed`), looping or not. When a non-looping state
// reaches its end, `onEnd` is called by name on the object's components and stateFinished fires.
// An optional clip moves the object while the state plays.
struct AnimatorState {
    std::string name;
    float length = 1;
    float speed = 1;
    bool loop = false;
    std::string clip;
    std::string onEnd;
    std::vector<AnimationEvent> events;
    void Fields(FieldVisitor& f) {
        f("name", name);
        f("length", length);
        f("speed", speed);
        f("loop", loop);
        f("clip", clip);
        f("onEnd", onEnd);
        f("events", events);
    }
};

// The states of an animator, written in the scene (Animator "controller") or shared in
// content/animators/<name>.json (Animator "controllerName").
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState; // empty: the first state
    void Fields(FieldVisitor& f) {
        f("parameters", parameters);
        f("states", states);
        f("transitions", transitions);
        f("defaultState", defaultState);
    }
};

// Drives an object's state by parameters. Setting a parameter the controller does not list adds it,
// so an animator without states still keeps its parameters. Enabling the animator starts it from
// its default state with the parameters at their defaults (unless keepStateOnDisable).
class Animator : public Component {
    VT_COMPONENT(Animator)
public:
    ~Animator() override;
    void Fields(FieldVisitor& f) override;
    void CheckNames(NameCheck& check) const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Jumps to a state (at a fraction of its length); false when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0);
    bool CrossFade(std::string_view state, float duration) { return (void)duration, Play(state); }

    const std::string& currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // The current state does not loop and has played to its end.
    bool hasFinished() const { return finished_; }

    AnimatorController controller;
    std::string controllerName;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;

    Signal<const std::string&> stateFinished;

    // Advances the state machine; called by the animation system.
    void Advance(float deltaTime);
    // Nothing is drawn (a headless engine): poses that would only show in the picture are skipped.
    void setPicturesUnseen(bool unseen) {
        if (bindings_.skipUndrawnPoses == unseen) return;
        bindings_.skipUndrawnPoses = unseen;
        bindings_.clip = nullptr; // bound again with the other rule
    }
    // The enabled instances.
    using Instances = InstanceRegistry<Animator>;
    static const std::vector<Animator*>& All() { return Instances::All(); }
    // Forgets the controllers read from content (a new engine may use other content).
    static void ClearControllerCache();

private:
    struct Value {
        AnimatorParameterType type;
        float value;
    };
    Value& parameter(std::string_view name, AnimatorParameterType type);
    const AnimatorState* state() const;
    void enter(int index, float normalizedTime);
    void reset();
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    void fireEvents(const AnimatorState& s, float from, float to);
    void sampleClip(const std::string& clipName);

    std::map<std::string, Value, std::less<>> values_;
    int current_ = -1;
    float time_ = 0;
    bool finished_ = false;
    // The clip last sampled, kept while the library still gives that name the same clip.
    std::shared_ptr<AnimationClip> clip_;
    std::string clipName_;
    std::uint64_t clipLibrary_ = 0;
    AnimationClip::Bindings bindings_;
    Instances registration_;
};

} // namespace vt
