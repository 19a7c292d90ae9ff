/*
 * Runs the whole game from parsed options and judges the PNG it leaves behind. Colour count and
 * the mean colours of two small areas stand in for a reference image, so small drawing changes do
 * not fail the test. A second case checks that a headless run refuses a screenshot.
 */
#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/gl/gl_texture.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace vt {
namespace {

// The game as a player starts it: `vantorra --screenshot FILE --mode 1 --level 1 --seconds 1`.
TEST(CityScreenshot, TheGameDrawsTheCityAndWritesItsLastFrame) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    test::TempFolder data;
    LogCapture log;
    const std::string file = data.file("city.png");
    ParseResult parsed =
        ParseCommandLine({"--data-dir", data.path(), "--screenshot", file, "--mode", "1", "--level", "1",
                          "--seconds", "1", "--width", "1280", "--height", "720"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(RunGame(parsed.options), 0);
    EXPECT_FALSE(log.contains(LogLevel::Error, "scenes/3_city.json")) << "the city scene loads cleanly";

    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(gl::ReadPng(file, w, h, rgba, error)) << error;
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    std::set<std::uint32_t> colors;
    // Steps over four bytes per pixel and leaves alpha out, so transparency cannot add to the
    // count.
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        colors.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    EXPECT_GT(colors.size(), 1000u) << "not a blank picture";

    // Mean red, green and blue of a rectangle given in fractions from the top-left corner. It must
    // cover at least one pixel, because the sums are divided by n.
    auto mean = [&](float x0, float y0, float x1, float y1) {
        long sum[3] = {0, 0, 0}, n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n)
                for (int c = 0; c < 3; ++c)
                    sum[c] += rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c];
        return std::array<long, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    // At 1280 by 720 this covers columns 512 to 600 and rows 0 to 56.
    const auto sky = mean(0.40f, 0.0f, 0.47f, 0.08f);
    EXPECT_GT(sky[2], sky[0] + 30) << "blue sky above the street";
    EXPECT_GT(sky[2], 180);
    const auto road = mean(0.44f, 0.92f, 0.52f, 0.99f);
    // Near-equal red and blue mean grey: 90 against 100 passes, 90 against 120 does not.
    EXPECT_LT(std::abs(road[0] - road[2]), 25) << "grey asphalt below";
    EXPECT_LT(road[0], 130);
}

TEST(CityScreenshot, AScreenshotNeedsTheWindow) {
    test::TempFolder data;
    LogCapture log;
    CommandLine options;
    options.dataDir = data.path();
    options.headless = true;
    options.screenshot = data.file("x.png");
    // The refusal shows both in the exit code and in an error naming the option, and this case
    // needs no display.
    EXPECT_EQ(RunGame(options), 2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "--screenshot"));
}

} // namespace
} // namespace vt
