#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/gl/gl_texture.h"
#include "game/autoplay/autoplay_run.h"
#include "tests/support/game_fixture.h"
#include "tests/window/game_window_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vt {
namespace {

// Where the first bus's red paint shows in the middle band of the picture (the heads-up display's
// red brake pedal sits further right): its share of the band and its centre in fractions of the
// picture, from the top-left corner.
struct PaintSpot {
    float share = 0;
    float x = 0, y = 0;
};

PaintSpot FindBusPaint(const test::Picture& p) {
    long n = 0, sx = 0, sy = 0, all = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = p.width / 4; x < p.width * 3 / 4; ++x, ++all) {
            const auto c = p.at(x, y);
            if (c.r > 60 && c.r * 10 > 18 * c.g && c.r * 10 > 18 * c.b) {
                ++n;
                sx += x;
                sy += y;
            }
        }
    if (n == 0) return {};
    return {static_cast<float>(n) / static_cast<float>(all), static_cast<float>(sx) / n / p.width,
            static_cast<float>(sy) / n / p.height};
}

// The share of pixels that differ clearly between two pictures of the same size.
float Changed(const test::Picture& a, const test::Picture& b) {
    long changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    return static_cast<float>(changed) / static_cast<float>(a.width * a.height);
}

void ExpectBusInTheLowerMiddle(const test::Picture& picture, const std::string& when) {
    const PaintSpot bus = FindBusPaint(picture);
    EXPECT_GT(bus.share, 0.02f) << when << ": the bus is in view";
    EXPECT_NEAR(bus.x, 0.5f, 0.1f) << when;
    EXPECT_GT(bus.y, 0.5f) << when << ": below the middle";
    EXPECT_LT(bus.y, 0.85f) << when;
}

// City level 1 driven by the autopilot in the window, seen through the chase camera.
class ChaseView : public test::GameWindowTest {
protected:
    ChaseView() : GameWindowTest(640, 360) {}
};

TEST_F(ChaseView, TheBusStaysInTheLowerMiddleWhileTheCityGoesBy) {
    std::string error;
    ASSERT_TRUE(PrepareLevelLaunch(1, 1, error)) << error;
    ASSERT_TRUE(engine().scenes().loadNow(3));
    std::ostringstream timeline;
    vantorra::AutoplayDrive drive({1, 1, 30, 60}, timeline);
    std::vector<test::Picture> pictures;
    // Before the first stop, which the autopilot reaches after about 20 s.
    for (int second = 1; second <= 15 && !HasFatalFailure(); ++second) {
        for (int frame = 0; frame < 30; ++frame) {
            step();
            ASSERT_TRUE(drive.afterFrame()) << timeline.str();
        }
        if (second % 4 == 3) pictures.push_back(screenshot());
    }
    ASSERT_EQ(pictures.size(), 4u);
    ASSERT_NE(timeline.str().find("driving to Stop1"), std::string::npos) << timeline.str();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        ExpectBusInTheLowerMiddle(pictures[i], "at " + std::to_string(3 + 4 * i) + " s");
        if (i > 0) {
            EXPECT_GT(Changed(pictures[i - 1], pictures[i]), 0.05f) << "the street goes by, " << i;
        }
    }
}

// The command line's way to the same view: `vantorra --autoplay --mode 1 --level 1 --screenshot FILE
// --seconds 5` in the window writes the frame 5 s into the drive.
TEST(ChaseViewCommand, TheAutopilotInTheWindowWritesTheFrameAtTheGivenSeconds) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    vantorra::test::ResetGameRecords();
    test::TempFolder data;
    LogCapture log;
    const std::string file = data.file("drive.png");
    ParseResult parsed =
        ParseCommandLine({"--data-dir", data.path(), "--autoplay", "--mode", "1", "--level", "1",
                          "--screenshot", file, "--seconds", "5", "--width", "640", "--height", "360"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    testing::internal::CaptureStdout();
    const int code = RunGame(parsed.options);
    const std::string out = testing::internal::GetCapturedStdout();
    vantorra::test::ResetGameRecords();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("autoplay: mode=1 level=1 result=unfinished"), std::string::npos) << out;
    test::Picture picture;
    std::string error;
    ASSERT_TRUE(gl::ReadPng(file, picture.width, picture.height, picture.rgba, error)) << error;
    EXPECT_EQ(picture.width, 640);
    ExpectBusInTheLowerMiddle(picture, "at 5 s");
}

} // namespace
} // namespace vt
