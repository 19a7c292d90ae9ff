#pragma once

#include <cstdint>
#include <string>

namespace vt {

// What a sound file holds, read without an audio device.
struct AudioFileInfo {
    std::string format; // "wav", "ogg", "mp3"
    double seconds = 0;
    int frequency = 0;
    int channels = 0;
    std::int64_t frames = 0;
};

// Reads a wav, ogg (Vorbis) or mp3 file far enough to know its true length. False with a reason
// ("cannot be read", "not a sound file it can decode", ...) when it cannot.
bool ProbeAudioFile(const std::string& path, AudioFileInfo& info, std::string& error);

// The same for a file's bytes already in memory; `nameForErrors` appears in the reason.
bool ProbeAudioBytes(const std::string& bytes, const std::string& nameForErrors, AudioFileInfo& info,
                     std::string& error);

} // namespace vt
