/*
 * Converts between key codes and their names through one table indexed by the numeric value of the
 * code. The table is built on first use and then shared by both directions, so a name and its code
 * agree as long as the table follows the order of the enum.
 */
#include "engine/input/key_code.h"

#include <array>
#include <string>

namespace vt {
namespace {

const std::array<std::string, static_cast<std::size_t>(KeyCode::Count)>& Names() {
    static const auto names = [] {
        std::array<std::string, static_cast<std::size_t>(KeyCode::Count)> n;
        n[0] = "None";
        for (int i = 0; i < 26; ++i)
            n[static_cast<std::size_t>(KeyCode::A) + i] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i)
            n[static_cast<std::size_t>(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
        // These names must stand in the order of the enum from Space to F12, because they are
        // stored by counting up from Space. An extra name would write past the array.
        const char* rest[] = {
            "Space",     "Return",    "Escape",     "Backspace", "Tab",        "Delete",      "UpArrow",
            "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
            "LeftAlt",   "RightAlt",  "F1",         "F2",        "F3",         "F4",          "F5",
            "F6",        "F7",        "F8",         "F9",        "F10",        "F11",         "F12"};
        std::size_t k = static_cast<std::size_t>(KeyCode::Space);
        for (const char* r : rest)
            n[k++] = r;
        return n;
    }();
    return names;
}

} // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const auto& names = Names();
    // Starts at 1 because index 0 is None, which is also the answer when nothing matches. The
    // comparison is case-sensitive.
    for (std::size_t i = 1; i < names.size(); ++i)
        if (names[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    // The pointer stays valid until the program exits, since the table is static. Count and values
    // outside the enum give "None".
    return i < Names().size() ? Names()[i].c_str() : "None";
}

} // namespace vt
