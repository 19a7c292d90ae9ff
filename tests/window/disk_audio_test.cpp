#include "app/command_line.h"
#include "app/game_app.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace vt {
namespace {

// The mixer's output format: 44.1 kHz, 16-bit, stereo.
constexpr int kFramesPerSecond = 44100;
constexpr int kChannels = 2;

// SDL's disk audio driver records the mixed output into a file while it lives.
class DiskAudio {
public:
    explicit DiskAudio(const std::string& file) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

std::vector<std::int16_t> ReadSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    return samples;
}

// Root-mean-square level of the recording from `from` to `to` seconds, 0 to 1.
double Level(const std::vector<std::int16_t>& samples, double from, double to) {
    const auto first = static_cast<std::size_t>(from * kFramesPerSecond) * kChannels;
    const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kFramesPerSecond) * kChannels);
    if (first >= last) return -1;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(last - first)) / 32768.0;
}

double Seconds(const std::vector<std::int16_t>& samples) {
    return static_cast<double>(samples.size()) / (kFramesPerSecond * kChannels);
}

// The city's first level driven by the autopilot in the window, recorded; `taps` as --tap.
std::vector<std::int16_t> RecordDrive(const test::TempFolder& data, double seconds,
                                      const std::vector<std::string>& taps) {
    const std::string file = data.file("out.raw");
    DiskAudio recording(file);
    std::vector<std::string> args{"--data-dir", data.path(), "--mode", "1", "--level", "1", "--autoplay",
                                  "--seconds", std::to_string(seconds),
                                  // Frames advance the game by 1/fps however slowly the machine
                                  // draws them, so the taps land at the same moments of the drive.
                                  "--steady-clock"};
    for (const std::string& tap : taps) {
        args.push_back("--tap");
        args.push_back(tap);
    }
    ParseResult parsed = ParseCommandLine(args);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    RunGame(parsed.options);
    return ReadSamples(file);
}

TEST(DiskAudio, ADriveIsHeardThroughTheMixerAndThePauseIsSilent) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    {
        test::TempFolder data;
        LogCapture log;
        // The engine runs from the start, the route's first announcement comes over it.
        const auto samples = RecordDrive(data, 6, {});
        const double seconds = Seconds(samples);
        ASSERT_GT(seconds, 4) << "the disk driver recorded the run";
        EXPECT_GT(Level(samples, seconds - 3, seconds), 0.005) << "the drive is heard";
    }
    {
        test::TempFolder data;
        LogCapture log;
        // Taps come half a second apart; the pause button shows once the engine has started, and
        // the taps after the pause find it hidden.
        const std::string pause = "Canvas/GamePlayPanel/UIGrp/PauseBtn";
        const auto samples = RecordDrive(data, 6, std::vector<std::string>(6, pause));
        const double seconds = Seconds(samples);
        ASSERT_GT(seconds, 4);
        EXPECT_GT(Level(samples, 0, seconds - 2), 0.005) << "heard before the pause";
        EXPECT_LT(Level(samples, seconds - 1.5, seconds), 1e-4) << "paused, with the sound off";
    }
}

} // namespace
} // namespace vt
