/*
 * Runs one stop from arming to departure. Start aims the GPS line and the objective route at it
 * and, at a city level's last stop, sets up the bomb or brake failure from the level's rules. The
 * player's bus entering the zone leads to serve, which halts the level update, creates the stop
 * scene and starts StopEnd as a timer. When that runs out, a normal stop restores driving and
 * shows the next stop, while the last one completes the level.
 */
#include "game/passengers/bus_stop.h"

#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/ads/commercial_break.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/first_mode_manager.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"
#include "game/passengers/cutsen_manager.h"
#include "game/passengers/stop_camera.h"
#include "game/route/gps_handler.h"
#include "game/route/objective_controller.h"

namespace vantorra {

namespace {

constexpr float kScreamVolume = 0.5f;

} // namespace

void BusStop::Fields(vt::FieldVisitor& f) {
    f("nextStop", nextStop);
    f("picPoint", picPoint);
    f("CutSceen", CutSceen);
    f("camera", camera);
    f("ScreamSounds", ScreamSounds);
    f("navmeshPoint", navmeshPoint);
    f("busPosition", busPosition);
    f("duration", duration);
    f("EndPoint", EndPoint);
    f("title", title);
}

// The rules of the city level whose last stop this is; null at another stop or in another mode.
const LevelRules* BusStop::lastStopRules() const {
    // Start fills in currentModeSelected, so it must store the mode before it calls this. Without
    // save data the level number falls back to 0.
    if (currentModeSelected != ModeNumber(Mode::City) || !EndPoint) return nullptr;
    return &LevelRules::For(Mode::City, SaveData::Instance ? SaveData::Instance->Mode1_LastSelectedLevel : 0);
}

// Uses the stop's own position when no navmeshPoint is set; targetRotation does the same for the
// rotation.
glm::vec3 BusStop::targetPoint() const {
    return navmeshPoint ? navmeshPoint->transform().position() : transform().position();
}

glm::quat BusStop::targetRotation() const {
    return navmeshPoint ? navmeshPoint->transform().rotation() : transform().rotation();
}

// Runs when the stop first becomes active: the first stop with the level, each later one when
// the stop before it has been served.
void BusStop::Start() {
    gameManager = GameManagerU::instance;
    if (GpsHandler::instance) GpsHandler::instance->SetTargetPoint(targetPoint());
    if (Objective_Controller::instance)
        Objective_Controller::instance->SetTargetPoint(targetPoint(), targetRotation());
    currentModeSelected = GameManager::Instance().CurrentModeSelected;
    const LevelRules* rules = lastStopRules();
    if (!rules) return;
    // The bomb comes first: if a level's rules had both flags set, only the bomb would apply, here
    // and in serve.
    if (rules->timeBomb) {
        GameManager::Instance().TimeBomb = true;
        if (gameManager) gameManager->clock().rearmBombNotice();
        if (FirstModeManager::Instance) SetShown(FirstModeManager::Instance->TimerBG, true);
        startScreams();
    } else if (rules->brakeFailure) {
        // The brakes fail with a delay of 5 after the stop starts, not at once.
        Invoke(VT_OP(BusStop, BrakesFailed), 5);
    }
}

void BusStop::startScreams() {
    if (!ScreamSounds) return;
    ScreamSounds->volume = kScreamVolume;
    ScreamSounds->setEnabled(true);
}

void BusStop::BrakesFailed() {
    startScreams();
    if (!gameManager) return;
    gameManager->hud().showBrakeFailure();
    gameManager->controls().failBrakes();
}

bool BusStop::IsPlayer(const vt::Collider& other) {
    // The bus may touch the zone with a child collider that has no tag of its own, so the body it
    // belongs to is checked as well.
    if (other.CompareTag("Player")) return true;
    const vt::Rigidbody* body = other.attachedRigidbody();
    return body && body->CompareTag("Player");
}

void BusStop::OnTriggerEnter(vt::Collider& other) {
    // Several colliders of one bus can enter the zone. The first one served sets serving_, which
    // is not reset, so the rest are dropped and the stop is served at most once.
    if (serving_ || !IsPlayer(other)) return;
    if (!EndPoint) {
        serve();
        return;
    }
    // The last stop is served only when the flow reports the task done. Otherwise a notice is
    // shown for a while and the zone stays armed, so the bus can come back and try again.
    if (gameManager && gameManager->flow().taskDone()) {
        serve();
        return;
    }
    arriveAtLastStop();
}

void BusStop::arriveAtLastStop() {
    if (!gameManager) return;
    gameManager->hud().setIncompleteTaskShown(true);
    Invoke(VT_OP(BusStop, DisablePanel), 3);
}

void BusStop::DisablePanel() {
    if (gameManager) gameManager->hud().setIncompleteTaskShown(false);
}

void BusStop::serve() {
    serving_ = true;
    GameManagerU* gm = gameManager.get();
    if (gm && gm->commercialBreak) gm->commercialBreak->stopCommertialAd(false, true);
    if (gm) {
        gm->flow().haltLevelUpdate();
        gm->hud().showFade();
    }
    if (auto* zone = GetComponent<vt::BoxCollider>()) zone->setEnabled(false);

    // A template that fails to load is logged and the stop carries on without a scene; the timer
    // below still ends it.
    if (const vt::Template* scene = vt::Resources::LoadTemplate(CutSceen))
        tempcutsceen = vt::GameObject::Instantiate(*scene, transform().position(), transform().rotation(),
                                                   &gameObject());
    else
        vt::Log::Error("BusStop " + gameObject().path() + ": no stop scene \"" + CutSceen + "\"");
    // The title, and End further down, have to be in place before the scene's own Start runs,
    // because that builds the caption and chooses the waiting passengers from them.
    if (tempcutsceen)
        if (auto* scene = tempcutsceen->GetComponent<Cutsen_Manager>()) scene->stopTitle = title;

    if (Objective_Controller::instance) Objective_Controller::instance->destroyTempPassenger();
    SetShown(camera, true);
    SetShown(picPoint, false);
    hideDrivingView();
    // The timer runs beside the scene and does not wait for its sequence, so duration alone
    // decides when the stop ends.
    StartCoroutine(StopEnd(), VT_OP(BusStop, StopEnd));

    // The parked bus plays the stop's announcement: pick-up at a normal stop, drop-off at the last.
    if (gm) gm->controls().parkAtStop(!EndPoint);
    // The rest is for the last stop: End makes the scene let passengers out instead of in, and the
    // level's alarm sounds are stopped.
    if (!EndPoint) return;
    SoundManager* sounds = gm ? gm->SoundsManager.get() : nullptr;
    if (tempcutsceen)
        if (auto* scene = tempcutsceen->GetComponent<Cutsen_Manager>()) scene->End = true;
    const LevelRules* rules = lastStopRules();
    if (!rules) return;
    if (rules->timeBomb) {
        if (ScreamSounds && ScreamSounds->isPlaying()) {
            ScreamSounds->setEnabled(false);
            GameManager::Instance().TimeBomb = false;
            if (sounds) sounds->StopBgSound();
        }
    } else if (rules->brakeFailure) {
        if (ScreamSounds) ScreamSounds->setEnabled(false);
        if (sounds) sounds->StopBgSound();
    }
}

void BusStop::hideDrivingView() {
    GameManagerU* gm = gameManager.get();
    if (!gm) return;
    gm->setup().setBusShown(false);
    gm->hud().hideDrivingView();
    if (camera) UseStopCamera(*gm, *camera);
}

vt::Task BusStop::StopEnd() {
    co_await vt::Wait(duration);
    // At the last stop the level update is not resumed; the flow takes over with completeLevel.
    if (EndPoint) {
        if (gameManager) gameManager->hud().showFade();
        CompleteLevell();
    } else {
        endNormalStop();
    }
}

void BusStop::CompleteLevell() {
    if (gameManager) gameManager->flow().completeLevel();
}

// Undoes serve step by step. The fade comes up before the bus is moved and the driving view
// returns. Showing the next stop lets its Start move the GPS line on, and the level update resumes
// only after the scene has been told to go. The stop switches itself off last, when nothing is
// left for it to do.
void BusStop::endNormalStop() {
    GameManagerU* gm = gameManager.get();
    if (gm && gm->commercialBreak) gm->commercialBreak->stopCommertialAd(true, false);
    if (gm) {
        gm->hud().showFade();
        gm->setup().returnBusTo(busPosition.get());
        gm->hud().showDrivingView();
        gm->controls().leaveStop();
    }
    SetShown(nextStop, true);
    if (tempcutsceen) vt::GameObject::Destroy(tempcutsceen.get());
    if (gm) gm->flow().resumeLevelUpdate();
    gameObject().SetActive(false);
}

VT_REGISTER_COMPONENT(BusStop, [](vt::Operations<BusStop>& ops) {
    ops("DisablePanel", &BusStop::DisablePanel);
    ops("BrakesFailed", &BusStop::BrakesFailed);
    ops("CompleteLevell", &BusStop::CompleteLevell);
})

} // namespace vantorra
