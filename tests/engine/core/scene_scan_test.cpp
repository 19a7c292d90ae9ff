/*
 * Runs the scene scan on one small JSON file per case and checks the build index found and the
 * error logged. Each case writes its text into a temporary folder, and constructing a SceneManager
 * on that folder does the scan. A scene that is rejected reads as index -1 and leaves an error
 * naming both the reason and the file.
 */
#include "tests/support/engine_fixture.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vt::test {
namespace {

struct ScanCase {
    const char* description;
    const char* text;
    int expectedIndex;         // -1: the scene is not listed
    const char* expectedError; // empty: no error
};

class SceneScan : public ::testing::TestWithParam<ScanCase> {};

// The scan at start-up reads only a scene's build index and name, yet judges the whole file as
// loading it would.
TEST_P(SceneScan, ListsWellFormedScenesAndNamesTheFaultOfOthers) {
    const ScanCase& c = GetParam();
    TempFolder folder;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the manager reads it.
    std::ofstream(folder.path() + "/level.json") << c.text;
    // Has to exist before the manager, whose constructor already logs the errors.
    LogCapture log;
    SceneManager scenes(folder.path(), true);
    EXPECT_EQ(scenes.buildIndexOf("Level"), c.expectedIndex) << c.description;
    if (*c.expectedError) {
        EXPECT_TRUE(log.contains(LogLevel::Error, c.expectedError)) << c.description;
        EXPECT_TRUE(log.contains(LogLevel::Error, "level.json")) << c.description;
    } else {
        EXPECT_EQ(log.count(LogLevel::Error), 0) << c.description;
    }
}

// In the first case the outer 3 counts and the nested 9 does not. In the two parse error cases a
// valid index and name come before the broken part, so a scan that stopped once it had both would
// wrongly list the scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneScan,
    ::testing::Values(
        ScanCase{"nested keys are not the scene's",
                 R"({"buildIndex": 3, "objects": [{"buildIndex": 9, "name": "x"}], "name": "Level"})", 3, ""},
        ScanCase{"a repeated key counts with its last value",
                 R"({"buildIndex": 1, "name": "Level", "buildIndex": 2})", 2, ""},
        ScanCase{"broken syntax", R"({"buildIndex": 1, "name": "Level", )", -1, "parse error"},
        ScanCase{"text after the object", R"({"buildIndex": 1, "name": "Level"} x)", -1, "parse error"},
        ScanCase{"not an object", R"([{"buildIndex": 1, "name": "Level"}])", -1,
                 "a scene file must be one JSON object"},
        ScanCase{"build index as text", R"({"buildIndex": "1", "name": "Level"})", -1,
                 "needs an integer \"buildIndex\""},
        ScanCase{"build index as an object", R"({"buildIndex": {"value": 1}, "name": "Level"})", -1,
                 "needs an integer \"buildIndex\""},
        ScanCase{"no name", R"({"buildIndex": 1})", -1, "a string \"name\""}));

} // namespace
} // namespace vt::test
