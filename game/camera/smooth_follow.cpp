/*
 * Follows the target from behind and above or, when isStore is set, orbits it by touch. Start
 * schedules find_target, which takes the bus from the game manager and picks distance and height
 * by its name. LateUpdate seeds the smoothed values from the camera's own pose on its first pass
 * after enabling, then runs one of the two modes. Only follow sends its position through
 * unblocked, which keeps the camera above the terrain and on the near side of static obstacles.
 */
#include "game/camera/smooth_follow.h"

#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world_geometry.h"
#include "game/camera/follow_math.h"
#include "game/gameplay/game_manager_u.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace vantorra {
namespace {

// Pairs a bus object's name with the distance and height that suit it.
struct NamedPlacement {
    std::string_view name;
    SmoothFollow::Placement placement;
};

// The game's own bus names first, then this garage's six buses, longer ones from further back.
constexpr std::array kPlacements{
    NamedPlacement{"6_bus_New_Compressed", {16, 5}},
    NamedPlacement{"bus1", {16, 5}},
    NamedPlacement{"5_opt", {16, 6}},
    NamedPlacement{"3. Red Bus", {19, 6.6f}},
    NamedPlacement{"bus2_A_Compressed", {17, 8}},
    NamedPlacement{"CityRunner", {16, 5.5f}},
    NamedPlacement{"MetroGlide", {16, 5.5f}},
    NamedPlacement{"GreenLine", {16.5f, 5.6f}},
    NamedPlacement{"SunsetCoach", {17.5f, 6}},
    NamedPlacement{"NightExpress", {17, 5.8f}},
    NamedPlacement{"AlpineTourer", {18, 6.2f}},
};
// For buses whose name is not in the table: 17 back and 5 up.
constexpr SmoothFollow::Placement kOtherBus{17, 5};

// The terrain's height under a point, or nothing where the world has no terrain there.
bool TerrainHeightAt(float x, float z, float& height) {
    // height is written only on success, so the caller has to test the result before using it.
    const vt::WorldGeometry* geometry = vt::WorldGeometry::Active();
    if (!geometry || !geometry->world()) return false;
    const auto& terrain = geometry->world()->description.terrain;
    if (!terrain || !terrain->contains(x, z)) return false;
    height = terrain->heightAt(x, z);
    return true;
}

} // namespace

// The match is exact, including case and punctuation, so renaming a bus object without changing
// the table gives it kOtherBus.
SmoothFollow::Placement SmoothFollow::PlacementFor(std::string_view busName) {
    for (const NamedPlacement& entry : kPlacements)
        if (entry.name == busName) return entry.placement;
    return kOtherBus;
}

void SmoothFollow::Fields(vt::FieldVisitor& f) {
    f("isStore", isStore);
    f("target", target);
    f("playerRigid", playerRigid);
    f("distance", distance);
    f("height", height);
    f("rotationDamping", rotationDamping);
    f("heightDamping", heightDamping);
    f("xSpeed", xSpeed);
    f("ySpeed", ySpeed);
    f("yMinLimit", yMinLimit);
    f("yMaxLimit", yMaxLimit);
    f("smoothTime", smoothTime);
    f("lookAtHeight", lookAtHeight);
}

void SmoothFollow::OnEnable() {
    // Makes the next LateUpdate start from the camera's pose at that moment, not from smoothed
    // values left over from before it was disabled.
    tracking_ = false;
}

void SmoothFollow::Start() {
    const glm::vec3 angles = transform().eulerAngles();
    rotationYAxis = angles.y;
    // Pitch as a signed angle, 350 becoming -10, so that it can be compared with limits on both
    // sides of zero.
    rotationXAxis = angles.x > 180 ? angles.x - 360 : angles.x;
    // Until this delayed call runs, the camera works with the target, distance and height that it
    // already has.
    Invoke(VT_OP(SmoothFollow, find_target), 0.1f);
}

void SmoothFollow::find_target() {
    GameManagerU* controller = GameManagerU::instance.get();
    if (!controller) return; // a menu scene: the scene's target stays
    vt::GameObject* bus = controller->setup().bus();
    // Once there is a controller its answer replaces the target even when it is null, and
    // LateUpdate then does nothing. Distance and height change only when a bus is found.
    target = bus;
    playerRigid = bus ? bus->GetComponent<vt::Rigidbody>() : nullptr;
    if (!bus) return;
    const Placement placement = PlacementFor(bus->name());
    distance = placement.distance;
    height = placement.height;
}

void SmoothFollow::LateUpdate() {
    if (!target) return;
    const float dt = vt::Time::deltaTime();
    if (!tracking_) {
        yaw_ = transform().eulerAngles().y;
        followHeight_ = transform().position().y;
        // With no earlier limit to ease out from, the first call of unblocked takes its whole
        // allowed distance at once.
        clearDistance_ = std::numeric_limits<float>::max();
        tracking_ = true;
    }
    if (isStore)
        orbit(dt);
    else
        follow(dt);
}

glm::vec3 SmoothFollow::lookPoint() const {
    return target->transform().position() + glm::vec3(0, lookAtHeight, 0);
}

void SmoothFollow::follow(float dt) {
    vt::Transform& self = transform();
    const vt::Transform& followed = target->transform();
    const float wantedYaw = followed.eulerAngles().y;
    const float wantedHeight = followed.position().y + height;
    // Goes the shorter way round: from 350 towards 10 with a factor of 0.1, the result is 352, not
    // 316.
    yaw_ = follow::LerpAngle(yaw_, wantedYaw, rotationDamping * dt);
    followHeight_ = follow::Lerp(followHeight_, wantedHeight, heightDamping * dt);

    // Only the smoothed yaw turns the offset, so the bus's pitch and roll on slopes do not swing
    // the camera.
    glm::vec3 wanted = followed.position() - vt::EulerDegrees({0, yaw_, 0}) * glm::vec3(0, 0, distance);
    wanted.y = followHeight_;
    self.setPosition(unblocked(wanted, dt));
    // Aims after the move, from the place that unblocked actually allowed.
    self.LookAt(lookPoint(), {0, 1, 0});
}

void SmoothFollow::orbit(float dt) {
    if (vt::Input::touchCount() == 1) {
        const vt::Touch touch = vt::Input::GetTouch(0);
        if (touch.phase == vt::TouchPhase::Moved) {
            // A drag adds to a velocity that turns the camera on every frame and fades below, so
            // the orbit coasts on after the finger lifts.
            velocityX += xSpeed * touch.deltaPosition.x * 0.02f;
            velocityY += ySpeed * touch.deltaPosition.y * 0.02f;
            start = false;
        }
    }
    // While start is set the camera keeps its pose. A moving touch clears it, and the orbit then
    // runs on without a finger.
    if (start) return;

    vt::Transform& self = transform();
    const vt::Transform& followed = target->transform();
    followHeight_ = follow::Lerp(self.position().y, followed.position().y + height, heightDamping * dt);
    rotationYAxis += velocityX;
    rotationXAxis = follow::ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    const glm::quat rotation = vt::EulerDegrees({rotationXAxis, rotationYAxis, 0});
    self.setRotation(rotation);
    glm::vec3 position = followed.position() + rotation * glm::vec3(0, 0, -distance);
    velocityX = follow::Lerp(velocityX, 0, dt * smoothTime);
    velocityY = follow::Lerp(velocityY, 0, dt * smoothTime);
    // The smoothed height replaces the one the pitch would give, so pitch only changes the
    // horizontal distance: at 60 degrees a distance of 16 leaves 8. LookAt below then aims again
    // from the final place.
    position.y = followHeight_;
    self.setPosition(position);
    self.LookAt(followed.position(), {0, 1, 0});
}

// Returns the nearest place to the wanted one that terrain and static obstacles allow, and carries
// clearDistance_ over to the next frame.
glm::vec3 SmoothFollow::unblocked(const glm::vec3& wanted, float dt) {
    glm::vec3 place = wanted;
    float ground = 0;
    // Raised before the obstacle test, so that the ray runs to the corrected place.
    if (TerrainHeightAt(place.x, place.z, ground)) place.y = std::max(place.y, ground + kGroundClearance);

    const glm::vec3 from = target->transform().position() + glm::vec3(0, kRayStartHeight, 0);
    const glm::vec3 line = place - from;
    const float full = glm::length(line);
    // So short a line has no usable direction, and blockedAt divides by its length.
    if (full < 1e-3f) return place;
    float hit = full;
    const float allowed = blockedAt(from, place, hit) ? std::max(0.0f, hit - kObstacleMargin) : full;
    // In at once, so the bus never disappears behind a wall; back out gently once clear.
    clearDistance_ =
        allowed < clearDistance_ ? allowed : std::min(allowed, clearDistance_ + kPullOutSpeed * dt);
    // The camera stays on the line to its wanted place: a clear distance of 8 out of 16 puts it
    // halfway.
    return from + line * (clearDistance_ / full);
}

// The first hit that passes both filters decides, and hitDistance stays unchanged when there is
// none. The ray runs kObstacleMargin beyond the end point, so a wall just behind the camera also
// pushes it forward; the hit distance less the margin therefore never exceeds the full length.
bool SmoothFollow::blockedAt(const glm::vec3& from, const glm::vec3& to, float& hitDistance) const {
    const glm::vec3 line = to - from;
    const float length = glm::length(line);
    // The static world only: buildings, terrain and ground. Vehicles and people come and go.
    for (const vt::RaycastHit& hit :
         vt::Physics::RaycastAll(from, line / length, length + kObstacleMargin, vt::Physics::AllLayers,
                                 vt::QueryTriggers::Ignore)) {
        if (hit.rigidbody) continue;
        const vt::GameObject* object = hit.gameObject();
        // Skips colliders of the target itself that report no rigidbody; the ray starts at the bus
        // and could otherwise stop on its body.
        if (object && object->transform().IsChildOf(target->transform())) continue;
        hitDistance = hit.distance;
        return true;
    }
    return false;
}

VT_REGISTER_COMPONENT(SmoothFollow, [](vt::Operations<SmoothFollow>& ops) {
    ops("find_target", &SmoothFollow::find_target);
})

} // namespace vantorra
