#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_probe_prefetch.h"
#include "engine/core/engine.h"

#include <memory>

namespace vt {

// In the render phase: advances every audio source and keeps the backend's voices in step.
// Headless engines use the null device; the window switches to SDL2_mixer with UseBackend.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    void render() override;

    static AudioSystem* Current();
    AudioBackend& backend() { return *backend_; }
    // The sound files' probes, made ahead while the scene loads.
    AudioProbePrefetch& probes() { return *probes_; }
    // Switches the output; if the new backend cannot open, the null device stays. Returns
    // whether the new backend is in use.
    bool UseBackend(std::unique_ptr<AudioBackend> backend);
    // The null device, when it is the one in use (tests inspect its voices).
    NullAudioBackend* nullBackend();

private:
    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<AudioProbePrefetch> probes_;
    AudioSystem* previous_ = nullptr;
};

} // namespace vt
