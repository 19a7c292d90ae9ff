#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vt {

class AudioClip;

// Where sound goes. The engine keeps every source's time itself (game time, the listener's
// pause); a backend only starts, adjusts and stops voices as told.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Opens the output; false (with the reason logged) when it cannot, and the engine falls back
    // to the null device.
    virtual bool open() { return true; }
    virtual void close() {}
    // Starts a clip at a position (seconds); returns a voice id above 0, or 0 when it cannot play.
    virtual int startVoice(AudioClip& clip, double position, bool loop, float gain) = 0;
    virtual void setGain(int voice, float gain) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    virtual void stopVoice(int voice) = 0;
};

// No output at all, for headless runs: it records what would be playing.
class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        int id;
        std::string clip;
        double startPosition;
        bool loop;
        float gain;
        bool paused;
    };
    const char* name() const override { return "null"; }
    int startVoice(AudioClip& clip, double position, bool loop, float gain) override;
    void setGain(int voice, float gain) override;
    void setPaused(int voice, bool paused) override;
    void stopVoice(int voice) override;

    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* find(int voice) const;
    int started() const { return started_; }

private:
    std::vector<Voice> voices_;
    int nextId_ = 1;
    int started_ = 0;
};

// Real output through SDL2_mixer (the window). Clips are decoded on first play.
class SdlMixerBackend : public AudioBackend {
public:
    ~SdlMixerBackend() override;
    const char* name() const override { return "SDL2_mixer"; }
    bool open() override;
    void close() override;
    int startVoice(AudioClip& clip, double position, bool loop, float gain) override;
    void setGain(int voice, float gain) override;
    void setPaused(int voice, bool paused) override;
    void stopVoice(int voice) override;

private:
    bool open_ = false;
    bool initialisedSdl_ = false;
    std::vector<int> generation_; // per channel, so a stale voice id never stops a reused channel
};

} // namespace vt
