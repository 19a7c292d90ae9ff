/*
 * Accepts a name only when the whole of it parses as a non-negative int: "7" gives 7, while "7a",
 * "-7", an empty name or an overflowing number gives none.
 */
#include "game/menu/decimal_name.h"

#include "engine/core/game_object.h"

#include <charconv>

namespace vantorra {

std::optional<int> DecimalName(const vt::GameObject* object) {
    if (!object) return std::nullopt;
    const std::string& name = object->name();
    int value = 0;
    const char* end = name.data() + name.size();
    auto [at, error] = std::from_chars(name.data(), end, value);
    if (name.empty() || error != std::errc() || at != end || value < 0) return std::nullopt;
    return value;
}

} // namespace vantorra
