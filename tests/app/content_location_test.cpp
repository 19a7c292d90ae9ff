#include "app/content_location.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

namespace fs = std::filesystem;

// A folder tree with an installed game under usr/, a checkout at src/ with its build tree at
// src/build, and an install prefix at opt/; `with` lists the content folders that have scenes, `bare`
// one that has none.
struct Layout {
    Layout(const std::vector<std::string>& with, const char* bare) {
        for (const std::string& content : with)
            fs::create_directories(root / content / "scenes");
        if (bare) fs::create_directories(root / bare);
    }
    ContentPlaces places() const {
        return {"../share/vantorra/content", root / "src/build", root / "opt/share/vantorra/content",
                root / "src/content"};
    }
    test::TempFolder folder;
    fs::path root = folder.path();
};

struct FindCase {
    const char* name;
    std::vector<std::string> contentWith;
    const char* binary;
    const char* expected; // relative to the layout's root
    const char* bare = nullptr;
};

void PrintTo(const FindCase& c, std::ostream* out) {
    *out << c.name;
}

class ContentFolderCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(ContentFolderCases, TakeTheFirstPlaceThatHoldsContent) {
    const FindCase& c = GetParam();
    Layout layout(c.contentWith, c.bare);
    EXPECT_EQ(FindContentFolder(layout.root / c.binary, layout.places()),
              (layout.root / c.expected).string());
}

INSTANTIATE_TEST_SUITE_P(
    Places, ContentFolderCases,
    ::testing::Values(
        FindCase{"BesideTheBinary",
                 {"usr/share/vantorra/content", "opt/share/vantorra/content", "src/content"},
                 "usr/bin/vantorra",
                 "usr/share/vantorra/content"},
        // An older install under the prefix must not shadow the content of the checkout being built.
        FindCase{"BuildTreeReadsTheCheckout",
                 {"opt/share/vantorra/content", "src/content"},
                 "src/build/app/vantorra",
                 "src/content"},
        FindCase{"ThePrefixWhenNothingIsBeside",
                 {"opt/share/vantorra/content", "src/content"},
                 "elsewhere/bin/vantorra",
                 "opt/share/vantorra/content"},
        // A folder whose name starts like the build tree's is not inside it.
        FindCase{"ASiblingOfTheBuildTreeIsNotInIt",
                 {"opt/share/vantorra/content", "src/content"},
                 "src/build2/app/vantorra",
                 "opt/share/vantorra/content"},
        // A content folder without scenes (a half-removed install) is passed over.
        FindCase{"AFolderWithoutScenesIsPassedOver",
                 {"src/content"},
                 "usr/bin/vantorra",
                 "src/content",
                 "usr/share/vantorra/content"},
        FindCase{"TheCheckoutWhenNoneHoldsContent", {}, "usr/bin/vantorra", "src/content"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vt
