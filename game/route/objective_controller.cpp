/*
 * Builds a curve to the first objective and flies a camera rig along it, out and back, before
 * handing over to play. Start sets two things going side by side, a delayed BuildRoute and the
 * FlightSequence coroutine, and Update acts on the flags they set. The coroutine sets `forward`
 * and raises `stop` to open a leg; moveAlongCurve lowers `stop` at the leg's end, which lets the
 * coroutine go on. SetTargetPoint has to come before BuildRoute runs, or the preview closes
 * through Finish.
 */
#include "game/route/objective_controller.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "game/camera/camera_manager.h"
#include "game/core/mode.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/route/custom_path_manager.h"
#include "game/route/over_view.h"
#include "game/route/preview_card.h"
#include "game/route/route_waypoints.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace vantorra {

vt::SingleInstance<Objective_Controller> Objective_Controller::instance;

namespace {
constexpr float kRouteBuildDelay = 0.5f;
// A step in the curve parameter t, not in metres. Flight positions stay below kFarEnd, so 0.99 +
// 0.01 keeps the point ahead from passing the curve's end at 1.
constexpr float kLookAhead = 0.01f;
// Outward the rig slows down from here on; on the way back, below kSlowHome.
constexpr float kSlowOut = 0.67f;
constexpr float kSlowHome = 0.3f;
} // namespace

void Objective_Controller::Fields(vt::FieldVisitor& f) {
    f("objectivePrefeb", objectivePrefeb);
    f("overView", overView);
    f("customPathManager", customPathManager);
    f("windeEffect", windeEffect);
    f("waypointPrefeb", waypointPrefeb);
    f("movingObject", movingObject);
    f("previewPanel", previewPanel);
    f("descriptionCard", descriptionCard);
    f("easeSmoothness", easeSmoothness);
    f("waitForPreview", waitForPreview);
    f("waitForIntermediatePreview", waitForIntermediatePreview);
    f("t", t);
    f("distanceInterval", distanceInterval);
    f("speed", speed);
    f("maxSpeed", maxSpeed);
    f("maxTiltAngle", maxTiltAngle);
    f("startMovment", startMovment);
    f("forward", forward);
    f("stop", stop);
    f("maxFieldOfView", maxFieldOfView);
    f("minFieldOfView", minFieldOfView);
    f("tiltAngle", tiltAngle);
}

void Objective_Controller::Awake() {
    instance.claim(*this);
}

void Objective_Controller::OnDestroy() {
    instance.release(*this);
}

void Objective_Controller::Start() {
    gamemanager = GameManagerU::instance.get();
    if (gamemanager && ModeOf(gamemanager->setup().mode()) == Mode::Race) {
        Finish(false);
        return;
    }
    running_ = true;
    if (overView) overView->gameObject().SetActive(true);
    if (movingObject && movingObject->transform().childCount() > 0)
        camera = &movingObject->transform().GetChild(0)->gameObject();
    path.Clear();
    if (gamemanager)
        if (Camera_Manager* rig = gamemanager->setup().cameraRig()) PlayerPoint = rig->navPoint;
    if (overView && gamemanager) overView->player = gamemanager->setup().bus();
    SetShown(previewPanel, true);
    if (descriptionCard) descriptionCard->SetCompact(true);
    Invoke(VT_OP(Objective_Controller, BuildRoute), kRouteBuildDelay);
    StartCoroutine(FlightSequence(), "FlightSequence");
}

// Replaces the marker, so at most one stands at a time. The flight's curve uses the target held
// when BuildRoute runs; a later call moves the marker and OverView's target but leaves the curve
// as it is.
void Objective_Controller::SetTargetPoint(const glm::vec3& position, const glm::quat& rotation) {
    targetPoint = position;
    hasTarget = true;
    if (overView) overView->SetTarget(position);
    destroyTempPassenger();
    if (objectivePrefeb.empty()) return;
    if (const vt::Template* marker = vt::Resources::LoadTemplate(objectivePrefeb))
        tempPassenger = vt::GameObject::Instantiate(*marker, position, rotation);
    else
        vt::Log::Error("Objective_Controller " + gameObject().path() + ": objectivePrefeb: no template \"" +
                       objectivePrefeb + "\"");
}

void Objective_Controller::destroyTempPassenger() {
    if (tempPassenger) vt::GameObject::Destroy(tempPassenger.get());
    tempPassenger.reset();
}

void Objective_Controller::BuildRoute() {
    // With no objective there is nothing to fly to: the preview closes and the level description
    // starts the level as it does without a preview.
    if (!hasTarget) {
        vt::Log::Warning("Objective_Controller: no objective when the route was built; no preview");
        Finish(false);
        return;
    }
    const glm::vec3 from = PlayerPoint ? PlayerPoint->transform().position() : transform().position();
    vt::NavMesh::CalculatePath(from, targetPoint, vt::NavMesh::AllAreas, path);
    intermediatePoints.clear();
    if (path.corners.size() < 2) return;
    intermediatePoints = RouteWaypoints(from, path.corners, targetPoint, distanceInterval);
    clearWaypoints();
    const vt::Template* waypoint =
        waypointPrefeb.empty() ? nullptr : vt::Resources::LoadTemplate(waypointPrefeb);
    for (const glm::vec3& p : intermediatePoints) {
        // Without a usable template a bare object takes the waypoint's place, so the curve gets
        // the same points either way.
        vt::GameObject* w = nullptr;
        if (waypoint) w = vt::GameObject::Instantiate(*waypoint, p, glm::quat(1, 0, 0, 0));
        if (!w) {
            w = vt::GameObject::Create("Waypoint");
            w->transform().setPosition(p);
        }
        // Kept under the controller, which never moves: the curve object does move (to the first
        // corner), and waypoints under it would move along, off the route.
        w->transform().SetParent(&transform());
        waypointObjects_.emplace_back(w);
        if (customPathManager) customPathManager->waypoints.emplace_back(w);
    }
    points = path.corners;
    points.insert(points.end(), intermediatePoints.begin(), intermediatePoints.end());
    if (customPathManager) {
        customPathManager->transform().setPosition(path.corners.front());
        customPathManager->DrawCurved();
    }
    // Update holds the rig still until this is set, whatever the coroutine has done by then.
    curveGenerated = true;
}

void Objective_Controller::clearWaypoints() {
    for (auto& w : waypointObjects_)
        if (w) vt::GameObject::Destroy(w.get());
    waypointObjects_.clear();
    if (customPathManager) customPathManager->waypoints.clear();
}

// With waitForPreview at 5 the timing is 5 s of rest, the leg out, 10 s at the far end, the leg
// back and 5 s more.
vt::Task Objective_Controller::FlightSequence() {
    co_await vt::Wait(waitForPreview);
    forward = true;
    stop = true;
    co_await vt::Until([this] { return !stop; });
    co_await vt::Wait(2.0 * waitForPreview);
    forward = false;
    stop = true;
    co_await vt::Until([this] { return !stop; });
    co_await vt::Wait(waitForPreview);
    // Finishing deactivates this object, which must not happen inside its own continuation.
    finishPending_ = true;
}

void Objective_Controller::Update() {
    if (!running_) return;
    if (finishPending_ || vt::Input::GetKeyDown(vt::KeyCode::Return) ||
        vt::Input::GetKeyDown(vt::KeyCode::Escape)) {
        SkipPreview();
        return;
    }
    if (startMovment && curveGenerated) moveAlongCurve(vt::Time::deltaTime());
}

// Speed grows by easeSmoothness a second and falls four times as fast: at 0.5 it gains 0.5 and
// loses 2 each second. While a point of interest is being shown, speed and field of view are left
// alone, which lets the rig resume at the pace it had.
void Objective_Controller::ease(float dt) {
    if (overView && overView->intermediatePoint) return;
    const bool slowing = forward ? t >= kSlowOut : t <= kSlowHome;
    if (!slowing) {
        speed += dt * easeSmoothness;
        if (overView) overView->AdjustFieldOfView(true, speed);
    } else {
        // Braking ends around 0.1 and not at rest; otherwise t might never reach the end of the
        // leg and FlightSequence would wait on.
        if (speed > 0.1f) speed -= 4 * dt * easeSmoothness;
        if (overView) overView->AdjustFieldOfView(false, speed);
    }
}

void Objective_Controller::moveAlongCurve(float dt) {
    if (stop) {
        if (!pausing_) setWindShown(true);
        ease(dt);
        t += dt * speed * maxSpeed * (forward ? 1.0f : -1.0f);
    } else {
        setWindShown(false);
    }
    // The clamped t still passes this test, so while the coroutine waits between legs each frame
    // returns here and the rig stays put. The first step of the way home takes t back below 0.99
    // and the flight goes on.
    if (t >= kFarEnd || t < 0) {
        stop = false;
        speed = kLegStartSpeed;
        t = t >= kFarEnd ? kFarEnd : kHomeEnd;
        return;
    }
    if (!movingObject || !customPathManager) return;
    const glm::vec3 here = customPathManager->GetPoint(t);
    const glm::vec3 ahead =
        customPathManager->GetPoint(forward ? t + kLookAhead : std::max(t - kLookAhead, 0.0f));
    movingObject->transform().setPosition(here);
    lean(here, ahead, dt);
}

void Objective_Controller::lean(const glm::vec3& from, const glm::vec3& ahead, float dt) {
    vt::Transform& rig = movingObject->transform();
    const glm::vec3 direction = ahead - from;
    const glm::vec3 local = rig.InverseTransformDirection(direction);
    const float angle = std::clamp(glm::degrees(std::atan2(local.x, local.z)), -maxTiltAngle, maxTiltAngle);
    // Points this close give no dependable heading, and a zero vector cannot be normalised.
    if (glm::length(direction) <= 0.01f) return;
    const glm::quat goal = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    // The share of the turn made in one frame: at maxSpeed 0.8 and a 0.02 s frame it is 0.08. The
    // clamp stops a long frame from turning past the goal.
    rig.setRotation(glm::slerp(rig.rotation(), goal, std::clamp(dt * maxSpeed * 5, 0.0f, 1.0f)));
    if (camera) camera->transform().Rotate({0, 0, -angle});
}

void Objective_Controller::InterMediatePointReach() {
    StartCoroutine(IntermediatePause(), "IntermediatePause");
}

// Slows the rig through maxSpeed and leaves `stop` alone, so the leg stays open and t creeps on:
// 0.01 against the default 0.8 is 80 times slower. pausing_ keeps moveAlongCurve from showing the
// wind again, and intermediatePoint holds ease and lets OverView circle the point.
vt::Task Objective_Controller::IntermediatePause() {
    keptMaxSpeed_ = maxSpeed;
    maxSpeed = kPauseSpeed;
    pausing_ = true;
    setWindShown(false);
    if (overView) overView->intermediatePoint = true;
    co_await vt::Wait(waitForIntermediatePreview);
    if (overView) overView->intermediatePoint = false;
    maxSpeed = keptMaxSpeed_;
    pausing_ = false;
    setWindShown(true);
}

void Objective_Controller::setWindShown(bool shown) {
    SetShown(windeEffect, shown);
}

void Objective_Controller::SkipPreview() {
    if (running_) Finish(true);
}

void Objective_Controller::Finish(bool startPlay) {
    running_ = false;
    finishPending_ = false;
    // A skip within the first half second would otherwise leave the route to be built after the
    // preview has closed.
    CancelInvoke(VT_OP(Objective_Controller, BuildRoute));
    destroyTempPassenger();
    SetShown(previewPanel, false);
    if (descriptionCard) descriptionCard->SetCompact(false);
    gameObject().SetActive(false);
    GameManagerU* gm = gamemanager.get();
    if (!gm) return;
    gm->hud().showFade();
    gm->hud().setMainCameraEnabled(true);
    if (startPlay && ModeOf(gm->setup().mode()) != Mode::Race) gm->OnClickOK();
}

VT_REGISTER_COMPONENT(Objective_Controller, [](vt::Operations<Objective_Controller>& ops) {
    ops("BuildRoute", &Objective_Controller::BuildRoute);
    ops("SkipPreview", &Objective_Controller::SkipPreview);
})

} // namespace vantorra
