#include "engine/audio/audio_source.h"
#include "engine/io/preferences.h"
#include "game/audio/sound_manager.h"
#include "game/core/preference_keys.h"
#include "game/gameplay/level.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

float ArmAngle(const vt::GameObject& barrier) {
    return barrier.transform().Find("Arm")->localEulerAngles().z;
}

// Off-road level 2's first barrier across the track, with the bus driving up to it at 36 km/h:
// its arm is raised before the bus gets to it, stays up while the bus passes and lowers once the
// bus has gone on; each swing is heard.
TEST_F(RealSceneTest, ABarrierRaisesItsArmBeforeTheBusWithItsSoundAndLowersItBehind) {
    vt::Preferences::SetInt(PreferenceKeys::TrafficDensity, 0); // nothing else on the track
    loadLevel(4, 2);
    startDriving();
    vt::Transform* found = Level::instance->gameObject().transform().Find("Barriers/Barrier1");
    ASSERT_NE(found, nullptr);
    const vt::GameObject& barrier = found->gameObject();
    vt::AudioSource* sound = gm().SoundsManager->barrierSound.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(ArmAngle(barrier), 0, 0.5f) << "closed while the bus is far away";

    // The bus on the track 45 m short of the barrier, facing it.
    const glm::vec3 ahead = barrier.transform().forward();
    vt::GameObject* place = makeObject("Approach");
    place->transform().setPositionAndRotation(barrier.transform().position() - ahead * 45.0f +
                                                  glm::vec3(0, 0.3f, 0),
                                              barrier.transform().rotation());
    gm().setup().returnBusTo(place);
    step(5, 0.02);
    auto along = [&] {
        return glm::dot(gm().setup().bus()->transform().position() - barrier.transform().position(), ahead);
    };
    const int shotsBefore = sound->oneShotCount();
    float raisedAt = 1e9f;
    int shotsOpening = 0;
    for (int steps = 0; along() < -2.0f; ++steps) {
        ASSERT_LT(steps, 1500) << "the bus reaches the barrier within 30 s, stopped at " << along();
        bus().setSpeed(36);
        step(1, 0.02);
        if (sound->oneShotCount() > shotsBefore)
            shotsOpening = std::max(shotsOpening, sound->oneShotCount() - shotsBefore);
        if (raisedAt > 1e8f && ArmAngle(barrier) > 75.0f) raisedAt = along();
    }
    EXPECT_EQ(shotsOpening, 1) << "the opening is heard";
    EXPECT_LT(raisedAt, -5.0f) << "raised before the bus reaches it";
    const int shotsPassing = sound->oneShotCount();
    bool closing = false;
    for (int steps = 0; along() < 40.0f; ++steps) {
        ASSERT_LT(steps, 1500) << "the bus passes the barrier within 30 s, stopped at " << along();
        bus().setSpeed(36);
        step(1, 0.02);
        if (along() < 25.0f) {
            EXPECT_GT(ArmAngle(barrier), 75.0f) << "stays up while the bus passes, at " << along();
        }
        closing = closing || sound->oneShotCount() > shotsPassing;
    }
    EXPECT_TRUE(closing) << "the closing is heard too";
    runFor(1.5);
    EXPECT_NEAR(ArmAngle(barrier), 0, 0.5f);
    EXPECT_EQ(errors(), "");
}

} // namespace
} // namespace vantorra::test
