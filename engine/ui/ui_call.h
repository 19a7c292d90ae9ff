#pragma once

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/signal.h"

#include <functional>
#include <string>
#include <vector>

namespace vt {

class GameObject;

// A call that a control makes when it fires: an operation by name on a component of an object.
//   { "target": "/GameManager", "component": "GameManagerU", "operation": "ButtonsControl",
//     "argument": "steer" }
// Without "component", the first component of the target that has the operation is used.
// The operation reads the argument, the control that fired and its value through UI::CurrentCall().
struct UICall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::string argument;

    void Fields(FieldVisitor& f) {
        f("target", target);
        f("component", component);
        f("operation", operation);
        f("argument", argument);
    }
};

// What the running operation of a control may ask about the call.
struct UICallContext {
    GameObject* sender = nullptr; // the control that fired
    std::string argument;         // the call's static argument, "" when none
    float value = 0;              // a slider's or scrollbar's new value
    std::string text;             // an input field's text

    int argumentInt(int fallback = 0) const;
    float argumentFloat(float fallback = 0) const;
    bool argumentBool(bool fallback = false) const;
};

// The calls bound in the scene plus listeners added in code.
class UIEvent {
public:
    std::vector<UICall> calls;

    [[nodiscard]] Connection AddListener(std::function<void()> fn) {
        return listeners_.connect(std::move(fn));
    }
    // Keeps the listener for the event's lifetime.
    void AddPersistentListener(std::function<void()> fn);
    void RemoveAllListeners();
    std::size_t listenerCount() const { return listeners_.listenerCount() + calls.size(); }

    // Runs the scene calls, then the listeners, with the context available to them.
    void Invoke(const UICallContext& context) const;

private:
    Signal<> listeners_;
    std::vector<Connection> kept_;
};

} // namespace vt
