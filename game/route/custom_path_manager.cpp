/*
 * Builds a curve through the waypoints with DrawCurved and samples it with GetPoint, which falls
 * back to the object's own position until points holds a curve.
 */
#include "game/route/custom_path_manager.h"

#include "engine/render/line_renderer.h"
#include "game/route/route_waypoints.h"

namespace vantorra {

void CustomPathManager::Fields(vt::FieldVisitor& f) {
    f("lineRenderer", lineRenderer);
    f("waypoints", waypoints);
    f("drawLinrendrer", drawLinrendrer);
}

glm::vec3 CustomPathManager::GetPoint(float t) const {
    if (!hasCurve()) return transform().position();
    return CatmullRomPoint(points, t);
}

void CustomPathManager::DrawCurved() {
    std::vector<glm::vec3> at;
    for (const auto& w : waypoints)
        if (w) at.push_back(w->transform().position());
    // Leaves before points is cleared, so a rebuild with too few waypoints keeps the previous
    // curve.
    if (at.size() < 2) return;
    points.clear();
    // Catmull-Rom needs a neighbour beyond both ends of a segment: waypoints A, B become A, A, B,
    // B, just the four points hasCurve asks for.
    points.push_back(at.front());
    points.insert(points.end(), at.begin(), at.end());
    points.push_back(at.back());
    if (!drawLinrendrer || !lineRenderer) return;
    // Three waypoints give 5 points and 51 samples; the extra one lets t run from 0 to exactly 1.
    const int samples = 10 * static_cast<int>(points.size()) + 1;
    std::vector<glm::vec3> line;
    line.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples - 1);
        line.push_back(GetPoint(t) + glm::vec3(0, kLineHeight, 0));
    }
    lineRenderer->useWorldSpace = true;
    lineRenderer->SetPositions(std::move(line));
}

VT_REGISTER_COMPONENT(CustomPathManager)

} // namespace vantorra
