/*
 * Plays levels to their end with the autopilot and judges the chase camera's place after each
 * step. The loop steps the game, lets the drive do its work for that frame and then asks fault for
 * a problem, which comes back as text, empty when there is none. Faulty frames are counted but
 * only the first is described, and the level must also be completed.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/world/world_geometry.h"
#include "game/autoplay/autoplay_run.h"
#include "game/camera/smooth_follow.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace vantorra::test {
namespace {

struct LevelCase {
    int mode, level;
};

// Whole levels driven by the autopilot: on every frame the chase camera shows, its view of the bus
// is clear of the world, and it is neither inside a building nor under the terrain.
class ChaseCameraLevelsTest : public RealSceneTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    // Bodies with a rigidbody are left out because the bus is one: the ray towards it would
    // otherwise report the bus itself as the obstacle.
    static bool IsWorld(const vt::Collider* collider) {
        return collider && !collider->isTrigger() && !collider->attachedRigidbody();
    }

    // What is wrong with the camera's place this frame, or nothing.
    std::string fault(const vt::GameObject& camera, const vt::GameObject& bus) {
        const glm::vec3 eye = camera.transform().position();
        for (vt::Collider* inside : vt::Physics::OverlapSphere(eye, 0.3f))
            if (IsWorld(inside)) return "inside " + inside->gameObject().path();
        const glm::vec3 busTop = bus.transform().position() + glm::vec3(0, SmoothFollow::kRayStartHeight, 0);
        const glm::vec3 line = busTop - eye;
        // Looks at all the hits, since a trigger or a vehicle may lie in front of a wall; the ray
        // ends at the bus, so nothing behind it counts.
        for (const vt::RaycastHit& hit :
             vt::Physics::RaycastAll(eye, glm::normalize(line), glm::length(line)))
            if (IsWorld(hit.collider)) return "the view is blocked by " + hit.collider->gameObject().path();
        const vt::WorldGeometry* geometry = vt::WorldGeometry::Active();
        const auto& terrain = geometry->world()->description.terrain;
        // Asks for 1 m of clearance where the terrain reaches: over ground at 12 m, an eye at 12.9
        // m fails and one at 13 m passes.
        if (terrain && terrain->contains(eye.x, eye.z) && eye.y < terrain->heightAt(eye.x, eye.z) + 1.0f)
            return "at the terrain";
        return {};
    }
};

TEST_P(ChaseCameraLevelsTest, TheChaseCameraSeesTheBusFromTheOpenAllTheWay) {
    const LevelCase& c = GetParam();
    loadLevel(c.mode, c.level);
    std::ostringstream timeline;
    AutoplayDrive drive({c.mode, c.level, 30, 600}, timeline);
    vt::GameObject& camera = *gm().MainCamera;
    int watched = 0, faults = 0;
    std::string first;
    while (true) {
        step();
        // The answer is acted on only at the end of the loop, so the last frame is judged too.
        const bool going = drive.afterFrame();
        vt::GameObject* bus = gm().setup().bus();
        auto* follow = camera.GetComponent<SmoothFollow>();
        if (camera.activeInHierarchy() && bus && bus->activeInHierarchy() && follow->target) {
            ++watched;
            const std::string problem = fault(camera, *bus);
            if (!problem.empty() && faults++ == 0)
                first = problem + " at " + std::to_string(drive.gameSeconds()) + " s";
        }
        if (!going) break;
    }
    EXPECT_TRUE(drive.finish(AutoplayDrive::EarlyEnd::Failure).completed) << timeline.str();
    // Without enough judged frames, a camera that hardly ever showed would pass with no faults.
    EXPECT_GT(watched, 600);
    EXPECT_EQ(faults, 0) << "first: " << first << "\n" << timeline.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, ChaseCameraLevelsTest,
                         ::testing::Values(LevelCase{1, 1}, LevelCase{1, 5}, LevelCase{2, 1}, LevelCase{4, 1},
                                           LevelCase{4, 3}),
                         [](const auto& info) {
                             return "Mode" + std::to_string(info.param.mode) + "Level" +
                                    std::to_string(info.param.level);
                         });

} // namespace
} // namespace vantorra::test
