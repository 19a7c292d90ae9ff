/*
 * Keeps a route line from the bus to a target up to date. SetTargetPoint stores the target and
 * moves the marker, while a coroutine launched in Start calls Redraw at intervals to query the
 * mesh and feed the line renderer. A new target therefore reaches the line at the next redraw, not
 * at once.
 */
#include "game/route/gps_handler.h"

#include "engine/nav/nav_mesh.h"
#include "engine/render/line_renderer.h"
#include "game/camera/camera_manager.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

#include <algorithm>

namespace vantorra {

vt::SingleInstance<GpsHandler> GpsHandler::instance;

void GpsHandler::Fields(vt::FieldVisitor& f) {
    f("lineRenderer", lineRenderer);
    f("targetMarker", targetMarker);
    f("wait", wait);
}

void GpsHandler::Awake() {
    instance.claim(*this);
}

void GpsHandler::OnDestroy() {
    instance.release(*this);
}

void GpsHandler::Start() {
    path.Clear();
    // Both buffers are reserved at the corner limit, so redraws do not have to grow them.
    points.reserve(kMaxCorners);
    line_.reserve(kMaxCorners);
    if (!lineRenderer) lineRenderer = GetComponent<vt::LineRenderer>();
    if (GameManagerU* gm = GameManagerU::instance.get())
        if (const Camera_Manager* rig = gm->setup().cameraRig()) PlayerPoint = rig->navPoint;
    // The camera rig's navPoint is preferred as the path's start; the bus stands in when there is
    // no rig or the point is unset.
    if (!PlayerPoint)
        if (GameManagerU* gm = GameManagerU::instance.get()) PlayerPoint = gm->setup().bus();
    StartCoroutine(RedrawLoop(), "RedrawLoop");
}

void GpsHandler::SetTargetPoint(const glm::vec3& newTarget) {
    targetPoint = newTarget;
    hasTarget = true;
    if (targetMarker) {
        targetMarker->transform().setPosition(newTarget);
        targetMarker->SetActive(true);
    }
}

vt::Task GpsHandler::RedrawLoop() {
    for (;;) {
        // This suspension keeps the endless loop from blocking the game. The interval is read
        // again on each pass, so a changed value applies from the next wait.
        co_await vt::Wait(wait);
        Redraw();
    }
}

glm::vec3 GpsHandler::start() const {
    return PlayerPoint ? PlayerPoint->transform().position() : transform().position();
}

void GpsHandler::LineFor(const std::vector<glm::vec3>& corners, std::vector<glm::vec3>& line) {
    line.clear();
    const std::size_t n = std::min<std::size_t>(corners.size(), kMaxCorners);
    // For example, 25 corners give 20 points, and a corner at height 3 is written at height -2.
    for (std::size_t i = 0; i < n; ++i)
        line.push_back(corners[i] - glm::vec3(0, kLineDrop, 0));
}

void GpsHandler::Redraw() {
    if (!hasTarget) return;
    // Counted before the query, so an attempt that finds no path is included.
    ++redraws_;
    vt::NavMesh::CalculatePath(start(), targetPoint, vt::NavMesh::AllAreas, path);
    if (path.corners.empty()) return;
    const std::size_t n = std::min<std::size_t>(path.corners.size(), kMaxCorners);
    points.assign(path.corners.begin(), path.corners.begin() + static_cast<std::ptrdiff_t>(n));
    if (!lineRenderer) return;
    // The lowering goes into a separate buffer, so points keeps the corners at their real heights.
    LineFor(points, line_);
    lineRenderer->SetPositions(line_);
}

VT_REGISTER_COMPONENT(GpsHandler)

} // namespace vantorra
