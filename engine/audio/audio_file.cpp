/*
 * Finds a sound's format, rate, channels and true length from its bytes, without an audio device.
 * ProbeAudioFile reads the whole file and passes it to ProbeAudioBytes, which picks a prober by
 * the leading bytes, not the file extension. Wav and ogg data go through SDL and stb_vorbis, while
 * mp3 length is summed from the frame headers without decoding. Each prober fills the info only
 * once it has succeeded, and otherwise sets the error.
 */
#include "engine/audio/audio_file.h"

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <array>
#include <fstream>
#include <iterator>

namespace vt {
namespace {

// Compares at an offset and gives false when the text ends too early, so callers need no length
// check of their own.
bool StartsWith(const std::string& s, const char* prefix, std::size_t at = 0) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (at + i >= s.size() || s[at + i] != prefix[i]) return false;
    return true;
}

bool ProbeWav(const std::string& bytes, AudioFileInfo& info, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close rw, on failure too, so it is not closed here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = std::string("not a wav file it can decode (") + SDL_GetError() + ")";
        return false;
    }
    // A frame is one sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes are
    // 44100 frames, one second at 44100 Hz.
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    SDL_FreeWAV(buffer);
    if (bytesPerFrame <= 0 || spec.freq <= 0) {
        error = "a wav file without a usable format";
        return false;
    }
    info.format = "wav";
    info.frequency = spec.freq;
    info.channels = spec.channels;
    info.frames = length / static_cast<Uint32>(bytesPerFrame);
    info.seconds = static_cast<double>(info.frames) / spec.freq;
    return true;
}

bool ProbeOgg(const std::string& bytes, AudioFileInfo& info, std::string& error) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &code, nullptr);
    if (!v) {
        error = "not an ogg Vorbis file it can decode (error " + std::to_string(code) + ")";
        return false;
    }
    stb_vorbis_info vi = stb_vorbis_get_info(v);
    unsigned frames = stb_vorbis_stream_length_in_samples(v);
    float* channels[8];
    float** out = channels;
    // Decoding one frame shows that sound really follows the headers. The decoder owns the samples
    // that out points to, so after closing only the count is used.
    int decoded = stb_vorbis_get_frame_float(v, nullptr, &out);
    stb_vorbis_close(v);
    if (vi.sample_rate == 0 || vi.channels <= 0 || frames == 0 || decoded <= 0) {
        error = "an ogg file without decodable sound";
        return false;
    }
    info.format = "ogg";
    info.frequency = static_cast<int>(vi.sample_rate);
    info.channels = vi.channels;
    info.frames = frames;
    info.seconds = static_cast<double>(frames) / vi.sample_rate;
    return true;
}

// MPEG audio frame header (layers I to III of MPEG 1, 2 and 2.5).
struct MpegFrame {
    // Length of the whole frame including its header, so the next frame starts this many bytes on.
    int bytes = 0;
    int samples = 0;
    int frequency = 0;
    int channels = 0;
    int sideInfo = 0; // bytes of side information after the header (layer III)
};

// Reads four bytes, which the caller must have checked are there. The frame's fields are
// meaningful only when the result is true.
bool ParseMpegHeader(const unsigned char* h, MpegFrame& f) {
    // A header begins with eleven set bits: the whole first byte and the top three of the second.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
    const int version = (h[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = (h[2] >> 4) & 15;
    const int rateIndex = (h[2] >> 2) & 3;
    const int padding = (h[2] >> 1) & 1;
    const int mode = (h[3] >> 6) & 3;
    // Rejects reserved values, and bitrate index 0, which leaves the frame length out of the
    // header. It also keeps the table lookups below in range, as they have no column for bitrate
    // index 15 or rate index 3.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int rates[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    static const int v1[3][15] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
                                  {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                  {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}};
    static const int v2[3][15] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                  {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                  {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}};
    const bool mpeg1 = version == 3;
    const int layerRow = layer - 1; // 0: III, 1: II, 2: I
    const int bitrate = (mpeg1 ? v1 : v2)[layerRow][bitrateIndex] * 1000;
    f.frequency = rates[version == 0 ? 0 : version == 2 ? 1 : 2][rateIndex];
    f.channels = mode == 3 ? 1 : 2;
    if (layer == 3) { // layer I
        f.samples = 384;
        f.bytes = (12 * bitrate / f.frequency + padding) * 4;
    } else if (layer == 2 || mpeg1) {
        f.samples = 1152;
        // The header FF FB 90 00 is MPEG 1 layer III at 128000 bits per second and 44100 Hz: 144 *
        // 128000 / 44100 rounds down to 417 bytes, and a set padding bit would make it 418.
        f.bytes = 144 * bitrate / f.frequency + padding;
    } else {
        f.samples = 576;
        // Layer III of MPEG 2 and 2.5 holds half the samples per frame, hence 72 in place of 144.
        f.bytes = 72 * bitrate / f.frequency + padding;
    }
    f.sideInfo = layer == 1 ? (mpeg1 ? (f.channels == 1 ? 17 : 32) : (f.channels == 1 ? 9 : 17)) : 0;
    return f.bytes > 4;
}

bool ProbeMp3(const std::string& bytes, AudioFileInfo& info, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    if (size >= 10 && StartsWith(bytes, "ID3")) {
        // The tag size is stored in four bytes of seven bits each: 00 00 02 01 is 2 * 128 + 1 =
        // 257, so the search starts at 267, or ten bytes later when the flag announces a footer.
        // Skipping the tag avoids false headers inside embedded data such as pictures.
        std::size_t tag = (static_cast<std::size_t>(data[6] & 0x7F) << 21) | ((data[7] & 0x7F) << 14) |
                          ((data[8] & 0x7F) << 7) | (data[9] & 0x7F);
        pos = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    }
    // Find the first frame that another valid frame follows (or that ends the file).
    MpegFrame first;
    for (; pos + 4 <= size; ++pos) {
        if (!ParseMpegHeader(data + pos, first)) continue;
        std::size_t next = pos + static_cast<std::size_t>(first.bytes);
        MpegFrame second;
        if (next == size ||
            (next + 4 <= size && ParseMpegHeader(data + next, second) && second.frequency == first.frequency))
            break;
    }
    // The search ran out without a match. Files under four bytes and tags that claim to reach past
    // the end also come here.
    if (pos + 4 > size) {
        error = "not an mp3 file it can decode (no audio frames)";
        return false;
    }
    std::int64_t frames = 0;
    bool firstFrame = true;
    while (pos + 4 <= size) {
        MpegFrame f;
        // Stops at the first bytes that are not a matching frame, so a trailing tag adds no
        // length. Each frame is measured by its own header, so a bitrate that varies still gives
        // the right total.
        if (!ParseMpegHeader(data + pos, f) || f.frequency != first.frequency) break;
        if (pos + static_cast<std::size_t>(f.bytes) > size) break; // a cut-off last frame
        // An encoder's information frame ("Xing" / "Info") holds no sound.
        std::size_t tagAt = pos + 4 + static_cast<std::size_t>(f.sideInfo);
        bool infoFrame = firstFrame && tagAt + 4 <= size &&
                         (StartsWith(bytes, "Xing", tagAt) || StartsWith(bytes, "Info", tagAt));
        // Counting the information frame would make an MPEG 1 layer III clip at 44100 Hz about 26
        // ms too long (1152 / 44100).
        if (!infoFrame) frames += f.samples;
        firstFrame = false;
        pos += static_cast<std::size_t>(f.bytes);
    }
    if (frames == 0) {
        error = "an mp3 file without audio frames";
        return false;
    }
    info.format = "mp3";
    info.frequency = first.frequency;
    info.channels = first.channels;
    info.frames = frames;
    info.seconds = static_cast<double>(frames) / first.frequency;
    return true;
}

} // namespace

bool ProbeAudioBytes(const std::string& bytes, const std::string& name, AudioFileInfo& info,
                     std::string& error) {
    bool ok = false;
    // RIFF also wraps other kinds of data, so the type at byte 8 must match as well. Mp3 data has
    // no single fixed signature, which makes its prober the fallback for anything unrecognised.
    if (bytes.size() >= 12 && StartsWith(bytes, "RIFF") && StartsWith(bytes, "WAVE", 8))
        ok = ProbeWav(bytes, info, error);
    else if (StartsWith(bytes, "OggS"))
        ok = ProbeOgg(bytes, info, error);
    else
        ok = ProbeMp3(bytes, info, error);
    // The name is added here once for all probers. Empty input gets its own message in place of
    // the mp3 one.
    if (!ok) error = name + ": " + (bytes.empty() ? std::string("the file is empty") : error);
    return ok;
}

bool ProbeAudioFile(const std::string& path, AudioFileInfo& info, std::string& error) {
    // Binary mode matters on Windows, where text mode would alter line-ending bytes and corrupt
    // the data.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (missing or not accessible)";
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ProbeAudioBytes(bytes, path, info, error);
}

} // namespace vt
