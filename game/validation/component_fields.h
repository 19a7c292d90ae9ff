#pragma once

#include "engine/core/reflection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {
class Component;
class GameObject;
} // namespace vt

namespace vantorra::validation {

// Reads a component's scene fields by name through its field visitor, as the loader writes them,
// so that the checks need no knowledge of the component's class.
std::optional<vt::FieldRef> FieldNamed(vt::Component& component, std::string_view name);

// A list field's length, or none when the field is missing or not a list.
std::optional<std::size_t> ListLength(vt::Component& component, std::string_view name);
// The objects a list of references names, in order; an entry that names nothing is null.
std::vector<vt::GameObject*> ReferencedObjects(vt::Component& component, std::string_view name);
// The object a reference field names, or null.
vt::GameObject* ReferencedObject(vt::Component& component, std::string_view name);
// The strings of a list of strings.
std::vector<std::string> StringList(vt::Component& component, std::string_view name);
std::optional<bool> BoolField(vt::Component& component, std::string_view name);
std::optional<float> NumberField(vt::Component& component, std::string_view name);

// Every component in the trees under `roots` (inactive ones too) that has a field of that name.
std::vector<vt::Component*> ComponentsWithField(const std::vector<vt::GameObject*>& roots,
                                                std::string_view name);

} // namespace vantorra::validation
