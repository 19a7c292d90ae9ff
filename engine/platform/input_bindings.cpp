/*
 * Converts input bindings between text, JSON and the in-memory table, and loads and stores that
 * table. FromJson passes each input string to InputBinding::Parse and gathers faults in a list
 * instead of stopping at the first. The two loaders treat that list differently: LoadDefault logs
 * the faults and keeps whatever could be read, while Load rejects a stored table with any fault
 * and returns the defaults. Save writes the ToJson form, built with the same keys that FromJson
 * reads.
 */
#include "engine/platform/input_bindings.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"

#include <charconv>
#include <filesystem>

namespace vt {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr shortens the count to the text's length, so a text shorter than the prefix simply
    // compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// These need a trailing + or - in a binding, since each half of an axis is an input of its own.
// Triggers and buttons are written without a sign.
const char* const kPadAxes[] = {"LeftX", "LeftY", "RightX", "RightY"};
const char* const kPadTriggers[] = {"LeftTrigger", "RightTrigger"};
const char* const kPadButtons[] = {"A",
                                   "B",
                                   "X",
                                   "Y",
                                   "Back",
                                   "Start",
                                   "LeftStick",
                                   "RightStick",
                                   "LeftShoulder",
                                   "RightShoulder",
                                   "DPadUp",
                                   "DPadDown",
                                   "DPadLeft",
                                   "DPadRight"};

// Taking the array by reference keeps its length, so the lists can grow without a separate count.
template <std::size_t N> bool OneOf(std::string_view name, const char* const (&names)[N]) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

} // namespace

bool InputBinding::Parse(std::string_view text, InputBinding& out, std::string& error) {
    // Clears what an earlier call left behind. A failed parse may still leave some fields set, so
    // use the result only when true is returned.
    out = InputBinding{};
    if (StartsWith(text, "key:")) {
        out.device = Device::Keyboard;
        out.key = KeyCodeFromName(text.substr(4));
        if (out.key == KeyCode::None) {
            error = "unknown key '" + std::string(text.substr(4)) + "'";
            return false;
        }
        return true;
    }
    if (StartsWith(text, "mouse:")) {
        out.device = Device::Mouse;
        std::string_view n = text.substr(6);
        auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), out.mouseButton);
        // The end pointer check rejects trailing text: "1x" parses as 1 but stops before the x.
        // Empty text is caught by the error code. The range matches the three buttons that the
        // input state is indexed with.
        if (ec != std::errc() || p != n.data() + n.size() || out.mouseButton < 0 || out.mouseButton > 2) {
            error = "mouse buttons are 0, 1 and 2, not '" + std::string(n) + "'";
            return false;
        }
        return true;
    }
    if (StartsWith(text, "pad:")) {
        out.device = Device::Gamepad;
        std::string_view name = text.substr(4);
        // The field's default is 1, so buttons and triggers need an explicit 0 to count as having
        // no direction.
        out.direction = 0;
        // "LeftX-" becomes the control LeftX with direction -1. A sign on a button or trigger, as
        // in "A+", fails because only stick axes are accepted here.
        if (!name.empty() && (name.back() == '+' || name.back() == '-')) {
            out.direction = name.back() == '+' ? 1.0f : -1.0f;
            name.remove_suffix(1);
            if (!OneOf(name, kPadAxes)) {
                error = "'" + std::string(name) + "' is not a controller axis";
                return false;
            }
        } else if (!OneOf(name, kPadButtons) && !OneOf(name, kPadTriggers)) {
            // A bare axis name such as "LeftX" ends up here too, and the hint tells the user what
            // is missing.
            error = "unknown controller input '" + std::string(name) + "'" +
                    (OneOf(name, kPadAxes) ? " (an axis needs + or -)" : "");
            return false;
        }
        out.control = name;
        return true;
    }
    error = "an input starts with key:, pad: or mouse:, not '" + std::string(text) + "'";
    return false;
}

std::string InputBinding::ToString() const {
    switch (device) {
    case Device::Keyboard:
        return std::string("key:") + KeyCodeName(key);
    case Device::Mouse:
        return "mouse:" + std::to_string(mouseButton);
    case Device::Gamepad:
        // Restores the sign that Parse stripped, so "pad:LeftX-" comes back unchanged, and
        // direction 0 adds nothing.
        return "pad:" + control + (direction > 0 ? "+" : direction < 0 ? "-" : "");
    }
    return {};
}

const InputBindingTable::Action* InputBindingTable::find(std::string_view action) const {
    // A linear search in which the first match wins. The returned pointer goes stale when the
    // actions vector grows or is replaced.
    for (const Action& a : actions)
        if (a.name == action) return &a;
    return nullptr;
}

InputBindingTable::Action* InputBindingTable::find(std::string_view action) {
    // Casting const away is valid because this overload runs only on a table that is not const.
    return const_cast<Action*>(static_cast<const InputBindingTable*>(this)->find(action));
}

InputBindingTable InputBindingTable::FromJson(const Json& json, std::vector<std::string>& errors) {
    InputBindingTable table;
    if (!json.is_object()) {
        errors.push_back("the binding table must be an object");
        return table;
    }
    // A missing key keeps the default silently; a wrong type or a value out of range keeps it too
    // but adds a fault. A deadZone of 1.5, for example, leaves 0.2 in place.
    auto number = [&](const char* key, float& into, float lo, float hi) {
        if (!json.contains(key)) return;
        const Json& v = json[key];
        if (!v.is_number() || v.get<float>() < lo || v.get<float>() > hi)
            errors.push_back(std::string("'") + key + "' must be a number from " + std::to_string(lo) +
                             " to " + std::to_string(hi));
        else
            into = v.get<float>();
    };
    // The upper limit stays below 1 because the travel beyond the dead zone is divided by 1 -
    // deadZone.
    number("deadZone", table.deadZone, 0, 0.95f);
    number("tiltDegrees", table.tiltDegrees, 0, 90);
    if (json.contains("tiltAxis")) {
        if (json["tiltAxis"].is_string())
            table.tiltAxis = json["tiltAxis"].get<std::string>();
        else
            errors.push_back("'tiltAxis' must be an axis name");
    }
    // Actions are read before the axes, which are checked against them by name. A missing list of
    // actions is a fault, while missing axes are accepted.
    if (json.contains("actions") && json["actions"].is_object()) {
        for (const auto& [name, list] : json["actions"].items()) {
            Action action{name, {}};
            if (!list.is_array()) {
                errors.push_back("action '" + name + "': expected a list of inputs");
                // The whole action is dropped, so an axis that names it reports a second fault
                // below.
                continue;
            }
            for (const Json& entry : list) {
                std::string error;
                InputBinding binding;
                // A bad entry costs only itself; the other inputs of the action are kept.
                if (!entry.is_string())
                    errors.push_back("action '" + name + "': an input must be a string");
                else if (!InputBinding::Parse(entry.get<std::string>(), binding, error))
                    errors.push_back("action '" + name + "': " + error);
                else
                    action.bindings.push_back(binding);
            }
            // An action is kept even with no inputs left, so axes can still refer to it.
            table.actions.push_back(std::move(action));
        }
    } else {
        errors.push_back("'actions' must be an object of named actions");
    }
    if (json.contains("axes") && json["axes"].is_object()) {
        for (const auto& [name, pair] : json["axes"].items()) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                errors.push_back("axis '" + name + "': expected [negative action, positive action]");
                continue;
            }
            Axis axis{name, pair[0].get<std::string>(), pair[1].get<std::string>()};
            // An unknown action adds a fault but does not drop the axis; its missing side reads as
            // 0 when the axis is evaluated.
            for (const std::string* a : {&axis.negative, &axis.positive})
                if (!table.find(*a)) errors.push_back("axis '" + name + "': no action named '" + *a + "'");
            table.axes.push_back(std::move(axis));
        }
    }
    // This check has to wait until the axes are read. An empty name is accepted and means that no
    // axis drives the tilt.
    if (!table.tiltAxis.empty()) {
        bool known = false;
        for (const Axis& a : table.axes)
            known = known || a.name == table.tiltAxis;
        if (!known) errors.push_back("'tiltAxis': no axis named '" + table.tiltAxis + "'");
    }
    return table;
}

Json InputBindingTable::ToJson() const {
    Json json = Json::object();
    json["deadZone"] = deadZone;
    json["tiltAxis"] = tiltAxis;
    json["tiltDegrees"] = tiltDegrees;
    Json list = Json::object();
    for (const Action& a : actions) {
        Json inputs = Json::array();
        for (const InputBinding& b : a.bindings)
            inputs.push_back(b.ToString());
        // An action without inputs is written as an empty array, so an unbound action is still
        // unbound after a reload.
        list[a.name] = inputs;
    }
    json["actions"] = list;
    Json axisList = Json::object();
    for (const Axis& a : axes)
        axisList[a.name] = Json::array({a.negative, a.positive});
    json["axes"] = axisList;
    return json;
}

InputBindingTable InputBindingTable::LoadDefault() {
    const std::string file = Resources::PathOf(kDefaultFile);
    std::string text, error;
    Json json;
    // A missing file is only a warning, while one that exists but cannot be read or parsed is an
    // error. Both give an empty table with the default dead zone and tilt angle.
    if (!std::filesystem::exists(file)) {
        Log::Warning(file + " is missing: keys and controllers work only through the built-in arrow and WASD "
                            "steering");
        return {};
    }
    // The text is parsed only if reading succeeded. After a failed read the error string is still
    // empty, which is why the message adds it conditionally.
    if (!Resources::ReadText(file, text) || !ParseJson(text, json, error)) {
        Log::Error(file + ": the input binding table cannot be read" + (error.empty() ? "" : ": " + error) +
                   "; only the built-in arrow and WASD steering works");
        return {};
    }
    std::vector<std::string> errors;
    InputBindingTable table = FromJson(json, errors);
    for (const std::string& e : errors)
        Log::Error(file + ": " + e);
    return table;
}

InputBindingTable InputBindingTable::Load(const InputBindingTable& defaults) {
    const std::string stored = Preferences::GetString(kPreferenceKey);
    if (stored.empty()) return defaults;
    Json json;
    std::string error;
    std::vector<std::string> errors;
    if (ParseJson(stored, json, error)) {
        InputBindingTable table = FromJson(json, errors);
        // All or nothing: a single unknown key in the stored text discards the whole remapping, so
        // a half-read table never replaces the defaults.
        if (errors.empty()) return table;
        // Only the first fault goes into the log message; when parsing itself failed, ParseJson's
        // own error is used.
        error = errors.front();
    }
    Log::Error(std::string("preference '") + kPreferenceKey + "': the stored bindings are broken (" + error +
               "); the default bindings are used");
    return defaults;
}

void InputBindingTable::Save() const {
    Preferences::SetString(kPreferenceKey, ToJson().dump());
}

} // namespace vt
