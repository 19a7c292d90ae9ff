/*
 * Runs small roadside and vehicle effects in bare scenes and checks what can be seen of them:
 * active flags, renderer state, rotation or material. Several objects are kept inactive until
 * their fields are filled and are then switched on, so the effect starts with its full setup. Time
 * advances through step and runFor, often with a chosen frame length, and the time scale is set to
 * its paused value where real time must be told from game time.
 */
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_feed.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/game_manager_u.h"
#include "game/vehicle/flare_anim1.h"
#include "game/vehicle/flare_handler.h"
#include "game/vehicle/frame_rotators.h"
#include "game/vehicle/material_assign.h"
#include "game/vehicle/object_rotation.h"
#include "game/vehicle/rotate_flare.h"
#include "game/vehicle/se_trotation_car.h"
#include "game/vehicle/spark.h"
#include "game/vehicle/wheelrotate.h"
#include "tests/support/game_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <set>

namespace vantorra::test {
namespace {

// Degrees the object has turned from where it was placed.
float TurnedDegrees(vt::GameObject* o) {
    // Measured from no rotation, so it fits only objects placed unrotated. It carries no direction
    // either: 100 degrees one way and 100 the other give the same number, and tests that care
    // check the direction or axis separately.
    return glm::degrees(glm::angle(o->transform().localRotation()));
}

class SceneryEffectsTest : public GameTest {
protected:
    SceneryEffectsTest() : GameTest(VT_TEST_DATA_DIR "/content") {}

    std::vector<vt::GameObject*> lamps(vt::GameObject* parent, int n) {
        std::vector<vt::GameObject*> made;
        for (int i = 0; i < n; ++i)
            made.push_back(makeObject("Lamp" + std::to_string(i), parent));
        return made;
    }
};

TEST_F(SceneryEffectsTest, WarningLightsAlternateAndHoldTheSecondPairWhilePaused) {
    vt::GameObject* post = makeObject("Warning");
    post->SetActive(false);
    auto* flare = post->AddComponent<FlareAnim1>();
    const auto lit = lamps(post, 4);
    for (auto* l : lit)
        flare->Flares.emplace_back(l);
    post->SetActive(true);
    step();
    // Besides returning the first pair's state, each call checks that the two lamps of a pair
    // agree and that the pairs differ, so lit[0] can stand for the whole post.
    auto firstPairLit = [&] {
        EXPECT_EQ(lit[0]->activeSelf(), lit[1]->activeSelf());
        EXPECT_EQ(lit[2]->activeSelf(), lit[3]->activeSelf());
        EXPECT_NE(lit[0]->activeSelf(), lit[2]->activeSelf()) << "one pair at a time";
        return lit[0]->activeSelf();
    };
    EXPECT_TRUE(firstPairLit());
    // 33 frames of 1/30 s make 1.1 s, a little over one phase. The extra 0.1 s adds up, so after
    // three such runs the check falls about 0.3 s into a phase, still well inside it.
    step(33, 1.0 / 30); // a second of real time
    EXPECT_FALSE(firstPairLit());
    step(33, 1.0 / 30);
    EXPECT_TRUE(firstPairLit());

    // The first pair's second is real time, the second pair's is game time, halted by the pause.
    step(33, 1.0 / 30);
    ASSERT_FALSE(firstPairLit());
    vt::Time::setTimeScale(GameManagerU::ZeroTime);
    step(90, 1.0 / 30);
    EXPECT_FALSE(firstPairLit()) << "the second pair stays lit through the pause";
    vt::Time::setTimeScale(1);
    // The second pair had used about 0.3 s of its second before the pause; 1.1 s more brings it to
    // 1.4 s, so the first pair has been lit for about 0.4 s.
    step(33, 1.0 / 30);
    EXPECT_TRUE(firstPairLit());
}

TEST_F(SceneryEffectsTest, ChainedFlaresLightOneAfterAnotherEvenWhilePaused) {
    vt::GameObject* first = makeObject("Flare0");
    first->SetActive(false);
    const auto chain = lamps(nullptr, 2);
    auto* link = first->AddComponent<FlareHandler>();
    link->otherFlare = chain[0];
    // Each flare is made inactive before its handler is added, so its delay can begin only when
    // the flare before it switches it on.
    chain[0]->SetActive(false);
    chain[0]->AddComponent<FlareHandler>()->otherFlare = chain[1];
    chain[1]->SetActive(false);

    vt::Time::setTimeScale(GameManagerU::ZeroTime);
    first->SetActive(true);
    step(4, 1.0 / 30); // 0.13 s
    EXPECT_FALSE(chain[0]->activeSelf());
    step(2, 1.0 / 30); // 0.2 s
    EXPECT_TRUE(chain[0]->activeSelf());
    EXPECT_FALSE(chain[1]->activeSelf());
    // One link takes more than 4 frames (0.133 s) and at most 6 (0.2 s), so two links are through
    // after 12 frames. Game time is paused throughout, which leaves real time to drive them.
    step(6, 1.0 / 30);
    EXPECT_TRUE(chain[1]->activeSelf());
}

TEST_F(SceneryEffectsTest, ABeaconIsLitOneSecondInThreeAndKeepsFlashing) {
    vt::GameObject* beacon = makeObject("Beacon");
    beacon->SetActive(false);
    auto* glow = beacon->AddComponent<vt::MeshRenderer>();
    vt::GameObject* halo = makeObject("Halo", beacon);
    auto* s = beacon->AddComponent<spark>();
    beacon->SetActive(true);
    step();
    int litFrames = 0;
    // 270 frames at the default 30 a second cover three whole cycles, so the count does not depend
    // on where in a cycle it starts; the tolerance of 4 absorbs switches that fall between frames.
    for (int frame = 0; frame < 30 * 9; ++frame) {
        step();
        litFrames += glow->enabled() ? 1 : 0;
        EXPECT_EQ(glow->enabled(), s->lit());
        EXPECT_EQ(halo->activeSelf(), s->lit());
        EXPECT_TRUE(beacon->activeSelf()) << "the object stays active, so its flashing goes on";
    }
    EXPECT_NEAR(litFrames, 90, 4) << "a third of nine seconds";
}

TEST_F(SceneryEffectsTest, RotatingBeamsTurnFullCirclesInTheirOwnTimes) {
    vt::GameObject* beacon = makeObject("Lighthouse");
    auto* beams = beacon->AddComponent<RotateFlare>();
    const auto pair = lamps(beacon, 2);
    beams->flares = {vt::Ref<vt::GameObject>(pair[0]), vt::Ref<vt::GameObject>(pair[1])};
    const glm::quat start0 = pair[0]->transform().rotation();
    step(15, 1.0 / 12); // 1.25 s
    // 360 * 1.25 / 2.5 gives 180 degrees, and 360 * 1.25 / 4.5 gives 100 for the slower beam.
    EXPECT_NEAR(TurnedDegrees(pair[0]), 180, 1) << "half of 2.5 s";
    EXPECT_NEAR(TurnedDegrees(pair[1]), 100, 1) << "1.25 s of 4.5 s";
    // TurnedDegrees cannot tell the direction, so the x axis is turned along with the beam: 100
    // degrees backwards about z takes it to y = -0.98, while forwards would give +0.98.
    EXPECT_LT((pair[1]->transform().rotation() * glm::vec3(1, 0, 0)).y, 0) << "the second turns back";
    step(15, 1.0 / 12); // 2.5 s: the first has come round
    // After a full circle the quaternion may come back with its sign flipped though the pose is
    // the same, hence the absolute value; the angle could read near 0 or near 360.
    EXPECT_NEAR(glm::abs(glm::dot(pair[0]->transform().rotation(), start0)), 1, 1e-4);
}

TEST_F(SceneryEffectsTest, FrameRotatorsTurnAFixedAngleEachFrameWhateverItsLength) {
    struct Case {
        const char* name;
        glm::vec3 axis;
        float perFrame;
    };
    const Case cases[] = {{"RotateBus", {0, 1, 0}, 0.3f},
                          {"RotateLayer", {0, 0, 1}, 0.3f},
                          {"rot", {1, 0, 0}, 5},
                          {"csRotate", {0, 0, 1}, 2}};
    std::vector<vt::GameObject*> props;
    for (const Case& c : cases) {
        vt::GameObject* prop = makeObject(c.name);
        if (std::string(c.name) == "RotateBus") prop->AddComponent<RotateBus>();
        if (std::string(c.name) == "RotateLayer") prop->AddComponent<RotateLayer>();
        if (std::string(c.name) == "rot") prop->AddComponent<rot>();
        if (std::string(c.name) == "csRotate") prop->AddComponent<csRotate>()->ZRotateSpeed = 2;
        props.push_back(prop);
    }
    // Twenty frames in two lengths, 0.83 s in all. A fixed angle a frame gives 6, 6, 100 and 40
    // degrees for the four cases; a turn scaled by frame time would not match.
    step(10, 1.0 / 60);
    step(10, 1.0 / 15);
    for (std::size_t i = 0; i < props.size(); ++i) {
        const glm::quat q = props[i]->transform().localRotation();
        EXPECT_NEAR(TurnedDegrees(props[i]), 20 * cases[i].perFrame, 0.05f) << cases[i].name;
        // The absolute value accepts a turn either way round, so this fixes the axis but not the
        // direction.
        EXPECT_NEAR(glm::abs(glm::dot(glm::axis(q), cases[i].axis)), 1, 1e-3) << cases[i].name;
    }
}

TEST_F(SceneryEffectsTest, AStepRotatorTurnsWithThePhysicsStepsOnlyWhileSwitchedOn) {
    vt::GameObject* fan = makeObject("Fan");
    auto* spin = fan->AddComponent<wheelrotate>();
    spin->Yaxis = true;
    spin->speed = 90;
    spin->IsInUpdate = false;
    runFor(1);
    EXPECT_NEAR(TurnedDegrees(fan), 0, 1e-3);
    spin->IsInUpdate = true;
    runFor(1, 20); // a slow frame rate makes several physics steps a frame; the turn is the same
    // At 90 degrees a second, the tolerance of 2 degrees allows about 0.02 s of turning more or
    // less.
    EXPECT_NEAR(TurnedDegrees(fan), 90, 2);
}

TEST_F(SceneryEffectsTest, KeyATurnsTheToyAQuarterRoundAboutItsPivotAndPressesWhileTurningAreIgnored) {
    vt::GameObject* pivot = makeObject("Hook");
    pivot->transform().setPosition({1, 2, 0});
    vt::GameObject* toy = makeObject("Toy");
    toy->transform().setPosition({1, 1, 0});
    auto* turn = toy->AddComponent<ObjectRotation>();
    turn->target = pivot;
    step();
    auto tap = [this] {
        vt::InputFeed::Key(vt::KeyCode::A, true);
        step();
        // Released only after the frame has seen the key down, so that the next tap counts as a
        // new press.
        vt::InputFeed::Key(vt::KeyCode::A, false);
    };
    tap();
    step(10);
    tap(); // while turning: no effect
    step(40);
    EXPECT_LE(turn->timer, 0);
    // The tolerance is about one frame of turning, 100 / 30 = 3.3 degrees. Had the second tap,
    // some 0.37 s in, restarted the timer, the toy would have turned more than 120 degrees.
    EXPECT_NEAR(TurnedDegrees(toy), 89.783f, 3.5f) << "100 degrees a second for 0.89783 s";
    const glm::vec3 p = toy->transform().position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(1, 2, 0)), 1, 1e-3) << "it swings round the hook";
    EXPECT_NEAR(p.z, 0, 1e-3) << "about the z axis";
}

TEST_F(SceneryEffectsTest, PassengersWearOneOfTheFirstFiveMaterials) {
    std::vector<vt::Asset<vt::Material>> shirts;
    for (int i = 0; i < 6; ++i)
        shirts.emplace_back(std::make_shared<vt::Material>("Shirt" + std::to_string(i)));
    std::set<const vt::Material*> worn;
    // Fixed seeds make the choices the same on each run, and 60 of them leave about 12 for each of
    // five materials if drawn evenly. The set holds plain pointers, which stay valid because
    // shirts keeps the materials through the test.
    for (int seed = 0; seed < 60; ++seed) {
        vt::Random::Seed(static_cast<std::uint64_t>(seed));
        vt::GameObject* person = makeObject("Person");
        person->SetActive(false);
        auto* body = makeObject("Body", person)->AddComponent<vt::MeshRenderer>();
        auto* dress = person->AddComponent<MaterialAssign1>();
        dress->materials = shirts;
        dress->passengers.emplace_back(&body->gameObject());
        person->SetActive(true);
        step();
        worn.insert(body->sharedMaterial());
        vt::GameObject::Destroy(person);
    }
    EXPECT_EQ(worn.size(), 5u);
    EXPECT_FALSE(worn.count(shirts[5].get())) << "the sixth is never chosen";

    // Too few to choose from: the model keeps its own, and the log says why.
    vt::GameObject* person = makeObject("Short");
    person->SetActive(false);
    auto* body = person->AddComponent<vt::MeshRenderer>();
    auto* dress = person->AddComponent<MaterialAssign>();
    dress->materials.assign(shirts.begin(), shirts.begin() + 4);
    dress->passengers.emplace_back(person);
    person->SetActive(true);
    step();
    // The renderer was given no material, so keeping its own means it still has none.
    EXPECT_EQ(body->sharedMaterial(), nullptr);
    EXPECT_TRUE(log().contains("MaterialAssign on Short: field materials has 4 entries, needs 5"));
}

TEST_F(SceneryEffectsTest, SetRotationsTakesAwayTheRollOnly) {
    vt::GameObject* car = makeObject("Car");
    auto* righting = car->AddComponent<SeTrotationCar>();
    EXPECT_EQ(SeTrotationCar::instance, righting);
    car->transform().setEulerAngles({10, 30, 25});
    righting->SetRotations();
    vt::GameObject* upright = makeObject("Upright");
    upright->transform().setEulerAngles({10, 30, 0});
    // Compares whole orientations, not Euler angles, because different angle triples can describe
    // the same pose.
    EXPECT_NEAR(glm::abs(glm::dot(car->transform().rotation(), upright->transform().rotation())), 1, 1e-5);
    vt::GameObject::Destroy(car);
    step();
    EXPECT_EQ(SeTrotationCar::instance, nullptr);
}

} // namespace
} // namespace vantorra::test
