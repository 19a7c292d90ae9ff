#include "engine/io/fast_json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace vt::test {
namespace {

// Equal values of equal types all the way down, member order included: an unsigned 5 and a
// signed 5 compare equal with ==, but are not the same document.
::testing::AssertionResult SameDocument(const Json& a, const Json& b, const std::string& at = "$") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " vs " << b.type_name();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key())
                return ::testing::AssertionFailure() << at << ": key " << x.key() << " vs " << y.key();
            if (auto r = SameDocument(x.value(), y.value(), at + "." + x.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = SameDocument(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
        return ::testing::AssertionFailure() << at << ": signs of zero differ";
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

// What the general parser makes of a text, or nothing when it refuses it.
std::optional<Json> GeneralParse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// Whatever the quick reader vouches for is what the general parser builds, and it never vouches
// for a text the general parser refuses.
TEST(FastJsonReader, VouchesOnlyForWhatTheGeneralParserBuildsTheSame) {
    const char* texts[] = {
        // numbers and their types
        "[0, -0, 5, -5, 0.0, -0.0, 1e2, 1E+2, 1.5e-3, 18446744073709551615, 18446744073709551616,"
        " -9223372036854775808, -9223372036854775809, 0.1, 3.4028234663852886e38, 4.9e-324]",
        "1e999",
        "-1e999",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "0x10",
        "2.5e-400",
        // strings
        R"(["plain", "esc \" \\ \/ \b \f \n \r \t", "\u0041\u00e9\u20ac\u0000", "caf\u00c3\u00a9"])",
        "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x8C\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xE2\x82\"",
        "\"\\ud83d\\ude8c\"",
        "\"\\ud83d\"",
        "\"\\ude8c x\"",
        "\"\\x\"",
        "\"tab\there\"",
        "\"unterminated",
        // structure
        R"({"a": 1, "b": {"c": [true, false, null]}, "a": 2})",
        "{}",
        "[]",
        " \t\r\n{ } \n",
        "{\"a\" 1}",
        "[1,]",
        "{\"a\":1,}",
        "[1 2]",
        "{\"a\":1} x",
        "",
        "  ",
        "tru",
        "nul",
        "[true, fals]",
        "\xEF\xBB\xBF{}",
        "/* c */ {}",
        "[[[[[[[[]]]]]]]]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::optional<Json> expected = GeneralParse(text);
        Json got;
        if (FastJsonReader::Parse(text, got, 256)) {
            ASSERT_TRUE(expected.has_value()) << "vouched for a text the parser refuses";
            EXPECT_TRUE(SameDocument(got, *expected));
        }
    }
    // The plain forms content is written in are all read by the quick path.
    for (const char* text : {texts[0], texts[11], texts[12], texts[23], texts[26]}) {
        SCOPED_TRACE(text);
        Json got;
        EXPECT_TRUE(FastJsonReader::Parse(text, got, 256));
    }
}

TEST(FastJsonReader, DeclinesNestingPastTheLimit) {
    Json out;
    EXPECT_TRUE(FastJsonReader::Parse("[[[1]]]", out, 3));
    EXPECT_FALSE(FastJsonReader::Parse("[[[[1]]]]", out, 3));
    EXPECT_FALSE(FastJsonReader::Parse("{\"a\":{\"b\":{\"c\":{}}}}", out, 3));
}

// Every shipped content file is read by the quick path and comes out as the general parser reads it.
TEST(FastJsonReader, ReadsEveryContentFileAsTheGeneralParserDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VT_DEFAULT_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        Json got;
        ASSERT_TRUE(FastJsonReader::Parse(bytes.str(), got, 256));
        EXPECT_TRUE(SameDocument(got, Json::parse(bytes.str())));
        ++files;
    }
    EXPECT_GT(files, 50);
}

TEST(FastJsonReader, ReadsTwoTopLevelMembers) {
    struct Case {
        const char* text;
        bool read;
        const char* index; // as dumped
        const char* name;
    };
    const Case cases[] = {
        {R"({"buildIndex": 3, "name": "City", "objects": [{"name": "inner", "buildIndex": 9}]})", true, "3",
         "\"City\""},
        {R"({"name": "A", "buildIndex": 1, "name": {"x": 1}, "buildIndex": 2})", true, "2", "{}"},
        {R"({"objects": []})", true, "null", "null"},
        {R"({"buildIndex": [1], "name": -2.5})", true, "[]", "-2.5"},
        {R"({"build\u0049ndex": 3, "name": "x"})", false, "", ""}, // an escaped key: left to the parser
        {R"([{"buildIndex": 3}])", false, "", ""},                 // not an object
        {R"({"buildIndex": 3, "name": "x")", false, "", ""},       // cut off
        {R"({"buildIndex": 3, "name": "x", "bad": [1,]})", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json index, name;
        ASSERT_EQ(FastJsonReader::ReadTopLevel(c.text, "buildIndex", index, "name", name), c.read);
        if (!c.read) continue;
        EXPECT_EQ(index.dump(), c.index);
        EXPECT_EQ(name.dump(), c.name);
    }
    Json index, name;
    ASSERT_TRUE(FastJsonReader::ReadTopLevel(R"({"buildIndex": 3})", "buildIndex", index, "name", name));
    EXPECT_TRUE(index.is_number_unsigned());
}

} // namespace
} // namespace vt::test
