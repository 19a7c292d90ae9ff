/*
 * Checks operation names against the type registry and the resolved targets, and hands each fault
 * to the loader's report, which adds the file. A component passes its names in from CheckNames;
 * the checks only read, so a fault changes nothing in the objects.
 */
#include "engine/content/name_check.h"

#include "engine/core/component.h"
#include "engine/ui/ui_call.h"

namespace vt {

NameCheck::NameCheck(const Component& component, const Report& report,
                     const std::set<const void*>& unresolved)
    : component_(component), report_(report), unresolved_(unresolved) {}

std::string NameCheck::Field(std::string_view name) {
    return "field '" + std::string(name) + "'";
}

bool NameCheck::AnyComponentHas(const GameObject& object, std::string_view operation) {
    // Destroyed components may still be in the list, so they do not count.
    for (const auto& c : object.components())
        if (!c->destroyed() && c->typeInfo().findOperation(operation)) return true;
    return false;
}

void NameCheck::fault(std::string_view where, const std::string& message, const void* writtenWith) {
    report_(component_, writtenWith,
            "component '" + component_.typeName() + "', " + std::string(where) + ": " + message);
}

void NameCheck::call(std::string_view field, const UICall& call) {
    const std::string where = Field(field);
    // The call's target was written with the call, so its file is the file of the fault.
    auto report = [&](const std::string& message) { fault(where, message, &call.target); };
    const std::string& operation = call.operation;
    if (operation.empty()) {
        report("the call names no operation");
        return;
    }
    // The named type is checked before the target, so a misspelt type or operation is reported
    // even when the target could not be resolved.
    if (!call.component.empty()) {
        const TypeInfo* type = TypeRegistry::Instance().find(call.component);
        if (!type) {
            report("unknown component type '" + call.component + "'");
            return;
        }
        if (!type->findOperation(operation)) {
            report("component type '" + call.component + "' has no operation '" + operation + "'");
            return;
        }
    }
    const GameObject* target = call.target.get();
    if (!target) {
        // Compares the address of the reference field, not its value: a path that failed to
        // resolve was reported by the loader, while a target left empty is reported here.
        if (!unresolved_.count(&call.target)) report("the call to '" + operation + "' has no target");
        return;
    }
    // Without a component name any live component with the operation will do. With one, the
    // operation was confirmed above, so only the component's presence on the target is left to
    // check.
    if (call.component.empty()) {
        if (!AnyComponentHas(*target, operation))
            report("no component of '" + target->path() + "' has the operation '" + operation + "'");
    } else if (!target->GetComponentByTypeName(call.component)) {
        report("'" + target->path() + "' has no component '" + call.component + "'");
    }
}

void NameCheck::calls(std::string_view field, const std::vector<UICall>& calls) {
    // Two calls in "onClick" are reported as "onClick[0]" and "onClick[1]".
    for (std::size_t i = 0; i < calls.size(); ++i)
        call(std::string(field) + "[" + std::to_string(i) + "]", calls[i]);
}

void NameCheck::sentTo(const GameObject& receiver, std::string_view operation, std::string_view where) {
    if (operation.empty()) return; // an event without an operation sends nothing
    if (!AnyComponentHas(receiver, operation))
        fault(where,
              "no component of '" + receiver.path() + "' has the operation '" + std::string(operation) + "'");
}

} // namespace vt
