/*
 * Plays voices through SDL_mixer on a fixed set of channels. startVoice loads the clip's samples
 * on first use, takes a free channel and returns an id made of the channel and its generation. The
 * other calls check that generation first, so an id whose channel has since been stopped or reused
 * is ignored. Nothing plays until open() succeeds, and close() gives back only what open()
 * started.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

constexpr int kChannels = 64;

// Voice ids carry the channel and a generation: id = generation * kChannels + channel + 1.
int MakeId(int channel, int generation) {
    // Channel 3 in generation 2 gives 2 * 64 + 3 + 1 = 132; going back, 131 % 64 = 3 and 131 / 64
    // = 2. The 1 keeps ids above 0, which stands for failure.
    return generation * kChannels + channel + 1;
}
int ChannelOf(int id) {
    return (id - 1) % kChannels;
}
int GenerationOf(int id) {
    return (id - 1) / kChannels;
}

Mix_Chunk* ChunkFor(AudioClip& clip) {
    // The samples are decoded once and shared by every voice of the clip.
    if (clip.backendData) return static_cast<Mix_Chunk*>(clip.backendData.get());
    if (clip.path().empty()) return nullptr; // a clip made in code has no samples
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk) {
        Log::Error(clip.path() + ": cannot be decoded for playback (" + Mix_GetError() + ")");
        return nullptr;
    }
    // The clip owns the chunk from here; the deleter is needed because a shared_ptr<void> cannot
    // know how to free it.
    clip.backendData =
        std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return chunk;
}

int MixVolume(float gain) {
    // SDL_mixer takes whole steps from 0 to 128: a gain of 0.5 becomes 64, and anything above 1
    // stays at 128.
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

} // namespace

SdlMixerBackend::~SdlMixerBackend() {
    close();
}

bool SdlMixerBackend::open() {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("audio: cannot start SDL audio (") + SDL_GetError() + ")");
            return false;
        }
        // Remembered so that close() shuts SDL audio down only if it was started here and not by
        // other code.
        initialisedSdl_ = true;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("audio: cannot open the output (") + Mix_GetError() + ")");
        if (initialisedSdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialisedSdl_ = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    generation_.assign(kChannels, 0);
    open_ = true;
    return true;
}

void SdlMixerBackend::close() {
    if (!open_) return;
    // Channel -1 means all of them; they are silenced before the device closes.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    if (initialisedSdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    initialisedSdl_ = false;
}

int SdlMixerBackend::startVoice(AudioClip& clip, double position, bool loop, float gain) {
    if (!open_) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Starting part-way through a clip is rare (a backend switch); such voices start at the top.
    (void)position;
    // The first -1 asks for any free channel. The loop count is -1 for endless and 0 for playing
    // once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // With every channel busy the result is -1, and the caller gets 0 for no voice.
    if (channel < 0 || channel >= kChannels) return 0;
    Mix_Volume(channel, MixVolume(gain));
    // Raising the generation outdates ids from the channel's earlier voices, so a late stop for a
    // finished sound cannot cut off this one.
    return MakeId(channel, ++generation_[static_cast<std::size_t>(channel)]);
}

namespace {
bool Live(const std::vector<int>& generations, int id) {
    int channel = ChannelOf(id);
    // Testing the id first matters: 0 would give channel -1 and index outside the vector.
    return id > 0 && channel < static_cast<int>(generations.size()) &&
           generations[static_cast<std::size_t>(channel)] == GenerationOf(id);
}
} // namespace

void SdlMixerBackend::setGain(int voice, float gain) {
    if (open_ && Live(generation_, voice)) Mix_Volume(ChannelOf(voice), MixVolume(gain));
}

void SdlMixerBackend::setPaused(int voice, bool paused) {
    if (!open_ || !Live(generation_, voice)) return;
    if (paused)
        Mix_Pause(ChannelOf(voice));
    else
        Mix_Resume(ChannelOf(voice));
}

void SdlMixerBackend::stopVoice(int voice) {
    if (!open_ || !Live(generation_, voice)) return;
    Mix_HaltChannel(ChannelOf(voice));
    // The stopped id goes stale at once, without waiting for the channel to be reused.
    ++generation_[static_cast<std::size_t>(ChannelOf(voice))];
}

} // namespace vt
