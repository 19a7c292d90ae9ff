#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vt {

// A sound with its true length. Clips named in scene files come from content/sounds/<name>
// (with or without the extension .wav, .ogg or .mp3); others are loaded from a local path or a
// "file://" address. Loading reads the file's length without an audio device; the SDL backend
// decodes the samples when the clip first plays.
class AudioClip {
public:
    static constexpr const char* kAssetKind = "AudioClip";

    AudioClip(std::string name, double lengthSeconds, int frequency = 44100, int channels = 1);

    const std::string& name() const { return name_; }
    float length() const { return static_cast<float>(length_); }
    double lengthSeconds() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    long long samples() const { return static_cast<long long>(length_ * frequency_ + 0.5); }
    // The file it came from ("" for a clip made in code) and its format ("wav", "ogg", "mp3").
    const std::string& path() const { return path_; }
    const std::string& format() const { return format_; }

    // Null, with the reason in `error`, when the file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string& error);
    // A "file://" address (or a plain path).
    static std::shared_ptr<AudioClip> LoadFromUrl(std::string_view url, std::string& error);
    // A silent clip of a given length (tests, generated content).
    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds, int frequency = 44100,
                                             int channels = 1);

    static std::shared_ptr<AudioClip> FindAsset(std::string_view name, std::string& error);
    static void Register(std::shared_ptr<AudioClip> clip);
    static void ClearLibrary();

    // Decoded samples kept by the audio backend that plays the clip.
    std::shared_ptr<void> backendData;

private:
    std::string name_;
    double length_;
    int frequency_;
    int channels_;
    std::string path_;
    std::string format_ = "generated";
};

} // namespace vt
