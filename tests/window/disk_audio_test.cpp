#include "app/command_line.h"
#include "app/game_app.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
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

// Matching a known clip against the recording runs at a quarter of the mixer's rate: speech lies
// below 3.4 kHz, well under the 5.5 kHz this keeps.
constexpr int kDecimation = 4;
constexpr double kMatchRate = static_cast<double>(kFramesPerSecond) / kDecimation;

// The recording as one channel at the matching rate: each output sample averages kDecimation frames.
std::vector<double> MatchingMono(const std::vector<std::int16_t>& samples) {
    std::vector<double> mono(samples.size() / kChannels / kDecimation);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        double sum = 0;
        for (std::size_t k = 0; k < kDecimation * kChannels; ++k)
            sum += samples[i * kDecimation * kChannels + k];
        mono[i] = sum / (kDecimation * kChannels * 32768.0);
    }
    return mono;
}

// A clip of the game's content, mono, at the matching rate (linear interpolation).
std::vector<double> ClipAtMatchingRate(const std::string& name) {
    const std::string path = std::string(VT_TEST_DATA_DIR) + "/../../content/sounds/" + name + ".ogg";
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
    if (frames <= 0 || channels <= 0 || rate <= 0) return {};
    std::vector<double> clip(static_cast<std::size_t>(frames * kMatchRate / rate));
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const double at = static_cast<double>(i) * rate / kMatchRate;
        const auto first = static_cast<std::size_t>(at);
        const auto next = std::min<std::size_t>(first + 1, static_cast<std::size_t>(frames - 1));
        const double share = at - static_cast<double>(first);
        clip[i] = ((1 - share) * decoded[first * static_cast<std::size_t>(channels)] +
                   share * decoded[next * static_cast<std::size_t>(channels)]) /
                  32768.0;
    }
    free(decoded);
    return clip;
}

void Fft(std::vector<std::complex<double>>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * M_PI / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    if (inverse)
        for (auto& x : a)
            x /= static_cast<double>(n);
}

// Keeps only the speech band, 400 Hz to 3.4 kHz: below it lies most of the engine's rumble, which
// does not mask a voice the way sound in the voice's own band does.
std::vector<double> SpeechBand(const std::vector<double>& signal) {
    std::size_t n = 1;
    while (n < signal.size())
        n <<= 1;
    std::vector<std::complex<double>> spectrum(n);
    std::copy(signal.begin(), signal.end(), spectrum.begin());
    Fft(spectrum, false);
    for (std::size_t i = 0; i < n; ++i) {
        const double hz = static_cast<double>(std::min(i, n - i)) * kMatchRate / static_cast<double>(n);
        if (hz < 400 || hz > 3400) spectrum[i] = 0;
    }
    Fft(spectrum, true);
    std::vector<double> band(signal.size());
    for (std::size_t i = 0; i < band.size(); ++i)
        band[i] = spectrum[i].real();
    return band;
}

// Root-mean-square level of a matching-rate signal from `from` to `to` seconds.
double BandLevel(const std::vector<double>& signal, double from, double to) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * kMatchRate);
    const auto last = std::min(signal.size(), static_cast<std::size_t>(to * kMatchRate));
    if (first >= last) return -1;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i)
        sum += signal[i] * signal[i];
    return std::sqrt(sum / static_cast<double>(last - first));
}

// Where a clip is heard in the recording and how much of the sound there it makes up: the
// normalised correlation of the clip with the recording at its best offset (1 when the recording
// holds nothing else there, the square root of the clip's share of the energy when it is mixed).
struct Match {
    double seconds = 0;
    double length = 0;
    double correlation = 0;
};

Match FindClip(const std::vector<double>& recording, const std::vector<double>& clip) {
    Match best;
    if (clip.empty() || recording.size() < clip.size()) return best;
    std::size_t n = 1;
    while (n < recording.size() + clip.size())
        n <<= 1;
    std::vector<std::complex<double>> r(n), c(n);
    std::copy(recording.begin(), recording.end(), r.begin());
    std::copy(clip.begin(), clip.end(), c.begin());
    Fft(r, false);
    Fft(c, false);
    for (std::size_t i = 0; i < n; ++i)
        r[i] *= std::conj(c[i]);
    Fft(r, true);
    double clipEnergy = 0;
    for (double x : clip)
        clipEnergy += x * x;
    std::vector<double> energy(recording.size() + 1, 0); // running sums of the recording's energy
    for (std::size_t i = 0; i < recording.size(); ++i)
        energy[i + 1] = energy[i] + recording[i] * recording[i];
    for (std::size_t lag = 0; lag + clip.size() <= recording.size(); ++lag) {
        const double window = energy[lag + clip.size()] - energy[lag];
        if (window <= 1e-9) continue;
        const double correlation = r[lag].real() / std::sqrt(clipEnergy * window);
        if (correlation > best.correlation)
            best = {static_cast<double>(lag) / kMatchRate, static_cast<double>(clip.size()) / kMatchRate,
                    correlation};
    }
    return best;
}

// The first level of `mode` driven by the autopilot in the window, recorded; `taps` as --tap.
std::vector<std::int16_t> RecordDrive(const test::TempFolder& data, double seconds,
                                      const std::vector<std::string>& taps, const char* mode = "1") {
    const std::string file = data.file("out.raw");
    DiskAudio recording(file);
    std::vector<std::string> args{"--data-dir", data.path(), "--mode", mode, "--level", "1", "--autoplay",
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

TEST(DiskAudio, ADriveIsHeardThroughTheMixerWithTheAnnouncementOverTheEngineAndThePauseIsSilent) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    {
        test::TempFolder data;
        LogCapture log;
        // The engine starts at once and the route-start announcement, one of three clips of about
        // 3 s, comes 1.5 s of game time later. A slow machine stretches the recording against the
        // game, so the announcement is found in the recording by its own waveform, not by the
        // clock, and the drive goes on long enough for the mixer to play the whole clip.
        // On the motorway: no passer-by at the kerb calls out while the announcement plays.
        const auto samples = RecordDrive(data, 10, {}, "2");
        const double seconds = Seconds(samples);
        ASSERT_GT(seconds, 4) << "the disk driver recorded the run";
        EXPECT_GT(Level(samples, seconds - 3, seconds), 0.005) << "the drive is heard";

        const std::vector<double> voiceBand = SpeechBand(MatchingMono(samples));
        Match heard;
        for (const char* clip : {"route_start_1", "route_start_2", "route_start_3"}) {
            const Match match = FindClip(voiceBand, SpeechBand(ClipAtMatchingRate(clip)));
            ASSERT_GT(match.length, 1) << clip << " decoded";
            if (match.correlation > heard.correlation) heard = match;
        }
        // Other sounds of the street (a passer-by's call, the indicator) share the band, so the
        // match is not perfect; no chance sound follows a whole spoken line to 0.6.
        EXPECT_GT(heard.correlation, 0.6) << "the announcement is heard clearly at " << heard.seconds << " s";
        ASSERT_GT(heard.seconds, 1) << "the engine runs before the announcement";
        EXPECT_LE(heard.seconds + heard.length, seconds) << "the whole announcement was recorded";
        const double engine = BandLevel(voiceBand, heard.seconds - 1, heard.seconds - 0.1);
        const double announcement =
            BandLevel(voiceBand, heard.seconds, heard.seconds + std::min(heard.length, 2.0));
        EXPECT_GT(Level(samples, heard.seconds - 1, heard.seconds - 0.1), 0.005)
            << "the engine is heard before the announcement";
        EXPECT_GT(announcement, 2 * engine) << "the announcement comes over the engine";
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
