#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/instance_registry.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace vt {

class GameObject;

enum class ParticleShape { Cone = 0, Sphere = 1, Box = 2 };
enum class ParticleSpace { Local = 0, World = 1 };
enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

struct Particle {
    glm::vec3 position{0.0f}; // in the system's simulation space
    glm::vec3 velocity{0.0f};
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

struct ParticleBurst {
    float time = 0;
    int count = 10;
    void Fields(FieldVisitor& f) {
        f("time", time);
        f("count", count);
    }
};

// Emission settings: `enabled` switches emission on or off without stopping the system, so the
// particles already alive finish their lives (rain that stops falling under a bridge).
struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10; // particles per second
    std::vector<ParticleBurst> bursts;
    void Fields(FieldVisitor& f) {
        f("enabled", enabled);
        f("rateOverTime", rateOverTime);
        f("bursts", bursts);
    }
};

struct ParticleCollisionEvent {
    glm::vec3 intersection{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f};
};

// Components on a particle system's object that want its particles' collisions.
class ParticleCollisionReceiver {
public:
    virtual ~ParticleCollisionReceiver() = default;
    virtual void OnParticleCollision(GameObject& other) = 0;
};

// A simple CPU particle emitter. Play starts it (and its child systems), Stop ends emission
// (optionally clearing the particles). A non-looping system stops emitting after `duration`.
// Its random numbers come from its own generator, so effects never disturb the game's sequence.
class ParticleSystem : public Component {
    VT_COMPONENT(ParticleSystem)
public:
    ~ParticleSystem() override;
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    // Playing: started and not stopped (a finished non-looping system with no particles left stops).
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // Playing with emission on and, when not looping, within its duration.
    bool isEmitting() const;
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float gravityModifier = 0;
    int maxParticles = 1000;
    ParticleEmission emission;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25; // cone half-angle, degrees
    glm::vec3 shapeBox{1.0f};
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool useUnscaledTime = false;
    bool collisionEnabled = false;
    int randomSeed = 0; // 0: a seed from the object's id

    // Reported by the physics when a particle hits an object: stored for GetCollisionEvents and
    // delivered to the receivers on this object.
    void ReportCollision(GameObject& other, const ParticleCollisionEvent& event);
    std::vector<ParticleCollisionEvent> GetCollisionEvents(const GameObject& other) const;

    // Runs the simulation; called by the animation system.
    void Advance(float deltaTime);
    // The enabled instances.
    using Instances = InstanceRegistry<ParticleSystem>;
    static const std::vector<ParticleSystem*>& All() { return Instances::All(); }

private:
    void spawn();
    std::vector<ParticleSystem*> withChildren(bool children);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    float time_ = 0;
    float emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    struct Hit {
        const GameObject* other;
        ParticleCollisionEvent event;
    };
    std::vector<Hit> hits_;
    std::int64_t hitsFrame_ = -1;
    Instances registration_;
};

} // namespace vt
