#include "engine/traffic/moving_body_bounds.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace vt::test {
namespace {

TEST(MovingBodyBoundsTest, SegmentMeetsTheBoxOnlyWhereItPassesThrough) {
    const MovingBodyBounds::Box box{{0, 0, 0}, {2, 2, 2}};
    struct Case {
        glm::vec3 from, to;
        bool meets;
    } cases[] = {
        {{-1, 1, 1}, {3, 1, 1}, true},       // straight through
        {{1, 1, 1}, {1, 1, 1}, true},        // a point inside
        {{3, 1, 1}, {-1, 1, 1}, true},       // through, the other way
        {{-3, 1, 1}, {-0.1f, 1, 1}, false},  // stops short
        {{-1, 3, 1}, {3, 3, 1}, false},      // parallel, above
        {{-1, 2, 1}, {3, 2, 1}, true},       // along a face
        {{-1, -1, 1}, {3, 3, 1}, true},      // diagonally across a corner
        {{-1, 0.5f, 1}, {1.5f, 3, 1}, true}, // in through a side, out through the top
        {{-2, 1, 1}, {1, 4, 1}, false},      // passes the corner outside
        {{5, 5, 5}, {6, 6, 6}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovingBodyBounds::SegmentMeets(box, c.from, c.to), c.meets)
            << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";
}

// Whatever body a ray of the physics world meets, the bounds say the segment may meet one: the
// traffic's skipped queries are exactly those that would have found nothing but the passed over.
TEST_F(EngineTest, EveryBodyARayMeetsLiesInTheGatheredBounds) {
    auto addBody = [&](const char* name, const glm::vec3& at, const glm::quat& rotation, bool sphere) {
        GameObject* object = makeObject(name);
        object->transform().setPositionAndRotation(at, rotation);
        object->AddComponent<Rigidbody>()->setIsKinematic(true);
        if (sphere)
            object->AddComponent<SphereCollider>()->setRadius(0.4f);
        else
            object->AddComponent<BoxCollider>()->setSize({2.5f, 2.6f, 11.5f});
        return object->GetComponent<Rigidbody>();
    };
    GameObject* bus =
        &addBody("Bus", {0, 1.3f, 0}, glm::angleAxis(0.6f, glm::vec3(0, 1, 0)), false)->gameObject();
    addBody("Walker", {6, 0.9f, 3}, glm::quat(1, 0, 0, 0), true);
    Rigidbody* passed = addBody("Car", {-6, 0.8f, -4}, glm::angleAxis(1.2f, glm::vec3(0, 1, 0)), false);
    GameObject* wall = makeObject("Wall");
    wall->transform().setPosition({0, 1, 8});
    wall->AddComponent<BoxCollider>()->setSize({20, 2, 1});
    step(2);

    MovingBodyBounds bounds;
    std::mt19937 random(7);
    const auto checkRays = [&](const char* when) {
        std::uniform_real_distribution<float> coordinate(-12, 12), height(0, 3);
        int hits = 0, skipped = 0;
        for (int i = 0; i < 3000; ++i) {
            const glm::vec3 from(coordinate(random), height(random), coordinate(random));
            const glm::vec3 to(coordinate(random), height(random), coordinate(random));
            const glm::vec3 along = to - from;
            RaycastHit hit;
            const bool meetsBody = Physics::Raycast(from, along, hit, glm::length(along)) && hit.rigidbody &&
                                   hit.rigidbody != passed;
            const bool mayMeet = bounds.segmentMeetsAny(from, to);
            if (meetsBody) {
                ++hits;
                EXPECT_TRUE(mayMeet) << when << ": ray " << i;
            }
            if (!mayMeet) ++skipped;
        }
        EXPECT_GT(hits, 100) << when;
        EXPECT_GT(skipped, 1000) << when;
    };
    bounds.gather({passed->bulletBody()});
    EXPECT_EQ(bounds.size(), 2u) << "the static wall and the passed-over car are left out";
    checkRays("first look");

    // The same bodies moved by a step, then one more body: each look sees them where they are now.
    bus->transform().setPosition({2, 1.3f, -3});
    step(1);
    bounds.gather({passed->bulletBody()});
    checkRays("after a move");
    addBody("Walker2", {-3, 0.9f, 5}, glm::quat(1, 0, 0, 0), true);
    step(1);
    bounds.gather({passed->bulletBody()});
    EXPECT_EQ(bounds.size(), 3u);
    checkRays("after a new body");
}

} // namespace
} // namespace vt::test
