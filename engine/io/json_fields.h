#pragma once

#include "engine/core/reflection.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

using Json = nlohmann::ordered_json;

// A reference field met while reading: resolved by the caller once the objects it may name exist.
struct PendingReference {
    FieldRef field;
    std::string path;      // as written in the file
    std::string fieldPath; // "GamePlayPanel", "Stops[2].Marker"
};

struct FieldReadReport {
    std::vector<std::string> errors; // "field 'x': expected a number, got a string"
    std::vector<PendingReference> references;
    bool ok() const { return errors.empty(); }
};

// Writes the fields a visitor visits, in declaration order, as one JSON object.
Json FieldsToJson(const std::function<void(FieldVisitor&)>& visitFields);
template <HasFields T> Json ToJson(T& record) {
    return FieldsToJson([&](FieldVisitor& v) { record.Fields(v); });
}

// Overwrites the fields named in `object`; fields it does not name keep their values. Members with
// the wrong type are reported and skipped; unknown members are reported when asked.
void ReadFields(const Json& object, const std::function<void(FieldVisitor&)>& visitFields,
                FieldReadReport& report, bool reportUnknown = true);
// As ReadFields, reporting unknown members, with the members named in `skipped` left alone as if
// the object had none of them.
void ReadFieldsExcept(const Json& object, std::initializer_list<std::string_view> skipped,
                      const std::function<void(FieldVisitor&)>& visitFields, FieldReadReport& report);
template <HasFields T>
FieldReadReport OverwriteFromJson(const Json& object, T& record, bool reportUnknown = true) {
    FieldReadReport report;
    ReadFields(
        object, [&](FieldVisitor& v) { record.Fields(v); }, report, reportUnknown);
    return report;
}

// The field at a path as the reports write it ("Stops[2].Marker"), found anew; false when the
// record has no such field (an index past the end of its list, say).
bool FindField(const std::function<void(FieldVisitor&)>& visitFields, std::string_view fieldPath,
               FieldRef& out);

// Reads one value into a field, reporting a type mismatch into `error`.
bool ReadValue(const Json& value, FieldRef field, const std::string& fieldPath, FieldReadReport& report);
Json WriteValue(FieldRef field);

// How ToPrettyString lays out a list whose elements are all numbers, bools, strings or null:
// one element per line, or on one line as [1, 2, 3] so that every member of an object is one line.
enum class ScalarLists { OnePerLine, OnOneLine };

// Pretty-printed with the given indent, one member per line; UTF-8 passes through unescaped.
std::string ToPrettyString(const Json& json, int indent = 4, ScalarLists lists = ScalarLists::OnePerLine);

// Deeper than any file the game writes or ships, and shallow enough for the code that walks a
// document recursively.
inline constexpr int kJsonMaxDepth = 256;

// Parses text; on failure returns false and a message with the position. Objects and arrays may
// nest at most `maxDepth` deep.
bool ParseJson(const std::string& text, Json& out, std::string& error, int maxDepth = kJsonMaxDepth);

// Colours as "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with components in 0..1.
bool ParseColor(const Json& value, Color& out);

} // namespace vt
