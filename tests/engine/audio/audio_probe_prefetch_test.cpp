#include "tests/support/engine_fixture.h"

#include "engine/audio/audio_file.h"
#include "engine/audio/audio_probe_prefetch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vt::test {
namespace {

// A 16-bit mono PCM wav file of `frames` samples at `rate`.
std::string WavBytes(int frames, int rate) {
    auto put = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string d = "RIFF";
    put(d, static_cast<std::uint32_t>(36 + frames * 2), 4);
    d += "WAVEfmt ";
    put(d, 16, 4);
    put(d, 1, 2);
    put(d, 1, 2);
    put(d, static_cast<std::uint32_t>(rate), 4);
    put(d, static_cast<std::uint32_t>(rate * 2), 4);
    put(d, 2, 2);
    put(d, 16, 2);
    d += "data";
    put(d, static_cast<std::uint32_t>(frames * 2), 4);
    d.append(static_cast<std::size_t>(frames) * 2, '\0');
    return d;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Whatever happened to a file after the worker read it, a probe answers as ProbeAudioFile does
// for the file as it is now.
TEST(AudioProbePrefetch, AnswersAsAProbeOfTheFileAsItIsNow) {
    TempFolder folder;
    const std::string same = folder.file("same.wav"), rewritten = folder.file("rewritten.wav"),
                      removed = folder.file("removed.wav"), broken = folder.file("broken.ogg"),
                      added = folder.file("added.wav");
    WriteFile(same, WavBytes(12000, 8000));
    WriteFile(rewritten, WavBytes(4000, 8000));
    WriteFile(removed, WavBytes(4000, 8000));
    WriteFile(broken, "not vorbis at all");
    AudioProbePrefetch prefetch(folder.path());
    AudioFileInfo first;
    std::string error;
    ASSERT_TRUE(prefetch.probe(removed, first, error)) << error; // the worker may have read all by now
    WriteFile(rewritten, WavBytes(16000, 8000));
    std::filesystem::remove(removed);
    WriteFile(added, WavBytes(8000, 8000));

    for (const std::string& path : {same, rewritten, removed, broken, added, folder.file("never.wav")}) {
        SCOPED_TRACE(path);
        AudioFileInfo expected, got;
        std::string expectedError, gotError;
        const bool expectedOk = ProbeAudioFile(path, expected, expectedError);
        EXPECT_EQ(prefetch.probe(path, got, gotError), expectedOk);
        EXPECT_EQ(gotError, expectedError);
        EXPECT_EQ(got.format, expected.format);
        EXPECT_EQ(got.frames, expected.frames);
        EXPECT_DOUBLE_EQ(got.seconds, expected.seconds);
    }
    AudioFileInfo info;
    ASSERT_TRUE(prefetch.probe(rewritten, info, error));
    EXPECT_DOUBLE_EQ(info.seconds, 2.0);
}

// The workers share the folder out between them: every file gets its own answer, whichever worker
// or caller probed it, in whatever order the clips are asked for.
TEST(AudioProbePrefetch, EveryFileOfAFolderGetsItsOwnAnswer) {
    TempFolder folder;
    constexpr int kFiles = 40;
    auto path = [&](int i) { return folder.file("clip_" + std::to_string(i) + ".wav"); };
    for (int i = 0; i < kFiles; ++i)
        WriteFile(path(i), WavBytes(800 * (i + 1), 8000));
    AudioProbePrefetch prefetch(folder.path());
    for (int i = kFiles - 1; i >= 0; --i) {
        AudioFileInfo info;
        std::string error;
        ASSERT_TRUE(prefetch.probe(path(i), info, error)) << error;
        EXPECT_EQ(info.frames, 800 * (i + 1)) << path(i);
    }
}

} // namespace
} // namespace vt::test
