#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/single_instance.h"
#include "engine/nav/nav_mesh_path.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vt {
class LineRenderer;
}

namespace vantorra {

// The GPS line from the bus to the current objective, one per gameplay scene: every 0.1 s of game
// time it asks the navigation mesh for the path and draws its first 20 corners, each 5 m below
// the corner in the handler's own space (the handler stands 5 m up, so the line lies on the road).
class GpsHandler : public vt::Component {
    VT_COMPONENT(GpsHandler)
public:
    static vt::SingleInstance<GpsHandler> instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetTargetPoint(const glm::vec3& newTarget);
    // One redraw: the path query and the line. Keeps the last line without a target or a path.
    void Redraw();
    // The line's points for a path's corners: the first 20, each lowered by 5 m.
    static void LineFor(const std::vector<glm::vec3>& corners, std::vector<glm::vec3>& line);
    // Redraws run with a target so far.
    int redraws() const { return redraws_; }

    static constexpr int kMaxCorners = 20;
    static constexpr float kLineDrop = 5;
    static constexpr float kRedrawSeconds = 0.1f;

    vt::Ref<vt::LineRenderer> lineRenderer;
    // The objective marker on the map and the road, moved to each new target.
    vt::Ref<vt::GameObject> targetMarker;
    vt::Ref<vt::GameObject> PlayerPoint;
    glm::vec3 targetPoint{0.0f};
    bool hasTarget = false;
    std::vector<glm::vec3> points;
    vt::NavMeshPath path;
    float wait = kRedrawSeconds;

private:
    vt::Task RedrawLoop();
    glm::vec3 start() const;
    std::vector<glm::vec3> line_;
    int redraws_ = 0;
};

} // namespace vantorra
