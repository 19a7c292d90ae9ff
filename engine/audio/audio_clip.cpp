/*
 * Creates clips from files, local addresses or a given length, and keeps a library that shares
 * named ones. LoadFromUrl and FindAsset both end in Load, which takes length and format from a
 * probe of the file. Only FindAsset and Register add to the library.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_file.h"
#include "engine/audio/audio_system.h"
#include "engine/content/resources.h"

#include <filesystem>
#include <map>

namespace vt {
namespace {
// Built on first use, so it does not depend on static initialisation order. The transparent
// comparison lets a string_view be looked up without making a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> library;
    return library;
}
} // namespace

AudioClip::AudioClip(std::string name, double lengthSeconds, int frequency, int channels)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0), frequency_(frequency),
      channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double lengthSeconds, int frequency,
                                             int channels) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, frequency, channels);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string& error) {
    AudioFileInfo info;
    AudioSystem* audio = AudioSystem::Current();
    // Without a current audio system the file is probed directly, so loading still works.
    if (!(audio ? audio->probes().probe(path, info, error) : ProbeAudioFile(path, info, error)))
        return nullptr;
    auto clip = std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), info.seconds,
                                            info.frequency, info.channels);
    clip->path_ = path;
    clip->format_ = info.format;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromUrl(std::string_view url, std::string& error) {
    constexpr std::string_view scheme = "file://";
    if (url.substr(0, scheme.size()) == scheme)
        url.remove_prefix(scheme.size());
    else if (url.find("://") != std::string_view::npos) {
        error = std::string(url) + ": only local file addresses can be loaded";
        return nullptr;
    }
    return Load(std::string(url), error);
}

std::shared_ptr<AudioClip> AudioClip::FindAsset(std::string_view name, std::string& error) {
    auto& lib = Library();
    // The library comes first, so a registered clip takes precedence over a content file of the
    // same name.
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    const std::string base = Resources::PathOf("sounds/" + std::string(name));
    std::string file;
    // The empty extension is tried first, for names that already carry one.
    for (const char* ext : {"", ".wav", ".ogg", ".mp3"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(base + ext, ec)) {
            file = base + ext;
            break;
        }
    }
    if (file.empty()) {
        error = "no sound named '" + std::string(name) + "' (" + base + "[.wav|.ogg|.mp3])";
        return nullptr;
    }
    auto clip = Load(file, error);
    if (!clip) return nullptr;
    // Load names the clip after the bare file name; this restores the name asked for, so it
    // matches the library key. Failures are not stored, and a later call searches again.
    clip->name_ = std::string(name);
    lib.emplace(std::string(name), clip);
    return clip;
}

void AudioClip::Register(std::shared_ptr<AudioClip> clip) {
    // Replaces an earlier clip of that name; whoever still holds the old one keeps it alive.
    if (clip) Library()[clip->name()] = std::move(clip);
}

void AudioClip::ClearLibrary() {
    Library().clear();
}

} // namespace vt
