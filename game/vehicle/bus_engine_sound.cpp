/*
 * Each frame turns the engine speed into a share of the rev range and applies it to the cabin and
 * outside loops alike. Update reads the vehicle once for whether the engine is heard, and drive
 * then stops a source or sets its pitch and volume and keeps it playing. Without a vehicle both
 * loops are stopped.
 */
#include "game/vehicle/bus_engine_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>

namespace vantorra {

namespace {
// Loudness at idle, as a share of the loudness at the top of the rev range.
constexpr float kIdleLoudness = 0.55f;
} // namespace

void BusEngineSound::Fields(vt::FieldVisitor& f) {
    f("interior", interior);
    f("exterior", exterior);
    f("idleRpm", idleRpm);
    f("maxRpm", maxRpm);
    f("idlePitch", idlePitch);
    f("topPitch", topPitch);
    f("interiorVolume", interiorVolume);
    f("exteriorVolume", exteriorVolume);
}

float BusEngineSound::revShare() const {
    auto* vehicle = gameObject().GetComponent<vt::VehicleController>();
    // An empty or reversed rev range counts as idle, which also keeps the division below from
    // having a zero divisor.
    if (!vehicle || maxRpm <= idleRpm) return 0;
    // With the default range, 1650 rpm gives (1650 - 700) / 1900 = 0.5, and so a pitch of 0.8 +
    // 1.1 * 0.5 = 1.35. Speeds outside the range are held at its ends.
    return std::clamp((vehicle->engineRPM() - idleRpm) / (maxRpm - idleRpm), 0.0f, 1.0f);
}

float BusEngineSound::PitchFor(float share, float low, float high) {
    return low + (high - low) * std::clamp(share, 0.0f, 1.0f);
}

void BusEngineSound::drive(vt::AudioSource* source, float volume, float share, bool running) const {
    if (!source) return;
    if (!running) {
        if (source->isPlaying()) source->Stop();
        return;
    }
    source->pitch = PitchFor(share, idlePitch, topPitch);
    // At idle the cabin loop plays at 0.3 * 0.55 = 0.165, at the top of the range at the full 0.3.
    source->volume = volume * (kIdleLoudness + (1 - kIdleLoudness) * share);
    // Play is called only on a silent source, so that a running loop isn't started again every
    // frame.
    if (!source->isPlaying() && source->isActiveAndEnabled()) source->Play();
}

void BusEngineSound::Update() {
    auto* vehicle = gameObject().GetComponent<vt::VehicleController>();
    // The pause and the stop scenes turn the bus's sounds off.
    const bool running = vehicle && vehicle->engineRunning() && vehicle->busSounds();
    const float share = revShare();
    drive(interior.get(), interiorVolume, share, running);
    drive(exterior.get(), exteriorVolume, share, running);
}

VT_REGISTER_COMPONENT(BusEngineSound)

} // namespace vantorra
