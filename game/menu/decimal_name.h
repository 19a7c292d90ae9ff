#pragma once

#include <optional>

namespace vt {
class GameObject;
}

namespace vantorra {

// The number an object's name spells in decimal digits ("7"), or none for any other name (or no
// object). Level and avatar buttons are named so.
std::optional<int> DecimalName(const vt::GameObject* object);

} // namespace vantorra
