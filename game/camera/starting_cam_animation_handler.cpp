/*
 * Start takes the camera and the count displays from GameManagerU, presents count 0 and launches
 * the Countdown coroutine. Countdown then alternates flyLeg and cut for each leg and ends in Go,
 * which hands over to play. The chase component on the camera is disabled before the first
 * placement and enabled again in Go, so that it does not move the camera against the tweens. A
 * missing camera or goal skips the movement, but the timing runs on.
 */
#include "game/camera/starting_cam_animation_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/camera/smooth_follow.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level.h"
#include "game/gameplay/media_adapters.h"

namespace vantorra {

namespace {

void SetChaseShown(vt::GameObject* camera, bool on) {
    if (!camera) return;
    if (auto* chase = camera->GetComponent<SmoothFollow>()) chase->setEnabled(on);
}

// A null place leaves the object where it is, so a leg without a jump viewpoint lets the next
// flight continue from the end of the last one.
void PlaceAt(vt::GameObject& object, const vt::GameObject* place) {
    if (place)
        object.transform().setPositionAndRotation(place->transform().position(),
                                                  place->transform().rotation());
}

} // namespace

void StartingCamAnimationHandler::Fields(vt::FieldVisitor& f) {
    f("animateTransforms", animateTransforms);
    f("jumpTransforms", jumpTransforms);
    f("InitialPos", InitialPos);
    f("countingSound", countingSound);
    f("audioSource", audioSource);
    f("gridIdle", gridIdle);
    f("finishCamera", finishCamera);
}

void StartingCamAnimationHandler::Start() {
    // The saved volume is applied before the first count is played.
    if (SaveData::Instance) media::SetListenerVolume(SaveData::Instance->GameSounds);
    GameManagerU* gm = GameManagerU::instance.get();
    if (gm) {
        target = gm->MainCamera;
        CountDowns = gm->raceCountDowns;
    }
    playCount(0);
    showCount(0, true);
    if (gridIdle) gridIdle->Play();
    StartCoroutine(Countdown(), VT_OP(StartingCamAnimationHandler, Countdown));
}

vt::Task StartingCamAnimationHandler::Countdown() {
    // The level's start places the bus on the grid in this frame: the flight starts from there.
    co_await vt::NextFrame();
    if (target) {
        target->SetActive(true);
        SetChaseShown(target.get(), false);
        PlaceAt(*target, InitialPos.get());
    }
    // Each step waits for its moment on the countdown's own clock, so the frames' rounding of
    // the waits does not add up over the legs.
    const double start = vt::Time::timeAsDouble();
    // Waits only for the time still left until the moment: if the wait for 3 s ends at 3.02 s, the
    // wait for 4 s lasts 0.98 s.
    auto until = [start](double moment) {
        return vt::Wait(static_cast<float>(start + moment - vt::Time::timeAsDouble()));
    };
    for (int leg = 0; leg < kLegs; ++leg) {
        flyLeg(leg);
        // The cuts fall at 3, 7 and 11 s and the legs end at 4, 8 and 12 s, when Go runs.
        co_await until(leg * kLegSeconds + kFlightSeconds);
        cut(leg);
        co_await until((leg + 1) * kLegSeconds);
    }
    Go();
}

void StartingCamAnimationHandler::flyLeg(int leg) {
    const vt::GameObject* goal = At(animateTransforms, leg);
    if (!target || !goal) return;
    vt::Tween::Move(target->transform(), goal->transform().position(), kFlightSeconds)
        .SetEase(vt::Ease::Linear)
        .SetLink(*target);
    vt::Tween::Rotate(target->transform(), goal->transform().rotation(), kFlightSeconds)
        .SetEase(vt::Ease::Linear)
        .SetLink(*target);
}

// Swaps count `leg` for the one after it. The cut of leg 2 shows count 3, which stays up for the
// last second until Go hides it.
void StartingCamAnimationHandler::cut(int leg) {
    if (target) PlaceAt(*target, At(jumpTransforms, leg));
    showCount(leg, false);
    playCount(leg + 1);
    showCount(leg + 1, true);
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->hud().showFade();
}

void StartingCamAnimationHandler::Go() {
    released_ = true;
    if (gridIdle) gridIdle->Stop();
    GameManagerU* gm = GameManagerU::instance.get();
    if (Level::instance) GO_object = Level::instance->Go_Obj;
    playCount(kLegs);
    if (GO_object && GO_object->transform().childCount() > 0)
        GO_object->transform().GetChild(0)->gameObject().SetActive(true);
    // The delayed destruction takes away the whole object, not just the first child that was
    // switched on above.
    if (GO_object) vt::GameObject::Destroy(GO_object.get(), kGoSignalSeconds);
    // The last count gives way to "GO!" for a moment.
    showCount(kLegs, false);
    showCount(kLegs + 1, true);
    Invoke(VT_OP(StartingCamAnimationHandler, HideGoDisplay), kGoShownSeconds);
    GameManager::Instance().StartGamePlay = true;
    // The displays and StartGamePlay are already dealt with here, so the count ends even without a
    // controller; the steps below all follow only when there is one.
    if (!gm) return;
    gm->controls().showPauseButton();
    if (gm->SoundsManager) gm->SoundsManager->StartRadio(1);
    gm->StartCountDown();
    SetChaseShown(target.get(), true);
    gm->ShowMiniMapCanvas();
    gm->flow().endRaceIntro();
}

void StartingCamAnimationHandler::HideGoDisplay() {
    showCount(kLegs + 1, false);
}

// An index outside the list is silent, so there may be fewer sounds than counts.
void StartingCamAnimationHandler::playCount(int index) {
    if (!audioSource || index < 0 || index >= static_cast<int>(countingSound.size())) return;
    audioSource->PlayOneShot(countingSound[static_cast<std::size_t>(index)]);
}

void StartingCamAnimationHandler::showCount(int index, bool shown) {
    if (vt::GameObject* display = At(CountDowns, index)) display->SetActive(shown);
}

// Go hands HideGoDisplay to Invoke as a named operation, and this table ties the name to the
// method.
VT_REGISTER_COMPONENT(StartingCamAnimationHandler, [](vt::Operations<StartingCamAnimationHandler>& ops) {
    ops("HideGoDisplay", &StartingCamAnimationHandler::HideGoDisplay);
})

} // namespace vantorra
