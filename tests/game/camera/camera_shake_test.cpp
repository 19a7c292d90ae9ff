#include "engine/core/random.h"
#include "game/camera/camera_shake.h"
#include "tests/support/game_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

class CameraShakeTest : public GameTest {
protected:
    CameraShakeTest() : GameTest(VT_TEST_DATA_DIR "/content") { vt::Random::Seed(7); }

    // A camera under a rig, away from the rig's origin, that starts shaking at once.
    CameraShake& shake(bool limited) {
        vt::GameObject* rig = makeObject("Rig");
        rig->transform().setPosition({40, 2, -15});
        object_ = makeObject("Camera", rig);
        object_->transform().setLocalPosition(origin_);
        object_->SetActive(false);
        auto* shake = object_->AddComponent<CameraShake>();
        shake->shakeAmount = 0.3f;
        shake->speed = limited ? 0.5f : 20.0f;
        shake->smooth = 0.2f;
        shake->duration = 1;
        shake->Limited = limited;
        object_->SetActive(true);
        return *shake;
    }
    glm::vec3 offset() const { return object_->transform().localPosition() - origin_; }

    const glm::vec3 origin_{1.5f, 2.0f, -4.0f};
    vt::GameObject* object_ = nullptr;
};

TEST_F(CameraShakeTest, ALimitedShakeStaysWithinItsAmountAcrossTheViewAndEndsAfterItsDuration) {
    CameraShake& s = shake(true);
    float furthest = 0;
    int frames = 0;
    while (s.shaking() && frames < 200) {
        step();
        ++frames;
        EXPECT_LE(glm::length(offset()), s.shakeAmount + 1e-4f) << "frame " << frames;
        EXPECT_FLOAT_EQ(offset().z, 0) << "never along the view";
        furthest = std::max(furthest, glm::length(offset()));
    }
    EXPECT_GT(furthest, 0.05f) << "it did shake";
    // A step every 0.02 s (one a frame at 30 frames a second) adds 0.05 to the elapsed count, so
    // a duration of 1 is passed after 20 steps (21 if the sum lands exactly on 1).
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 21);
    const glm::vec3 resting = object_->transform().localPosition();
    step(30);
    EXPECT_EQ(object_->transform().localPosition(), resting) << "still after the end";
}

TEST_F(CameraShakeTest, AnUnlimitedShakeRunsUntilTheObjectIsDisabled) {
    CameraShake& s = shake(false);
    step(120);
    EXPECT_TRUE(s.shaking());
    EXPECT_LE(glm::length(offset()), s.shakeAmount + 1e-4f);
    const glm::vec3 before = object_->transform().localPosition();
    step(3);
    EXPECT_NE(object_->transform().localPosition(), before) << "still moving";

    object_->SetActive(false);
    EXPECT_FALSE(s.shaking());
    object_->SetActive(true);
    EXPECT_TRUE(s.shaking()) << "enabling again starts a new shake";
}

} // namespace
} // namespace vantorra::test
