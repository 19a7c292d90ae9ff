#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/single_instance.h"
#include "engine/nav/nav_mesh_path.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace vantorra {

class CustomPathManager;
class GameManagerU;
class OverView;
class PreviewCard;

// The route preview at the start of a level: 0.5 s after the start it builds the route from the
// bus to the first objective on the navigation mesh, and a camera rig flies along it out and back
// with easing, leaning into bends and pausing at points of interest. Its end starts the level's
// play. It also keeps the marker of the current objective, for the stops that follow.
class Objective_Controller : public vt::Component {
    VT_COMPONENT(Objective_Controller)
public:
    static vt::SingleInstance<Objective_Controller> instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A stop became the objective: the marker stands there and the preview aims at it.
    void SetTargetPoint(const glm::vec3& position, const glm::quat& rotation);
    void destroyTempPassenger();
    // The rig reached a point of interest: it almost stops there for waitForIntermediatePreview s.
    void InterMediatePointReach();
    // Builds the route and the curve from the path to the objective (once, 0.5 s after the start).
    void BuildRoute();

    // True from the start until the flight has finished or was skipped.
    bool previewRunning() const { return running_; }
    // Ends the flight now, as its last pause would.
    void SkipPreview();

    // Scene fields.
    std::string objectivePrefeb;
    vt::Ref<OverView> overView;
    vt::Ref<CustomPathManager> customPathManager;
    vt::Ref<vt::GameObject> windeEffect;
    std::string waypointPrefeb;
    vt::Ref<vt::GameObject> movingObject;
    // The skip bar shown while the flight runs.
    vt::Ref<vt::GameObject> previewPanel;
    // The level description, compact while the flight runs.
    vt::Ref<PreviewCard> descriptionCard;
    float easeSmoothness = 0.5f;
    int waitForPreview = 5;
    int waitForIntermediatePreview = 3;
    float t = 0.1f;
    float distanceInterval = 10;
    float speed = 0;
    float maxSpeed = 0.8f;
    float maxTiltAngle = 4;
    bool startMovment = true;
    bool forward = true;
    bool stop = false; // a leg is in progress
    float maxFieldOfView = 100;
    float minFieldOfView = 60;
    float tiltAngle = 0.1f;

    // Run-time state.
    vt::Ref<GameManagerU> gamemanager;
    vt::Ref<vt::GameObject> PlayerPoint;
    glm::vec3 targetPoint{0.0f};
    bool hasTarget = false;
    vt::Ref<vt::GameObject> tempPassenger;
    vt::NavMeshPath path;
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> intermediatePoints;
    vt::Ref<vt::GameObject> camera;
    bool curveGenerated = false;

    // Where a leg ends: the far end short of 1, the home end just below 0.
    static constexpr float kFarEnd = 0.99f;
    static constexpr float kHomeEnd = -0.00001f;
    static constexpr float kLegStartSpeed = 0.05f;
    static constexpr float kPauseSpeed = 0.01f;

private:
    vt::Task FlightSequence();
    vt::Task IntermediatePause();
    void moveAlongCurve(float dt);
    void ease(float dt);
    void lean(const glm::vec3& from, const glm::vec3& ahead, float dt);
    // Closes the preview; `startPlay`: the level's play starts (outside the race).
    void Finish(bool startPlay);
    void clearWaypoints();
    void setWindShown(bool shown);

    bool running_ = false;
    bool finishPending_ = false;
    bool pausing_ = false;
    float keptMaxSpeed_ = 0.8f;
    std::vector<vt::Ref<vt::GameObject>> waypointObjects_;
};

} // namespace vantorra
