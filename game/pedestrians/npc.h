#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/render/material.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace vt {
class Animator;
class AudioSource;
class BoxCollider;
class MeshRenderer;
class Rigidbody;
class VehicleController;
} // namespace vt

namespace vantorra {

class AIMover;

// A pooled pedestrian. While the bus is within `alertRange` of it, it stops, turns to face the
// bus, shows an exclamation mark and calls out; it stands idle while the bus is nearly stopped.
// Hit by the bus it falls with a sound and a push and vanishes in an effect; it stays down until
// its pool entry is placed again, which revives it.
// Animator bools: "alert", "ideal" (stand idle), "die".
class NPC : public vt::Component {
    VT_COMPONENT(NPC)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const vt::Collision& collision) override;

    // The push along the pedestrian's backward axis for a bus driving at `busSpeed` km/h.
    static float PushForce(float busSpeed) { return busSpeed > kStrongPushAbove ? kStrongPush : kWeakPush; }
    // Idle (standing, not just watching) only while the bus is almost stopped.
    static bool StandsIdle(float busSpeed) { return busSpeed < kIdleBelow; }

    static constexpr float kStrongPushAbove = 30;
    static constexpr float kStrongPush = 15000;
    static constexpr float kWeakPush = 1500;
    static constexpr float kIdleBelow = 1;
    static constexpr float kBusDelay = 0.5f;
    static constexpr float kWatchPeriod = 0.05f;
    static constexpr float kSecondImpact = 0.6f;
    static constexpr float kEffectDelay = 2;
    static constexpr float kEffectHeight = 2;
    static constexpr float kEffectLife = 3;

    vt::Ref<vt::Rigidbody> rb;
    vt::Ref<vt::AudioSource> audioSource;
    vt::Ref<vt::Animator> animator;
    vt::Ref<AIMover> aiMover;
    vt::Ref<vt::GameObject> exclamationMark;
    std::string deathEffect; // template path
    vt::Ref<vt::MeshRenderer> rendrer;
    std::vector<vt::Asset<vt::Material>> allMaterial;
    float alertRange = 1.5f; // metres from the bus's body
    vt::Asset<vt::AudioClip> deathsoundfx;
    vt::Asset<vt::AudioClip> ground_impactfx;
    std::vector<vt::Asset<vt::AudioClip>> Comment;
    bool dead = false;
    bool Alert = false;

    // --- Run-time state ---
    vt::Ref<vt::GameObject> bus;
    vt::Ref<vt::VehicleController> busController;

    // The bus's speed in km/h (its controller's, else its body's).
    float busSpeed() const;
    // Metres from the pedestrian to the bus's body (exact near the bus, a lower bound farther than
    // alertRange beyond its box); infinite without a bus.
    float distanceToBus() const;

private:
    vt::Task TakeBus();
    vt::Task Watch();
    vt::Task SecondImpact();
    vt::Task DeathEffect();
    void alert();
    void calm();
    void hit();
    void faceBus();
    void play(const vt::Asset<vt::AudioClip>& clip);
    void setAnimation(const char* name, bool value);
    const vt::BoxCollider* busBox() const;

    // The bus's solid box, found once: every pedestrian asks for it each physics step.
    mutable vt::Ref<vt::BoxCollider> busBox_;
};

} // namespace vantorra
