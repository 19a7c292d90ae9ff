/*
 * Simulates particles on the CPU. Advance moves and ages the live particles, drops the expired
 * ones and then, while the system plays, turns bursts and the emission rate into calls to spawn.
 * Play, Stop, Pause and Clear only change flags and lists, for this system alone or with its
 * children; the next Advance acts on them. Collisions take a separate path: ReportCollision keeps
 * one frame's hits, which GetCollisionEvents filters by object.
 */
#include "engine/anim/particle_system.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(ParticleSystem)

ParticleSystem::~ParticleSystem() {
    if (registration_.joined()) OnDisable();
}

void ParticleSystem::Fields(FieldVisitor& f) {
    f("duration", duration);
    f("looping", looping);
    f("playOnAwake", playOnAwake);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("startColor", startColor);
    f("gravityModifier", gravityModifier);
    f("maxParticles", maxParticles);
    f("emission", emission);
    f("shape", shape);
    f("shapeRadius", shapeRadius);
    f("shapeAngle", shapeAngle);
    f("shapeBox", shapeBox);
    f("simulationSpace", simulationSpace);
    f("useUnscaledTime", useUnscaledTime);
    f("collisionEnabled", collisionEnabled);
    f("randomSeed", randomSeed);
}

void ParticleSystem::Awake() {
    // A non-zero randomSeed gives the same sequence on each run. With zero, the multiplier spreads
    // neighbouring ids over distant seeds. The seed is read only here, so changing it after Awake
    // has no effect on the running generator.
    random_.seed(randomSeed != 0 ? static_cast<unsigned>(randomSeed)
                                 : static_cast<unsigned>(instanceId() * 2654435761u + 1));
}

void ParticleSystem::OnEnable() {
    registration_.join(*this);
    // Children are left out because each one has its own playOnAwake. OnDisable does not clear
    // playing_, so a re-enabled system carries on where it was, and the check keeps Play from
    // resuming one that was paused.
    if (playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnDisable() {
    registration_.leave();
}

std::vector<ParticleSystem*> ParticleSystem::withChildren(bool children) {
    if (!children) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool children) {
    for (ParticleSystem* p : withChildren(children)) {
        // A paused system resumes with its time and emission debt intact; only a stopped one
        // starts again from zero. Particles left from an earlier run are kept in both cases.
        if (p->paused_) {
            p->paused_ = false;
            continue;
        }
        if (p->playing_) continue;
        p->playing_ = true;
        p->time_ = 0;
        p->emitDebt_ = 0;
        p->nextBurst_ = 0;
    }
}

void ParticleSystem::Stop(bool children, ParticleStopBehavior behavior) {
    for (ParticleSystem* p : withChildren(children)) {
        p->playing_ = false;
        // Advance returns early while paused_ is set, so leaving it set would freeze the remaining
        // particles instead of letting them finish their lives.
        p->paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Pause(bool children) {
    for (ParticleSystem* p : withChildren(children))
        if (p->playing_) p->paused_ = true;
}

void ParticleSystem::Clear(bool children) {
    for (ParticleSystem* p : withChildren(children))
        p->particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    return playing_ && !paused_ && emission.enabled && (looping || time_ < duration);
}

void ParticleSystem::spawn() {
    // At the cap a new particle is dropped, not queued, and no random numbers are drawn for it.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const float pi = glm::pi<float>();
    Particle p;
    glm::vec3 dir{0, 0, 1}, pos{0.0f};
    switch (shape) {
    case ParticleShape::Cone: {
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area. The same angle serves position
        // and direction, so particles lean outward from the axis.
        float a = u(random_) * 2 * pi, r = std::sqrt(u(random_)) * shapeRadius;
        pos = {std::cos(a) * r, std::sin(a) * r, 0};
        float spread = glm::radians(shapeAngle) * std::sqrt(u(random_));
        dir = {std::sin(spread) * std::cos(a), std::sin(spread) * std::sin(a), std::cos(spread)};
        break;
    }
    case ParticleShape::Sphere: {
        // An even z with an even angle covers the sphere's surface evenly. The cube root does the
        // same for the volume: a draw of 0.125 gives half the radius, which encloses an eighth of
        // it.
        float z = u(random_) * 2 - 1, a = u(random_) * 2 * pi, s = std::sqrt(1 - z * z);
        dir = {s * std::cos(a), s * std::sin(a), z};
        pos = dir * shapeRadius * std::cbrt(u(random_));
        break;
    }
    case ParticleShape::Box:
        // Offsets run from minus half to plus half of shapeBox, so it is the full size of the box.
        // The direction stays along +Z.
        pos = (glm::vec3(u(random_), u(random_), u(random_)) - 0.5f) * shapeBox;
        break;
    }
    // World particles are converted once, at birth, so later movement of the object does not carry
    // them along.
    if (simulationSpace == ParticleSpace::World) {
        pos = transform().TransformPoint(pos);
        dir = transform().TransformDirection(dir);
    }
    p.position = pos;
    p.velocity = dir * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        spawn();
}

void ParticleSystem::Advance(float dt) {
    if (paused_) return;
    const glm::vec3 gravity = glm::vec3(0, -9.81f, 0) * gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees room under maxParticles. New ones are
    // added after the motion step and so start at age zero.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    if (emission.enabled) {
        for (const ParticleBurst& b : emission.bursts) {
            float t = b.time;
            if (looping && duration > 0) {
                // Bursts repeat each cycle.
                float cycleStart = std::floor(before / duration) * duration;
                // Starts at the cycle that contains the previous time, so a long step can fire a
                // burst once per cycle it crosses. With duration 5, a burst at 1 and a step from
                // 5.9 to 6.1, c is 5 and 6 lies in the step. The open lower bound keeps adjoining
                // steps from firing it twice.
                for (float c = cycleStart; c <= time_; c += duration)
                    if (c + t > before && c + t <= time_) Emit(b.count);
            } else if (t > before && t <= time_) {
                Emit(b.count);
            }
        }
        // Counts only the part of the step inside the duration: from 4.9 to 5.2 with duration 5
        // that is 0.1, and later steps give zero.
        float activeTime = looping ? dt : std::max(0.0f, std::min(time_, duration) - before);
        // Carries the fraction of a particle between steps. At rate 10 and steps of 0.0625 the
        // debt is 0.625, then 1.25, which emits one and keeps 0.25.
        emitDebt_ += emission.rateOverTime * activeTime;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (!looping && time_ >= duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::ReportCollision(GameObject& other, const ParticleCollisionEvent& event) {
    if (!collisionEnabled) return;
    if (hitsFrame_ != Time::frameCount()) {
        hits_.clear();
        hitsFrame_ = Time::frameCount();
    }
    // Stored before the receivers run, so a receiver can already find this hit through
    // GetCollisionEvents.
    hits_.push_back({&other, event});
    for (const auto& c : gameObject().components())
        if (auto* r = dynamic_cast<ParticleCollisionReceiver*>(c.get()); r && c->isActiveAndEnabled())
            World::Guarded(*c, "OnParticleCollision", [&] { r->OnParticleCollision(other); });
}

std::vector<ParticleCollisionEvent> ParticleSystem::GetCollisionEvents(const GameObject& other) const {
    std::vector<ParticleCollisionEvent> result;
    // Hits are cleared only by the next report, so older ones may still be in the list; the frame
    // check hides them.
    if (hitsFrame_ != Time::frameCount()) return result;
    for (const Hit& h : hits_)
        if (h.other == &other) result.push_back(h.event);
    return result;
}

} // namespace vt
