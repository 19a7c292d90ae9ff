/*
 * Fires a control's event and lets the receiving code read what it was fired with. Invoke()
 * resolves each scene call to a component, runs the named operation, and then emits to the
 * listeners added in code. Each step runs with a context on the UI call stack, where the receiver
 * can convert the text argument with the typed getters.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"

#include <charconv>
#include <cstdlib>

namespace vt {

int UICallContext::argumentInt(int fallback) const {
    int value = 0;
    auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    // The whole string must be a number that fits: "12" gives 12, while "12px", an empty string or
    // an overflowing number gives the fallback.
    return ec == std::errc() && end == argument.data() + argument.size() && !argument.empty() ? value
                                                                                              : fallback;
}

float UICallContext::argumentFloat(float fallback) const {
    // Without this test an empty string would return 0, because strtof would stop at its start,
    // which is also its end.
    if (argument.empty()) return fallback;
    char* end = nullptr;
    float value = std::strtof(argument.c_str(), &end);
    return end == argument.c_str() + argument.size() ? value : fallback;
}

bool UICallContext::argumentBool(bool fallback) const {
    if (argument == "true" || argument == "1") return true;
    if (argument == "false" || argument == "0") return false;
    return fallback;
}

void UIEvent::AddPersistentListener(std::function<void()> fn) {
    kept_.push_back(listeners_.connect(std::move(fn)));
}

// Drops listeners from both ways of adding them; the scene's calls stay and still fire.
void UIEvent::RemoveAllListeners() {
    kept_.clear();
    listeners_.disconnectAll();
}

namespace {

Component* FindReceiver(GameObject& target, const UICall& call) {
    // A named component is the only candidate; the search by operation below serves calls that
    // name none.
    if (!call.component.empty()) return target.GetComponentByTypeName(call.component);
    for (const auto& c : target.components())
        if (!c->destroyed() && c->typeInfo().findOperation(call.operation)) return c.get();
    return nullptr;
}

std::string Describe(const UICallContext& context, const UICall& call) {
    std::string text = "UI call from ";
    if (context.sender)
        text.append("'").append(context.sender->path()).append("'");
    else
        text.append("a control");
    return text.append(" to ")
        .append(call.component.empty() ? "?" : call.component)
        .append(".")
        .append(call.operation);
}

} // namespace

void UIEvent::Invoke(const UICallContext& context) const {
    // This outer context is what the listeners see. Each scene call gets its own on top, with the
    // same sender, value and text but its own argument, so an operation bound with "steer" reads
    // "steer" and the next call does not.
    UI::PushCall(context);
    for (const UICall& call : calls) {
        if (call.operation.empty()) continue;
        GameObject* target = call.target.get();
        if (!target) {
            // A call that cannot be resolved is logged and skipped, so the remaining calls and the
            // listeners still run.
            Log::Warning(Describe(context, call) + ": the target object is missing");
            continue;
        }
        Component* receiver = FindReceiver(*target, call);
        if (!receiver) {
            Log::Warning(Describe(context, call) + ": '" + target->path() +
                         "' has no component with that operation");
            continue;
        }
        UI::PushCall({context.sender, call.argument, context.value, context.text});
        receiver->CallOperation(call.operation);
        UI::PopCall();
    }
    // A std::exception from a listener ends here as a log entry, so the pop below still balances
    // the push at the top.
    try {
        listeners_.emit();
    } catch (const std::exception& e) {
        Log::Error(std::string("UI listener of ") +
                   (context.sender ? "'" + context.sender->path() + "'" : "a control") + ": " + e.what());
    }
    UI::PopCall();
}

} // namespace vt
