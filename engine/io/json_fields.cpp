/*
 * Turns visited fields into JSON and JSON back into fields, and parses and prints whole documents.
 * Writing goes from FieldsToJson through Writer to WriteValue, reading from ReadFields through
 * Reader to ReadValue, and a struct field sends either path back through its own visitor, so
 * records can nest. Reading gathers errors and pending references in one FieldReadReport shared by
 * the nested levels instead of stopping at the first mismatch. The field paths put in that report
 * are the ones FindField can follow back to a field. ParseJson tries the quick reader before
 * nlohmann's general parser.
 */
#include "engine/io/json_fields.h"

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/io/fast_json_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

namespace vt {
namespace {

const char* JsonTypeName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

// The list must hold exactly n numbers: [1, 2] fails for n = 3 before anything is written to out.
// Integers pass as well as decimals, since is_number covers both.
bool ReadFloats(const Json& v, float* out, std::size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

bool ReadInteger(const Json& v, long long& out) {
    // nlohmann's is_number_integer is also true for unsigned values, so one above LLONG_MAX has to
    // be refused first; the conversion below would turn it into a negative number. A decimal such
    // as 3.0 is stored as a float and fails both tests.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
        return false;
    if (v.is_number_integer()) {
        out = v.get<long long>();
        return true;
    }
    return false;
}

// Collects the visited fields into one object. Json is the ordered variant, so members keep the
// order of the visits.
class Writer : public FieldVisitor {
public:
    Json result = Json::object();
    void visit(std::string_view name, FieldRef field) override {
        result[std::string(name)] = WriteValue(field);
    }
};

// Reads the members the visited fields name; members named in `skipped` are left alone, as if
// the object had none of them.
class Reader : public FieldVisitor {
public:
    // Holds references to the object's members, the report and the prefix, and an initializer_list
    // that does not own its elements, so all four must outlive the reader. named_ takes its size
    // from members_, which is why members_ must stay declared before it.
    Reader(const Json& object, FieldReadReport& report, const std::string& prefix,
           std::initializer_list<std::string_view> skipped)
        : members_(object.get_ref<const Json::object_t&>()), report_(report), prefix_(prefix),
          skipped_(skipped), named_(members_.size(), false) {}
    // Searches the object's members for the visited name. A field the object does not mention
    // matches nothing and keeps its value.
    void visit(std::string_view name, FieldRef field) override {
        if (isSkipped(name)) return;
        std::size_t i = 0;
        for (const auto& [key, value] : members_) {
            if (key == name) {
                // Marked before the value is read, so a member with the wrong type gets its
                // mismatch error but is not also reported as an unknown field.
                named_[i] = true;
                ReadValue(value, field, prefix_ + key, report_);
                return;
            }
            ++i;
        }
    }
    // The members no field named, in the object's order.
    template <class Report> void forEachUnnamed(Report report) const {
        // The index runs in step with the members. Its increment sits in the left operand of the
        // && below, so it advances for skipped members too.
        std::size_t i = 0;
        for (const auto& member : members_)
            if (!named_[i++] && !isSkipped(member.first)) report(member.first);
    }

private:
    bool isSkipped(std::string_view name) const {
        return std::find(skipped_.begin(), skipped_.end(), name) != skipped_.end();
    }

    const Json::object_t& members_;
    FieldReadReport& report_;
    const std::string& prefix_;
    std::initializer_list<std::string_view> skipped_;
    // One flag per member, at the member's position in the object; visit sets it and
    // forEachUnnamed reads it.
    std::vector<bool> named_;
};

// Shared core of ReadFields, ReadFieldsExcept and nested structs. The prefix goes in front of each
// key in messages: reading a struct at "Stops[2]" passes "Stops[2].", so its member Marker is
// reported as "Stops[2].Marker". Unknown members can be listed only after the visitor has run,
// since the visits are what mark the known ones.
void ReadFieldsWithPrefix(const Json& object, const std::function<void(FieldVisitor&)>& visitFields,
                          FieldReadReport& report, bool reportUnknown, const std::string& prefix,
                          std::initializer_list<std::string_view> skipped = {}) {
    Reader reader(object, report, prefix, skipped);
    visitFields(reader);
    if (!reportUnknown) return;
    reader.forEachUnnamed([&](const std::string& key) {
        report.errors.push_back("field '" + prefix + key + "': no such field");
    });
}

// Plain ASCII with nothing to escape: written as it is.
bool IsPlainText(const std::string& text) {
    // Bytes of multi-byte UTF-8 fail one of the two range tests whether char is signed or
    // unsigned, so such text takes the slower path in AppendString. Empty text counts as plain.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

void AppendString(const std::string& text, std::string& out) {
    if (!IsPlainText(text)) {
        // The dump adds the quotes and escapes itself. With the replace handler, invalid UTF-8
        // becomes the replacement character; the default handler would throw.
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

// Writes a scalar (or an empty list or object) as nlohmann's compact dump does. Integers, bools and
// plain strings are written here directly, which is several times faster than a dump per value.
void AppendScalar(const Json& value, std::string& out) {
    // The longest 64-bit values, -9223372036854775808 and 18446744073709551615, take 20 characters
    // each. to_chars adds no terminator, so the text is appended up to written.ptr.
    char digits[24];
    std::to_chars_result written{};
    switch (value.type()) {
    case Json::value_t::number_integer:
        written = std::to_chars(digits, digits + sizeof digits, value.get<long long>());
        out.append(digits, written.ptr);
        return;
    case Json::value_t::number_unsigned:
        written = std::to_chars(digits, digits + sizeof digits, value.get<unsigned long long>());
        out.append(digits, written.ptr);
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::null:
        out += "null";
        return;
    case Json::value_t::string:
        AppendString(value.get_ref<const std::string&>(), out);
        return;
    case Json::value_t::array:
    case Json::value_t::object:
        // A container with elements leaves the switch and is dumped compactly below. AppendPretty
        // sends just scalars and empty containers here.
        if (!value.empty()) break;
        out += value.is_array() ? "[]" : "{}";
        return;
    default:
        break;
    }
    // Floats arrive here too, so their digits are the ones nlohmann chooses.
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// True when no element is itself a list or an object, which lets AppendPretty keep the list on one
// line.
bool IsScalarList(const Json& list) {
    return std::all_of(list.begin(), list.end(), [](const Json& e) { return !e.is_structured(); });
}

// The layout of nlohmann's pretty printer, except that lists of scalars stay on one line.
void AppendPretty(const Json& value, int indent, int depth, std::string& out) {
    // Empty containers must leave here, or they would be spread over several lines as an opening
    // bracket, an empty body and a closing bracket.
    if (!value.is_structured() || value.empty()) {
        AppendScalar(value, out); // also writes [] and {}
        return;
    }
    // Members sit one level deeper than the bracket that closes them: with indent 4 at depth 1,
    // inner is 8 spaces and outer is 4. The opening bracket needs no indent because the caller has
    // already written the text before it.
    const std::string inner(static_cast<std::size_t>(indent * (depth + 1)), ' ');
    const std::string outer(static_cast<std::size_t>(indent * depth), ' ');
    if (value.is_object()) {
        out += "{\n";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The separator goes before each member but the first, so no comma trails the last
            // one.
            out += first ? "" : ",\n";
            first = false;
            out += inner;
            AppendString(it.key(), out);
            out += ": ";
            AppendPretty(it.value(), indent, depth + 1, out);
        }
        out += "\n" + outer + "}";
    } else if (IsScalarList(value)) {
        out += "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            AppendScalar(value[i], out);
        }
        out += "]";
    } else {
        // A list holding at least one container gets one element per line, its scalars included:
        // [1, [2, 3]] puts 1 on one line and [2, 3] on the next.
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += (i ? ",\n" : "") + inner;
            AppendPretty(value[i], indent, depth + 1, out);
        }
        out += "\n" + outer + "]";
    }
}

// A float as the shortest decimal that reads back as the same float, so 0.7f is written 0.7 rather
// than as the nearest double's 0.699999988079071.
double ShortestDecimal(float value) {
    // The shortest form of a float fits well within 32 characters, which leaves room for the
    // terminator strtod needs and to_chars does not write.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

} // namespace

// Accepts the string and the list form, and assigns out only once the whole value has been
// accepted. "#FF8000" gives 255, 128 and 0, so the colour is (1, 0.502, 0) with alpha 1.
bool ParseColor(const Json& v, Color& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Alpha starts at 255 so that the seven-character form comes out opaque.
        unsigned int r, g, b, a = 255;
        if (std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3) return false;
        // Alpha begins at index 7, after the '#' and six digits.
        if (s.size() == 9 && std::sscanf(s.c_str() + 7, "%2x", &a) != 1) return false;
        // sscanf's %2x also takes a sign or leading white space, so "#+1+2+3" gets through the
        // scans above; this check refuses it.
        for (char c : s.substr(1))
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        out = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        return true;
    }
    // The fourth component stays 1 when the list has three, giving an opaque colour.
    float f[4] = {1, 1, 1, 1};
    if (v.is_array() && (v.size() == 3 || v.size() == 4) && ReadFloats(v, f, v.size())) {
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    return false;
}

// Converts one JSON value by the field's kind and stores it through field.ptr, which must point at
// the type that kind stands for. Each false return leaves at least one entry in report.errors.
// True means the value was stored or, for a named reference, queued for the caller to resolve.
bool ReadValue(const Json& v, FieldRef field, const std::string& fieldPath, FieldReadReport& report) {
    // Returns false so that a case can report and return in one expression, as in "ReadFloats(...)
    // || mismatch()".
    auto mismatch = [&] {
        report.errors.push_back("field '" + fieldPath + "': expected " + ToString(field.kind) + ", got " +
                                JsonTypeName(v));
        return false;
    };
    long long integer = 0;
    switch (field.kind) {
    case FieldKind::Bool:
        if (!v.is_boolean()) return mismatch();
        *static_cast<bool*>(field.ptr) = v.get<bool>();
        return true;
    case FieldKind::Int:
    case FieldKind::Enum:
        // ReadInteger accepts the whole long long range, so the bounds are tested before narrowing
        // to int: 3000000000 is above 2147483647 and is reported as a mismatch instead of
        // wrapping.
        if (!ReadInteger(v, integer) || integer < INT32_MIN || integer > INT32_MAX) return mismatch();
        if (field.kind == FieldKind::Int)
            *static_cast<int*>(field.ptr) = static_cast<int>(integer);
        else
            field.enumeration().set(field.ptr, static_cast<int>(integer));
        return true;
    case FieldKind::Int64:
        if (!ReadInteger(v, integer)) return mismatch();
        *static_cast<long long*>(field.ptr) = integer;
        return true;
    case FieldKind::Float:
        if (!v.is_number()) return mismatch();
        *static_cast<float*>(field.ptr) = v.get<float>();
        return true;
    case FieldKind::Double:
        if (!v.is_number()) return mismatch();
        *static_cast<double*>(field.ptr) = v.get<double>();
        return true;
    case FieldKind::String:
        if (!v.is_string()) return mismatch();
        *static_cast<std::string*>(field.ptr) = v.get<std::string>();
        return true;
    case FieldKind::Vec2:
        return ReadFloats(v, &static_cast<glm::vec2*>(field.ptr)->x, 2) || mismatch();
    case FieldKind::Vec3:
        return ReadFloats(v, &static_cast<glm::vec3*>(field.ptr)->x, 3) || mismatch();
    case FieldKind::Vec4:
        return ReadFloats(v, &static_cast<glm::vec4*>(field.ptr)->x, 4) || mismatch();
    // Three numbers are Euler angles in degrees, four are x, y, z, w, the order WriteValue uses.
    // glm's constructor takes w first, hence f[3] in front; the result is normalized because a
    // hand-written quaternion need not have unit length.
    case FieldKind::Quat: {
        float f[4];
        if (ReadFloats(v, f, 3))
            *static_cast<glm::quat*>(field.ptr) = EulerDegrees({f[0], f[1], f[2]});
        else if (ReadFloats(v, f, 4))
            *static_cast<glm::quat*>(field.ptr) = glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
        else
            return mismatch();
        return true;
    }
    case FieldKind::Color:
        return ParseColor(v, *static_cast<Color*>(field.ptr)) || mismatch();
    case FieldKind::Reference:
        // Null and an empty string both mean no target, so the field is cleared at once and
        // nothing is queued.
        if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) {
            field.reference().set(field.ptr, nullptr);
            return true;
        }
        if (!v.is_string()) return mismatch();
        // The field itself is not changed yet. The queued FieldRef carries the field's address,
        // and fieldPath lets FindField locate it again should that address have changed before the
        // reference is resolved.
        report.references.push_back({field, v.get<std::string>(), fieldPath});
        return true;
    case FieldKind::Asset: {
        if (!v.is_null() && !v.is_string()) return mismatch();
        std::string error;
        // Null is passed on as an empty name, matching WriteValue, which writes an empty name as
        // null. When assign refuses, its own message is reported in place of a type mismatch.
        if (field.asset().assign(field.ptr, v.is_null() ? std::string() : v.get<std::string>(), error))
            return true;
        report.errors.push_back("field '" + fieldPath + "': " + error);
        return false;
    }
    case FieldKind::List: {
        if (!v.is_array()) return mismatch();
        const ListOps& ops = field.list();
        // The list takes the JSON list's length before any element is asked for, so that each
        // index below exists. An empty JSON list leaves the field empty.
        ops.resize(field.ptr, v.size());
        bool ok = true;
        // The &= does not short-circuit, so elements after a bad one are still read and their
        // errors are reported in the same pass.
        for (std::size_t i = 0; i < v.size(); ++i)
            ok &=
                ReadValue(v[i], ops.element(field.ptr, i), fieldPath + "[" + std::to_string(i) + "]", report);
        return ok;
    }
    case FieldKind::Struct: {
        if (!v.is_object()) return mismatch();
        // The report may already hold errors from fields read earlier, so success is judged by
        // whether the count grew. Unknown members inside a struct are reported even when the outer
        // call did not ask for that.
        std::size_t before = report.errors.size();
        ReadFieldsWithPrefix(
            v, [&](FieldVisitor& visitor) { field.structure().visit(field.ptr, visitor); }, report, true,
            fieldPath + ".");
        return report.errors.size() == before;
    }
    }
    return mismatch();
}

namespace {

// Finds a field of one record by name.
class FieldFinder : public FieldVisitor {
public:
    explicit FieldFinder(std::string_view name) : name_(name) {}
    // Keeps the first field with the name and ignores later ones; a visitor cannot stop the visit
    // early.
    void visit(std::string_view name, FieldRef field) override {
        if (!found && name == name_) found = field;
    }
    std::optional<FieldRef> found;

private:
    std::string_view name_;
};

// The name at the front of a path: up to the next '.' or '['.
std::string_view FrontName(std::string_view path) {
    // Gives "Stops" for "Stops[2].Marker". With no separator, find_first_of returns npos and the
    // min picks the whole path.
    return path.substr(0, std::min(path.find_first_of(".["), path.size()));
}

// Follows the rest of a path one step at a time from a field already found. For "[2].Marker" it
// takes element 2, goes on with ".Marker", finds Marker in that struct and ends with nothing left,
// which is when out is set.
bool Descend(FieldRef field, std::string_view rest, FieldRef& out) {
    if (rest.empty()) {
        out = field;
        return true;
    }
    if (rest.front() == '[') {
        const std::size_t close = rest.find(']');
        std::size_t index = 0;
        if (field.kind != FieldKind::List || close == std::string_view::npos) return false;
        auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + close, index);
        // The number must fill the brackets, so "[2x]" and "[]" are refused. A minus sign fails as
        // well because index is unsigned.
        if (ec != std::errc() || end != rest.data() + close) return false;
        if (index >= field.list().size(field.ptr)) return false;
        return Descend(field.list().element(field.ptr, index), rest.substr(close + 1), out);
    }
    if (rest.front() != '.' || field.kind != FieldKind::Struct) return false;
    rest.remove_prefix(1);
    FieldFinder finder(FrontName(rest));
    field.structure().visit(field.ptr, finder);
    return finder.found && Descend(*finder.found, rest.substr(FrontName(rest).size()), out);
}

} // namespace

// Looks up the first name among the record's own fields and leaves the remainder to Descend. The
// FieldRef in out points into the live record, so it is good only while that storage stays in
// place.
bool FindField(const std::function<void(FieldVisitor&)>& visitFields, std::string_view fieldPath,
               FieldRef& out) {
    FieldFinder finder(FrontName(fieldPath));
    visitFields(finder);
    return finder.found && Descend(*finder.found, fieldPath.substr(FrontName(fieldPath).size()), out);
}

// The counterpart of ReadValue, with forms that it reads back. Kinds without a case give null.
Json WriteValue(FieldRef field) {
    switch (field.kind) {
    case FieldKind::Bool:
        return *static_cast<bool*>(field.ptr);
    case FieldKind::Int:
        return *static_cast<int*>(field.ptr);
    case FieldKind::Int64:
        return *static_cast<long long*>(field.ptr);
    case FieldKind::Enum:
        return field.enumeration().get(field.ptr);
    case FieldKind::Float:
        return ShortestDecimal(*static_cast<float*>(field.ptr));
    case FieldKind::Double:
        return *static_cast<double*>(field.ptr);
    case FieldKind::String:
        return *static_cast<std::string*>(field.ptr);
    case FieldKind::Vec2: {
        auto& p = *static_cast<glm::vec2*>(field.ptr);
        return Json::array({p.x, p.y});
    }
    case FieldKind::Vec3: {
        auto& p = *static_cast<glm::vec3*>(field.ptr);
        return Json::array({p.x, p.y, p.z});
    }
    case FieldKind::Vec4: {
        auto& p = *static_cast<glm::vec4*>(field.ptr);
        return Json::array({p.x, p.y, p.z, p.w});
    }
    case FieldKind::Quat: {
        auto& q = *static_cast<glm::quat*>(field.ptr);
        return Json::array({q.x, q.y, q.z, q.w});
    }
    case FieldKind::Color: {
        auto& c = *static_cast<Color*>(field.ptr);
        return Json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Reference: {
        Object* target = field.reference().get(field.ptr);
        if (!target) return nullptr;
        // Targets are written as a path with a leading slash. A component is written as the path
        // of its game object, so the text alone does not say which component was meant.
        if (auto* go = dynamic_cast<GameObject*>(target)) return "/" + go->path();
        if (auto* c = dynamic_cast<Component*>(target)) return "/" + c->gameObject().path();
        return nullptr;
    }
    case FieldKind::List: {
        Json list = Json::array();
        const ListOps& ops = field.list();
        for (std::size_t i = 0, n = ops.size(field.ptr); i < n; ++i)
            list.push_back(WriteValue(ops.element(field.ptr, i)));
        return list;
    }
    case FieldKind::Asset: {
        std::string name = field.asset().name(field.ptr);
        return name.empty() ? Json(nullptr) : Json(name);
    }
    case FieldKind::Struct:
        return FieldsToJson([&](FieldVisitor& v) { field.structure().visit(field.ptr, v); });
    }
    return nullptr;
}

// Also serves struct fields: WriteValue calls it for them, and its Writer calls WriteValue for
// each member.
Json FieldsToJson(const std::function<void(FieldVisitor&)>& visitFields) {
    Writer writer;
    visitFields(writer);
    // The move is spelled out because a member of a local object is not moved implicitly on
    // return.
    return std::move(writer.result);
}

void ReadFields(const Json& object, const std::function<void(FieldVisitor&)>& visitFields,
                FieldReadReport& report, bool reportUnknown) {
    // Reader takes the members with get_ref, which throws for any other type, so a non-object
    // becomes an error entry here.
    if (!object.is_object()) {
        report.errors.push_back(std::string("expected an object, got ") + JsonTypeName(object));
        return;
    }
    ReadFieldsWithPrefix(object, visitFields, report, reportUnknown, "");
}

// A skipped member is neither read into a field nor reported as unknown, which leaves the caller
// to handle it. The names apply to the top level only; nested structs are read without them.
void ReadFieldsExcept(const Json& object, std::initializer_list<std::string_view> skipped,
                      const std::function<void(FieldVisitor&)>& visitFields, FieldReadReport& report) {
    if (!object.is_object()) {
        report.errors.push_back(std::string("expected an object, got ") + JsonTypeName(object));
        return;
    }
    ReadFieldsWithPrefix(object, visitFields, report, true, "", skipped);
}

std::string ToPrettyString(const Json& json, int indent, ScalarLists lists) {
    if (lists == ScalarLists::OnePerLine)
        return json.dump(indent, ' ', false, Json::error_handler_t::replace);
    std::string out;
    // The indent is kept at zero or above because AppendPretty converts its product with the depth
    // to an unsigned length, where a negative value would become enormous.
    AppendPretty(json, std::max(0, indent), 0, out);
    return out;
}

namespace {
// Thrown from the parser's callback to stop at the first container past the nesting limit.
struct TooDeep {
    int depth;
};
} // namespace

bool ParseJson(const std::string& text, Json& out, std::string& error, int maxDepth) {
    // Content is plain JSON the quick reader reads several times faster; the general parser takes
    // whatever it declines, errors included. Either way `out` changes only on success.
    if (Json quick; FastJsonReader::Parse(text, quick, maxDepth)) {
        out = std::move(quick);
        return true;
    }
    // The callback sees each container as it opens, with the number of containers around it.
    const Json::parser_callback_t limitDepth = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        // The outermost container arrives with depth 0. With maxDepth 2, "[[1]]" passes, while the
        // third bracket of "[[[1]]]" arrives with depth 2 and throws.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{depth + 1};
        // True keeps the value; false would make nlohmann drop it from the result.
        return true;
    };
    try {
        out = Json::parse(text, limitDepth);
        return true;
    } catch (const Json::exception& e) { // parse errors, and numbers too large for a double
        error = e.what();
    } catch (const TooDeep&) {
        error = "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
    }
    return false;
}

} // namespace vt
