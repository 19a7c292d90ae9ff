/*
 * Runs a pedestrian's reactions to the bus. Each physics step measures the distance to the bus and
 * switches between calm and alerted; while alerted, the Watch coroutine holds the walker still and
 * keeps it facing the bus. A collision with the player marks it dead, which ends the distance
 * checks and starts delayed sound and effect coroutines. Enabling the object resets all of this,
 * so the flags `dead` and `Alert` tie the steps, the coroutines and the pool's reuse together.
 */
#include "game/pedestrians/npc.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/pedestrians/ai_mover.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace vantorra {

namespace {

// The tag may sit on either the collision's object or its transform's object, so both are tried.
bool IsPlayer(const vt::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) return true;
    return collision.transform && collision.transform->gameObject().CompareTag("Player");
}

// The bus's solid box: the one its body collides with.
const vt::BoxCollider* BodyBox(const vt::GameObject& bus) {
    for (const vt::BoxCollider* box : bus.GetComponents<vt::BoxCollider>())
        if (!box->isTrigger()) return box;
    return nullptr;
}

float GameSoundVolume() {
    return SaveData::Instance ? SaveData::Instance->GameSounds : 1.0f;
}

} // namespace

void NPC::Fields(vt::FieldVisitor& f) {
    f("rb", rb);
    f("audioSource", audioSource);
    f("animator", animator);
    f("aiMover", aiMover);
    f("exclamationMark", exclamationMark);
    f("deathEffect", deathEffect);
    f("rendrer", rendrer);
    f("allMaterial", allMaterial);
    f("alertRange", alertRange);
    f("deathsoundfx", deathsoundfx);
    f("ground_impactfx", ground_impactfx);
    f("Comment", Comment);
}

// Only references left unset in the fields are looked up, so assigned ones win.
void NPC::Awake() {
    if (!rb) rb = GetComponent<vt::Rigidbody>();
    if (!aiMover) aiMover = GetComponent<AIMover>();
    if (!animator) animator = GetComponent<vt::Animator>();
    if (!audioSource) audioSource = GetComponent<vt::AudioSource>();
}

void NPC::Start() {
    if (rendrer && !allMaterial.empty()) {
        // Only the first slot is replaced in this list, so the renderer keeps its other materials.
        std::vector<vt::Asset<vt::Material>> materials = rendrer->sharedMaterials();
        const auto pick =
            allMaterial[static_cast<std::size_t>(vt::Random::Range(0, static_cast<int>(allMaterial.size())))];
        if (materials.empty())
            materials.push_back(pick);
        else
            materials[0] = pick;
        rendrer->setSharedMaterials(std::move(materials));
    }
}

// Undoes what an earlier life left behind: the offset from its parent gained by walking or being
// pushed, gravity, animation flags and both state flags. This makes a pool entry usable again
// without creating a new one.
void NPC::OnEnable() {
    if (aiMover) aiMover->setEnabled(true);
    transform().setLocalPosition({0, 0, 0});
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    if (rb) {
        rb->setUseGravity(false);
        if (rb->inSimulation()) rb->setVelocity(glm::vec3(0.0f));
    }
    setAnimation("alert", false);
    setAnimation("ideal", false);
    setAnimation("die", false);
    dead = false;
    // A pedestrian returned to the pool while alerted comes back unalerted.
    Alert = false;
    SetShown(exclamationMark, false);
    if (aiMover) aiMover->Play();
    // The bus is taken 0.5 s after the first placement; a pedestrian returned before then takes it
    // at its next one.
    if (!bus) StartCoroutine(TakeBus(), "TakeBus");
}

vt::Task NPC::TakeBus() {
    co_await vt::Wait(kBusDelay);
    if (GameManagerU* controller = GameManagerU::instance.get()) bus = controller->setup().bus();
    if (bus) busController = bus->GetComponent<vt::VehicleController>();
}

float NPC::busSpeed() const {
    if (busController) return busController->speed();
    // Without a controller the body's speed in m/s is converted to km/h: 10 m/s gives 36.
    if (bus)
        // The speed it met the pedestrian with, before the contact was solved.
        if (const auto* body = bus->GetComponent<vt::Rigidbody>())
            return glm::length(body->stepStartVelocity()) * 3.6f;
    return 0;
}

// The cached box is looked up again if it is gone, belongs to another object than the current bus,
// or has become a trigger. The caller must make sure `bus` is set, as it is dereferenced here.
const vt::BoxCollider* NPC::busBox() const {
    // A box added later comes after the others and colliders keep their kind, so the first solid
    // box stays the first.
    if (!busBox_ || &busBox_->gameObject() != bus.get() || busBox_->isTrigger())
        busBox_ = const_cast<vt::BoxCollider*>(BodyBox(*bus));
    return busBox_.get();
}

float NPC::distanceToBus() const {
    // Infinity is beyond any finite alert range, so a missing or inactive bus also calms an
    // alerted pedestrian.
    if (!bus || !bus->activeInHierarchy()) return std::numeric_limits<float>::infinity();
    const vt::Transform& at = bus->transform();
    const glm::vec3 here = transform().position();
    const vt::BoxCollider* box = busBox();
    const float apart = glm::distance(here, at.position());
    if (!box) return apart;
    const glm::vec3 scale = at.lossyScale();
    // Beyond the box's farthest corner the distance to its nearest face is no less than this: the
    // usual case, which spares the exact test.
    const float reach = (glm::length(box->center()) + glm::length(box->size()) * 0.5f) *
                        std::max({scale.x, scale.y, scale.z});
    if (apart > reach + alertRange) return apart - reach;
    // Clamping gives the box's nearest point in the bus's own axes. With half sizes (1, 1.5, 3), a
    // local point (2, 0, 4) clamps to (1, 0, 3), about 1.41 m away; a point inside gives 0. The
    // scale turns the local difference back into metres.
    const glm::vec3 local = at.InverseTransformPoint(here) - box->center();
    const glm::vec3 half = box->size() * 0.5f;
    return glm::length((local - glm::clamp(local, -half, half)) * scale);
}

// Acts only when nearness and `Alert` disagree, so the call and the Watch coroutine start once per
// approach, not on each step.
void NPC::FixedUpdate() {
    if (dead) return;
    const bool near = distanceToBus() <= alertRange;
    if (near && !Alert)
        alert();
    else if (!near && Alert)
        calm();
}

void NPC::alert() {
    SetShown(exclamationMark, true);
    Alert = true;
    setAnimation("alert", true);
    if (audioSource && !Comment.empty()) {
        audioSource->volume = GameSoundVolume();
        audioSource->PlayOneShot(
            Comment[static_cast<std::size_t>(vt::Random::Range(0, static_cast<int>(Comment.size())))]);
    }
    StartCoroutine(Watch(), "Watch");
}

void NPC::calm() {
    SetShown(exclamationMark, false);
    Alert = false;
    setAnimation("alert", false);
}

// Clearing `Alert` is the way to end this loop: it notices at its next wake, up to 0.05 s later,
// and then lets the walker go on.
vt::Task NPC::Watch() {
    while (Alert) {
        if (aiMover) aiMover->Pause();
        faceBus();
        setAnimation("ideal", StandsIdle(busSpeed()));
        co_await vt::Wait(kWatchPeriod);
    }
    setAnimation("ideal", false);
    if (aiMover) aiMover->Play();
}

void NPC::faceBus() {
    if (!bus) return;
    const glm::quat facing =
        FacingYaw(transform().position(), bus->transform().position(), transform().rotation());
    // A simulated body is turned through the physics; a kinematic or missing one is turned by its
    // transform.
    if (rb && !rb->isKinematic())
        rb->MoveRotation(facing);
    else
        transform().setRotation(facing);
}

void NPC::OnCollisionEnter(const vt::Collision& collision) {
    if (!dead && IsPlayer(collision)) hit();
}

// Setting `dead` blocks further hits and distance checks, and the delayed coroutines test it
// before they act.
void NPC::hit() {
    const glm::vec3 at = transform().position();
    vt::Log::Info("NPC " + gameObject().path() + ": hit by the bus at " +
                  std::to_string(static_cast<int>(busSpeed())) + " km/h at (x " +
                  std::to_string(static_cast<int>(at.x)) + ", z " + std::to_string(static_cast<int>(at.z)) +
                  ")");
    if (aiMover) aiMover->setEnabled(false);
    play(deathsoundfx);
    setAnimation("die", true);
    SetShown(exclamationMark, false);
    dead = true;
    Alert = false;
    play(ground_impactfx);
    StartCoroutine(SecondImpact(), "SecondImpact");
    if (rb) {
        // Gravity was off while it walked and is needed for the fall. The push is 15000 above 30
        // km/h and 1500 at exactly 30 or below.
        rb->setUseGravity(true);
        rb->AddForce(-transform().forward() * PushForce(busSpeed()));
    }
    StartCoroutine(DeathEffect(), "DeathEffect");
}

vt::Task NPC::SecondImpact() {
    co_await vt::Wait(kSecondImpact);
    if (dead) play(ground_impactfx);
}

vt::Task NPC::DeathEffect() {
    co_await vt::Wait(kEffectDelay);
    // A pedestrian revived during the wait gets no effect.
    if (!dead || deathEffect.empty()) co_return;
    const vt::Template* effect = vt::Resources::LoadTemplate(deathEffect);
    if (!effect) co_return;
    vt::GameObject* puff = vt::GameObject::Instantiate(
        *effect, transform().position() + glm::vec3(0, kEffectHeight, 0), glm::quat(1, 0, 0, 0));
    if (puff) vt::GameObject::Destroy(puff, kEffectLife);
}

void NPC::play(const vt::Asset<vt::AudioClip>& clip) {
    if (!audioSource || !clip) return;
    audioSource->volume = GameSoundVolume();
    audioSource->PlayOneShot(clip);
}

void NPC::setAnimation(const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

VT_REGISTER_COMPONENT(NPC)

} // namespace vantorra
