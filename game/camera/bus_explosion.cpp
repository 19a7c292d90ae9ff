/*
 * Blows up the bus in two strands. One call starts a coroutine on the rig, then plays the sound
 * and changes the body, cameras and physics at once. The coroutine carries on over later frames:
 * it slows the game, restores its speed and at last fails the level. An absent manager, part or
 * rigid body only skips its own step.
 */
#include "game/camera/bus_explosion.h"

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/camera/camera_manager.h"
#include "game/camera/cinematic_cam.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

namespace {

constexpr float kStartDelay = 0.1f;
const glm::vec3 kThrow{0, 500000, 0};
const glm::vec3 kSpin{900000, 0, -900000};

} // namespace

void BusExplosion::explode() {
    rig_.StartCoroutine(Sequence(), "ExplodeBus");
    GameManagerU* gm = GameManagerU::instance.get();
    if (gm && gm->ExplosionSound) gm->ExplosionSound->Play();
    burnBody();
    showExplosionCamera();
    throwBus();
}

// The waits count game time, so from normal speed the failure comes after 0.1 + 1.0 / 0.2 + 3.5 =
// 8.6 real seconds.
vt::Task BusExplosion::Sequence() {
    co_await vt::Wait(kStartDelay);
    vt::Time::setTimeScale(kSlowTimeScale);
    co_await vt::Wait(kSlowSeconds);
    vt::Time::setTimeScale(1);
    co_await vt::Wait(kFailureDelay);
    // Looked up afresh, since the manager found at the explosion may be gone after the waits.
    if (GameManagerU::instance) GameManagerU::instance->flow().failLevel();
}

void BusExplosion::burnBody() const {
    for (const auto& part : rig_.buseBody) {
        if (!part) continue;
        if (auto* renderer = part->GetComponent<vt::Renderer>())
            for (vt::Material* material : renderer->materials())
                material->setColor(vt::Color::Black());
    }
    for (const auto& part : rig_.BusParts)
        if (part) part->SetActive(false);
}

void BusExplosion::showExplosionCamera() const {
    // Of the rig's cameras only index 0 stays active, and this happens even without a manager.
    for (int i = 0; i < rig_.cameraCount(); ++i)
        if (vt::GameObject* camera = rig_.cameraObject(i)) camera->SetActive(i == 0);
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm) return;
    gm->hud().setControlsShown(false);
    gm->hud().setMinimapShown(false);
    gm->hud().setMainCameraEnabled(false);
    auto* cinematic = gm->MainCamera ? gm->MainCamera->GetComponent<CinematicCam>() : nullptr;
    if (cinematic && cinematic->Explosioncam) cinematic->Explosioncam->SetActive(true);
}

void BusExplosion::throwBus() const {
    auto* body = rig_.GetComponent<vt::Rigidbody>();
    if (!body) return;
    body->AddForce(kThrow);
    body->AddTorque(kSpin);
}

} // namespace vantorra
