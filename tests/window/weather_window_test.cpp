#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/gl/gl_texture.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The mean brightness of the street scene in a screenshot of a city level: its middle band, where
// the road, the buildings and the sky show between the panels of the display.
double SceneBrightness(int level, const std::string& folder) {
    const std::string file = folder + "/level" + std::to_string(level) + ".png";
    ParseResult parsed = ParseCommandLine(
        {"--data-dir", folder + "/data" + std::to_string(level), "--screenshot", file, "--mode", "1",
         "--level", std::to_string(level), "--seconds", "2", "--width", "1280", "--height", "720"});
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(RunGame(parsed.options), 0);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    EXPECT_TRUE(gl::ReadPng(file, w, h, rgba, error)) << error;
    if (rgba.empty()) return -1;
    double sum = 0;
    long n = 0;
    for (int y = h * 3 / 10; y < h * 7 / 10; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x, ++n) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        }
    return sum / static_cast<double>(n);
}

// City level 1 is the noon of the sequence, level 7 its night.
TEST(WeatherWindow, TheNightIsFarDarkerThanNoon) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    test::TempFolder folder;
    const double noon = SceneBrightness(1, folder.path());
    const double night = SceneBrightness(7, folder.path());
    EXPECT_GT(noon, 90) << "a bright noon";
    EXPECT_LT(night, noon * 0.5) << "noon " << noon << ", night " << night;
    EXPECT_GT(night, 3) << "but not a black picture: lamps, windows and headlights";
}

} // namespace
} // namespace vt
