/*
 * Tests how the bus answers to its controls, by setting inputs on VehicleController directly or by
 * pressing on-screen controls, then stepping the physics and reading speed, gear, steering and
 * pose. Speeds are in km/h and time advances in steps of 0.02 s, so an input shows its effect only
 * after some steps, while setters such as setSpeed are read back at once. Pedals and code inputs
 * are tested apart because they differ: a held brake pedal ends in reverse gear, a brake input set
 * by code does not.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/on_screen_pedal.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/wheel_visuals.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

// A 12 t bus on a long flat road along +z.
class VehicleTest : public EngineTest {
protected:
    VehicleTest() {
        // A mesh: Bullet's rays against very large boxes are off by centimetres.
        auto plane = std::make_shared<MeshData>();
        // There are 4000 m of road ahead of the start. The longest run, 60 s at 150 km/h (41.7
        // m/s), covers at most about 2500 m, so the bus can't drive off the end.
        plane->addQuad({-2000, 0, -2000}, {2000, 0, -2000}, {2000, 0, 4000}, {-2000, 0, 4000}, {0, 1, 0});
        makeObject("Road")->AddComponent<MeshCollider>()->setMesh(plane);
        bus_ = makeObject("Bus");
        // The bus starts a little above the road and drops onto its wheels, which is why several
        // tests let some time pass before they measure.
        bus_->transform().setPosition({0, 0.3f, 0});
        body_ = bus_->AddComponent<Rigidbody>();
        body_->setMass(12000);
        auto* box = bus_->AddComponent<BoxCollider>();
        box->setSize({2.5f, 2.6f, 11.5f});
        box->setCenter({0, 1.95f, 0});
        vc_ = bus_->AddComponent<VehicleController>();
        vc_->setEngineRunning(true);
    }
    // Adding 0.5 rounds to the nearest step: 0.6 / 0.02 may come out just under 30 in floating
    // point, and plain truncation would then run 29 steps.
    void seconds(float s) { step(static_cast<int>(s / 0.02f + 0.5f), 0.02); }

    GameObject* bus_;
    Rigidbody* body_;
    VehicleController* vc_;
};

class TopSpeedTest : public VehicleTest, public ::testing::WithParamInterface<float> {};

// The bus gets 50 s to reach the set speed and is then watched for 500 steps, or 10 s. Taking the
// lowest and highest speed over that time catches a speed that swings about the limit, which a
// single reading could miss.
TEST_P(TopSpeedTest, FullThrottleHoldsTheTopSpeedWithinTwoKmh) {
    vc_->setTopSpeed(GetParam());
    vc_->fuelInput = 1;
    seconds(50);
    float lowest = 1e9f, highest = 0;
    for (int i = 0; i < 500; ++i) {
        step(1, 0.02);
        lowest = std::min(lowest, vc_->speed());
        highest = std::max(highest, vc_->speed());
    }
    EXPECT_GE(lowest, GetParam() - 2);
    EXPECT_LE(highest, GetParam() + 2);
    EXPECT_GT(vc_->gear(), 0);
    EXPECT_GT(vc_->engineRPM(), 1000);
    EXPECT_NEAR(bus_->transform().position().x, 0.0f, 1.0f); // straight on
    EXPECT_GT(bus_->transform().up().y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TopSpeedTest, ::testing::Values(120.0f, 70.0f, 150.0f));

TEST_F(VehicleTest, TheBrakePedalAtAStandstillReversesAtUpToFortyKmh) {
    vc_->setTopSpeed(120);
    seconds(1);
    GameObject* controls = makeObject("Controls");
    // This pedal keeps its default kind, which acts as the gas. Nothing here ties the pedals to
    // the bus: the controller picks up their state by itself.
    auto* gas = controls->AddComponent<OnScreenPedal>();
    auto* brake = controls->AddComponent<OnScreenPedal>();
    brake->kind = PedalKind::Brake;
    brake->Press();
    float fastest = 0;
    for (int i = 0; i < 1500; ++i) {
        step(1, 0.02);
        fastest = std::max(fastest, vc_->speed());
    }
    EXPECT_LT(vc_->gear(), 0);
    // forwardSpeed is negative in reverse while speed is a magnitude, so the two checks together
    // hold the bus between 38 and 40.5 km/h backwards.
    EXPECT_LT(vc_->forwardSpeed(), -38.0f);
    EXPECT_LE(fastest, 40.0f + 0.5f);
    // In reverse gear maxSpeed reports the reverse limit instead of the 120 set above, which comes
    // back with the forward gears.
    EXPECT_EQ(vc_->maxSpeed(), 40.0f);

    // Gas brakes the reversing bus; stopped, it selects forward again and the limit returns.
    brake->Release();
    gas->Press();
    seconds(12);
    EXPECT_GE(vc_->gear(), 0);
    EXPECT_GT(vc_->forwardSpeed(), 20.0f);
    EXPECT_EQ(vc_->maxSpeed(), 120.0f);
}

TEST_F(VehicleTest, CodeDrivesBackwardsInReverseGearAndItsBrakeNeverReverses) {
    // Unlike the brake pedal, brakeInput held at a standstill must leave the gear alone; code that
    // wants to go backwards selects gear -1 and then uses fuelInput.
    vc_->brakeInput = 1;
    seconds(2);
    EXPECT_GE(vc_->gear(), 0);
    EXPECT_LT(vc_->speed(), 0.5f);
    vc_->brakeInput = 0;
    vc_->setGear(-1);
    vc_->fuelInput = 1;
    seconds(20);
    EXPECT_NEAR(vc_->forwardSpeed(), -40.0f, 2.0f);
}

TEST_F(VehicleTest, EngineStartSequenceAndNoDriveWithoutIt) {
    vc_->KillEngine();
    // The fuel input stays on for the whole test, so the bus stands still at first only for want
    // of an engine and pulls away without further input once it runs.
    vc_->fuelInput = 1;
    seconds(2);
    EXPECT_LT(vc_->speed(), 0.5f);
    int started = 0;
    Connection c = vc_->engineStarted.connect([&] { ++started; });
    vc_->StartEngine();
    EXPECT_TRUE(vc_->engineStarting());
    EXPECT_FALSE(vc_->engineRunning());
    // The start sequence must still be going on after 0.6 s and be over after 1.4 s. engineStarted
    // fires once, at its end rather than on the call.
    seconds(0.6f);
    EXPECT_TRUE(vc_->engineStarting());
    seconds(0.8f);
    EXPECT_FALSE(vc_->engineStarting());
    EXPECT_TRUE(vc_->engineRunning());
    EXPECT_EQ(started, 1);
    seconds(3);
    EXPECT_GT(vc_->speed(), 5.0f);
}

TEST_F(VehicleTest, SpeedAndEngineSpeedAreWritable) {
    seconds(1);
    vc_->setSpeed(70);
    // Read before any step, so the setter itself must change the body's speed.
    EXPECT_NEAR(vc_->speed(), 70.0f, 0.5f);
    seconds(0.1f);
    EXPECT_NEAR(vc_->speed(), 70.0f, 3.0f); // rolling on, slowly losing speed
    vc_->setSpeed(0);
    EXPECT_NEAR(vc_->speed(), 0.0f, 0.5f);
    vc_->setEngineRPM(0);
    EXPECT_EQ(vc_->engineRPM(), 0.0f);
    vc_->setEngineRPM(70);
    EXPECT_EQ(vc_->engineRPM(), 70.0f);
}

TEST_F(VehicleTest, PedalsSteeringModesBrakeLightsAndHandbrake) {
    GameObject* ui = makeObject("Controls");
    auto* gas = ui->AddComponent<OnScreenPedal>();
    auto* brake = makeObject("Brake", ui)->AddComponent<OnScreenPedal>();
    brake->kind = PedalKind::Brake;
    auto* right = makeObject("Right", ui)->AddComponent<OnScreenPedal>();
    right->kind = PedalKind::SteerRight;
    auto* wheel = ui->AddComponent<SteeringWheel>();
    // Each change is recorded in order, so the checks below also catch flicker: a second switching
    // on would add an entry even if the final state were right.
    std::vector<bool> lights;
    Connection c = vc_->brakeLightsChanged.connect([&](bool on) { lights.push_back(on); });

    bool cruise = false;
    gas->holdPressedWhile = [&] { return cruise; };
    cruise = true; // held down by the predicate alone
    seconds(6);
    EXPECT_GT(vc_->speed(), 10.0f);
    cruise = false;
    gas->Press();

    // The right button steers only in the buttons mode; the wheel only in the wheel mode.
    right->Press();
    vc_->setSteeringMode(SteeringMode::Wheel);
    seconds(0.5f);
    // The right button is still held, but in this mode only the wheel counts, and it is at rest.
    EXPECT_NEAR(vc_->appliedSteer(), 0.0f, 1e-6f);
    vc_->setSteeringMode(SteeringMode::Buttons);
    seconds(1);
    EXPECT_NEAR(vc_->appliedSteer(), 1.0f, 1e-6f);
    EXPECT_GT(bus_->transform().forward().x, 0.05f); // turning right, towards +x
    right->Release();
    vc_->setSteeringMode(SteeringMode::Wheel);
    wheel->setInput(-0.5f);
    seconds(1);
    EXPECT_NEAR(vc_->appliedSteer(), -0.5f, 1e-6f);
    vc_->setSteeringMode(SteeringMode::Tilt);
    TiltInput::setValue(0.25f);
    seconds(1);
    EXPECT_NEAR(vc_->appliedSteer(), 0.25f, 1e-6f);
    // The tilt value is static, not part of the bus, so it is put back for the rest of this test
    // and for later ones.
    TiltInput::setValue(0);

    // Braking lights the brake lights until the bus stands; held on, the pedal then reverses.
    gas->Release();
    brake->Press();
    int steps = 0;
    // The cap of 1000 steps keeps a bus that won't brake from looping for ever; the check below
    // asks for less than 400 steps, or 8 s.
    while (vc_->forwardSpeed() > 0.5f && steps < 1000) {
        step(1, 0.02);
        ++steps;
    }
    EXPECT_LT(steps, 400);
    EXPECT_THAT(lights, ::testing::ElementsAre(true));
    seconds(3);
    EXPECT_LT(vc_->gear(), 0);
    EXPECT_LT(vc_->forwardSpeed(), -5.0f);
    // The lights go out although the pedal is still down, because by now it drives the bus
    // backwards instead of braking it.
    EXPECT_THAT(lights, ::testing::ElementsAre(true, false));
    brake->Release();
    vc_->handbrakeInput = 1;
    seconds(0.1f);
    EXPECT_TRUE(vc_->brakeLights());
    vc_->handbrakeInput = 0;
    seconds(0.1f);
    EXPECT_FALSE(vc_->brakeLights());
}

TEST_F(VehicleTest, ResetPutsTheBusUprightAndAtRest) {
    vc_->fuelInput = 1;
    seconds(5);
    vc_->fuelInput = 0;
    // The right-hand rotation applies first: the bus is rolled 80 degrees about its own length,
    // then turned to a heading of 30. The roll leaves the forward axis alone, so a reset has to
    // remove the roll and keep the 30 degrees.
    bus_->transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 0, 1)));
    vc_->ResetVehicle();
    EXPECT_GT(bus_->transform().up().y, 0.999f);
    EXPECT_NEAR(glm::degrees(std::atan2(bus_->transform().forward().x, bus_->transform().forward().z)), 30.0f,
                0.5f);
    EXPECT_LT(glm::length(body_->velocity()), 1e-4f);
    seconds(2);
    EXPECT_LT(vc_->speed(), 0.5f);
    EXPECT_GT(bus_->transform().up().y, 0.99f);

    // The identity rotation (w comes first) faces the bus along +z. It is set down about a metre
    // up and needs the two seconds to land before its wheels can be grounded.
    vc_->ResetTo({5, 1, 50}, glm::quat(1, 0, 0, 0));
    seconds(2);
    EXPECT_NEAR(bus_->transform().position().x, 5.0f, 0.1f);
    EXPECT_NEAR(bus_->transform().position().z, 50.0f, 0.2f);
    EXPECT_TRUE(vc_->wheelGrounded(0));
}

TEST_F(VehicleTest, DrawnWheelsSpinWhileDrivingAndTheFrontOnesSteerWhereTheyStand) {
    std::vector<GameObject*> wheels;
    auto* visuals = bus_->AddComponent<WheelVisuals>();
    for (const char* name : {"FL", "FR", "RL", "RR"}) {
        wheels.push_back(makeObject(name, bus_));
        // All four stand on the same spot, so position can't be what tells front wheels from rear
        // ones.
        wheels.back()->transform().setLocalPosition({0, 0.5f, 0});
        visuals->wheels.emplace_back(wheels.back());
    }
    vc_->fuelInput = 1;
    vc_->steerInput = 1;
    seconds(2);
    // A wheel's axle is its local x axis. The local y axis is at right angles to it and so turns
    // with the spin; a dot product below 0.999 means it moved by more than about 2.6 degrees.
    const glm::vec3 rearAxleBefore = wheels[2]->transform().rotation() * glm::vec3(0, 1, 0);
    seconds(0.1f);
    const glm::vec3 rearAxleAfter = wheels[2]->transform().rotation() * glm::vec3(0, 1, 0);
    EXPECT_LT(glm::dot(rearAxleBefore, rearAxleAfter), 0.999f) << "the rear wheel spins";
    // Spinning keeps a wheel's axle; steering turns the front axles away from the rear ones.
    const glm::vec3 frontAxle = wheels[0]->transform().rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 rearAxle = wheels[2]->transform().rotation() * glm::vec3(1, 0, 0);
    // Both axles are read at the same moment, so the bus's own turning cancels out. The absolute
    // value treats an axle and its opposite direction as the same line.
    EXPECT_LT(std::abs(glm::dot(frontAxle, rearAxle)), 0.999f) << "the front wheel is turned";
    EXPECT_EQ(wheels[0]->transform().localPosition(), glm::vec3(0, 0.5f, 0)) << "positions stay put";
}

// The wheels' rays test only what lies near them, with bounds taken where things stand when the
// rays are cast: a board slid under a standing bus, a little further every step, lifts it, and the
// bus settles back once the board is pulled out again.
TEST_F(VehicleTest, WheelsMeetABoardThatSlidesUnderThemAndLeavesAgain) {
    seconds(3);
    const float standing = bus_->transform().position().y;
    GameObject* board = makeObject("Board");
    // The board spans x from -23 to -17, well clear of the bus, and y from 0 to 0.2, so it lies on
    // the road and should lift the bus by its 0.2 m thickness.
    board->transform().setPosition({-20, 0.1f, 0});
    // Kinematic, so the board goes where the test puts it and neither falls nor gives way under 12
    // t.
    board->AddComponent<Rigidbody>()->setIsKinematic(true);
    board->AddComponent<BoxCollider>()->setSize({6, 0.2f, 20});
    auto slideTo = [&](float x) {
        while (std::abs(board->transform().position().x - x) > 1e-3f) {
            glm::vec3 p = board->transform().position();
            // At most 5 cm per step, or 2.5 m/s, so 20 m take about 400 steps. The clamp shortens
            // the last step to end on x instead of swinging about it.
            p.x += std::clamp(x - p.x, -0.05f, 0.05f);
            board->transform().setPosition(p);
            step(1, 0.02);
        }
        seconds(3);
    };
    // Centred under the bus, the 6 x 20 m board reaches beyond its 2.5 x 11.5 m body on all sides,
    // so the four wheels all stand on it.
    slideTo(bus_->transform().position().x);
    EXPECT_NEAR(bus_->transform().position().y, standing + 0.2f, 0.05f);
    for (int wheel = 0; wheel < 4; ++wheel)
        EXPECT_TRUE(vc_->wheelGrounded(wheel)) << wheel;
    slideTo(bus_->transform().position().x + 20);
    EXPECT_NEAR(bus_->transform().position().y, standing, 0.05f);
}

} // namespace
} // namespace vt::test
