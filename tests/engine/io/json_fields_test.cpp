/*
 * Writes a struct to JSON and reads it back through one visitor method per type, then checks the
 * exact text, the values and the fault messages. Record, with a Route and its Stops nested in it,
 * is the shared test data, and its default values are what the reading tests compare against. Text
 * goes through ParseJson first, which answers false with an error string. OverwriteFromJson then
 * fills an existing Record and gathers faults in a report, so one bad member does not stop the
 * others.
 */
#include "engine/io/json_fields.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

enum class Mode { City = 1, Highway = 2 };

struct Stop {
    std::string name;
    float wait = 1.5f;
    // One method serves both directions: the names are the keys written by ToJson and the keys
    // looked up when reading. A member left out here would be neither saved nor restored.
    void Fields(FieldVisitor& f) {
        f("name", name);
        f("wait", wait);
    }
    bool operator==(const Stop&) const = default;
};

struct Route {
    Stop first;
    std::vector<Stop> stops;
    void Fields(FieldVisitor& f) {
        f("first", first);
        f("stops", stops);
    }
    bool operator==(const Route&) const = default;
};

// Declared out of alphabetical order on purpose: the file must keep this order.
struct Record {
    int zCount = 3;
    long long big = 1;
    bool on = true;
    float volume = 0.7f;
    double exact = 0.1;
    std::string title = "Dünja";
    Mode mode = Mode::Highway;
    std::vector<int> levels{1, 2, 3};
    // The empty inner list makes the round trip cover a list with nothing in it, which must come
    // back as an empty row and not vanish.
    std::vector<std::vector<int>> grid{{1}, {}};
    Route route{{"depot", 0.25f}, {{"a", 2}, {"b", 3}}};
    void Fields(FieldVisitor& f) {
        f("zCount", zCount);
        f("big", big);
        f("on", on);
        f("volume", volume);
        f("exact", exact);
        f("title", title);
        f("mode", mode);
        f("levels", levels);
        f("grid", grid);
        f("route", route);
    }
    bool operator==(const Record&) const = default;
};

// A failed parse marks the test as failed but does not end it, so the caller still gets a Json
// value and carries on with it.
Json Parse(const std::string& text) {
    Json json;
    std::string error;
    EXPECT_TRUE(ParseJson(text, json, error)) << error;
    return json;
}

TEST(JsonFields, WritesInDeclarationOrderAndReadsBackTheSameValues) {
    Record original;
    original.zCount = -7;
    // 2^40 does not fit in 32 bits, so a reader that went through int would lose it.
    original.big = 1LL << 40;
    original.levels = {4, 9};
    // 0.1f has no exact binary value, so equality after reading holds only if the decimal written
    // leads back to the same float.
    original.route.stops.push_back({"c", 0.1f});
    for (ScalarLists lists : {ScalarLists::OnePerLine, ScalarLists::OnOneLine}) {
        const std::string text = ToPrettyString(ToJson(original), 4, lists);
        // Each member starts out different from the one in `original`, so a field that was skipped
        // in either direction shows up in the comparison.
        Record copy{0, 0, false, 0, 0, "", Mode::City, {}, {}, {}};
        FieldReadReport report = OverwriteFromJson(Parse(text), copy);
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // error list.
        EXPECT_TRUE(report.ok()) << report.errors.front();
        EXPECT_EQ(copy, original);
        EXPECT_EQ(ToPrettyString(ToJson(copy), 4, lists), text);
        EXPECT_LT(text.find("zCount"), text.find("big"));
    }
}

TEST(JsonFields, PrettyLayoutKeepsListsOfScalarsOnOneLine) {
    // The keys are not in alphabetical order, so the expected text also proves that objects keep
    // the order of insertion.
    Json json = Json::object();
    json["a"] = 1;
    json["list"] = Json::array({1, 2});
    json["empty"] = Json::array();
    json["none"] = Json::object();
    // This list holds an object and a list, so it is spread over several lines, while the inner
    // [true] holds only a scalar and stays on one.
    json["nested"] = Json::array({Json::object({{"k", "v"}}), Json::array({true})});
    EXPECT_EQ(ToPrettyString(json, 4, ScalarLists::OnOneLine), R"({
    "a": 1,
    "list": [1, 2],
    "empty": [],
    "none": {},
    "nested": [
        {
            "k": "v"
        },
        [true]
    ]
})");
    // Without the third argument the layout must equal the library's own dump at the same indent.
    EXPECT_EQ(ToPrettyString(json), json.dump(4));

    // Scalars are written exactly as the library writes them.
    Json scalars =
        Json::array({-3, 18446744073709551615ull, 0.5, 1e300, "a\"b\\", "Dünja", "\t", nullptr, false});
    // The text starts with one character, so the size test leaves out the comma before the first
    // element: "[" becomes "[-3", and from then on ", " goes first.
    std::string expected = "[";
    for (const Json& s : scalars)
        expected += (expected.size() > 1 ? ", " : "") + s.dump();
    EXPECT_EQ(ToPrettyString(scalars, 4, ScalarLists::OnOneLine), expected + "]");
}

TEST(JsonFields, FloatsAreWrittenAsTheirShortestDecimal) {
    Record r;
    r.volume = 0.7f;
    // Widened to double, 0.7f would print as 0.699999988079071; the float's own shortest decimal
    // is wanted instead.
    EXPECT_EQ(ToJson(r)["volume"].dump(), "0.7");
    r.volume = 1.0f;
    // The ".0" stays, so a whole number still reads as a floating-point value.
    EXPECT_EQ(ToJson(r)["volume"].dump(), "1.0");
}

TEST(JsonFields, ReadingOverwritesOnlyTheNamedMembers) {
    Record r;
    // 11 differs from the default 3, so a reader that reset unnamed members would be caught.
    r.zCount = 11;
    EXPECT_TRUE(OverwriteFromJson(Parse(R"({"title": "x", "route": {"stops": []}})"), r).ok());
    EXPECT_EQ(r.title, "x");
    EXPECT_EQ(r.zCount, 11);
    EXPECT_TRUE(r.route.stops.empty());
    EXPECT_EQ(r.route.first.name, "depot"); // not named inside "route" either
}

// Members the caller reads itself are neither fields nor unknown, even where a field has their name.
TEST(JsonFields, SkippedMembersAreNeitherReadNorReported) {
    Record r;
    FieldReadReport report;
    // "on" is a real field and its value in the text is false, yet it must keep the default true
    // because it is in the skipped list. "type" is no field and would otherwise be reported like
    // "bogus".
    ReadFieldsExcept(
        Parse(R"({"type": "Record", "on": false, "bogus": 1, "zCount": 4, "other": 2})"), {"type", "on"},
        [&](FieldVisitor& v) { r.Fields(v); }, report);
    EXPECT_EQ(r.zCount, 4);
    EXPECT_TRUE(r.on);
    EXPECT_EQ(report.errors,
              (std::vector<std::string>{"field 'bogus': no such field", "field 'other': no such field"}));
}

TEST(JsonFields, ReportsEveryFaultWithTheFieldPathAndReadsTheRest) {
    // Paths join members with dots and list positions with brackets, counted from 0, and a fault
    // in the root value has no path. The two large numbers are integers that do not fit:
    // 4294967296 is 2^32, too big for a 32-bit int, and 18446744073709551615 is 2^64 - 1, too big
    // for a signed 64-bit one.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"zCount": "3"})", "field 'zCount': expected an integer, got a string"},
        {R"({"zCount": 3.5})", "field 'zCount': expected an integer, got a number"},
        {R"({"zCount": 4294967296})", "field 'zCount': expected an integer"},
        {R"({"big": 18446744073709551615})", "field 'big': expected an integer"},
        {R"({"on": 1})", "field 'on': expected a bool, got an integer"},
        {R"({"levels": {"0": 1}})", "field 'levels': expected a list, got an object"},
        {R"({"levels": [1, null]})", "field 'levels[1]': expected an integer, got null"},
        {R"({"grid": [[1], ["x"]]})", "field 'grid[1][0]': expected an integer, got a string"},
        {R"({"route": {"stops": [{"name": "a"}, {"name": 5}]}})",
         "field 'route.stops[1].name': expected a string, got an integer"},
        {R"({"route": {"first": {"bogus": 1}}})", "field 'route.first.bogus': no such field"},
        {R"({"route": []})", "field 'route': expected an object, got a list"},
        {R"({"extra": 1})", "field 'extra': no such field"},
        {R"([1, 2])", "expected an object, got a list"},
    };
    for (const auto& c : cases) {
        Record r;
        FieldReadReport report = OverwriteFromJson(Parse(c.json), r);
        // Must be an ASSERT: the next check calls front(), which needs at least one error.
        ASSERT_FALSE(report.ok()) << c.json;
        EXPECT_NE(report.errors.front().find(c.error), std::string::npos)
            << c.json << ": " << report.errors.front();
    }

    Record r;
    // Two of the three members are at fault. The bad zCount keeps its default 3, and the title
    // after it is still read.
    FieldReadReport report = OverwriteFromJson(Parse(R"({"zCount": "x", "title": "kept", "extra": 1})"), r);
    EXPECT_EQ(report.errors.size(), 2u);
    EXPECT_EQ(r.zCount, 3);
    EXPECT_EQ(r.title, "kept");
    EXPECT_TRUE(OverwriteFromJson(Parse(R"({"extra": 1})"), r, /*reportUnknown=*/false).ok());
}

TEST(JsonFields, ParseErrorsSayWhere) {
    Json json;
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\": 1,", json, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    // A number beyond the range of a double is reported too, not thrown.
    EXPECT_FALSE(ParseJson("{\"a\": 1e400}", json, error));
    EXPECT_NE(error.find("1e400"), std::string::npos) << error;
}

TEST(JsonFields, NestingIsLimitedWhenParsing) {
    // nested(2) gives "[[]]".
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Json json;
    std::string error;
    EXPECT_TRUE(ParseJson(nested(kJsonMaxDepth), json, error)) << error;
    // Depth counts containers and not scalars: the object and its two lists make 3, which is just
    // allowed. The text below with {} in place of 1 has a fourth level and is refused.
    EXPECT_TRUE(ParseJson(R"({"a": [[1]]})", json, error, 3)) << error;
    for (const std::string& text :
         {nested(kJsonMaxDepth + 1), nested(100000), std::string(R"({"a": [[{}]]})")}) {
        // Only the text starting with a brace is meant for the small limit; the bracket texts are
        // measured against the default one.
        const int limit = text.front() == '{' ? 3 : kJsonMaxDepth;
        EXPECT_FALSE(ParseJson(text, json, error, limit));
        EXPECT_NE(error.find("nested deeper than " + std::to_string(limit)), std::string::npos) << error;
    }
}

} // namespace
} // namespace vt
