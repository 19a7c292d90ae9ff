/*
 * Keeps one TypeInfo per component type name in a registry created on the first Instance call, so
 * static registrations in other source files can add to it whatever their initialisation order.
 */
#include "engine/core/type_registry.h"

#include "engine/core/log.h"

namespace vt {

// The result points into the map; null means the name is unknown.
const std::function<void(Component&)>* TypeInfo::findOperation(std::string_view op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(std::string name, std::function<std::unique_ptr<Component>()> create) {
    auto& slot = types_[name];
    // A second registration is logged and replaces the first.
    if (slot) Log::Error("component type registered twice: " + name);
    slot = std::make_unique<TypeInfo>();
    slot->name = std::move(name);
    slot->create = std::move(create);
    return *slot;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, info] : types_)
        result.push_back(name);
    return result;
}

} // namespace vt
