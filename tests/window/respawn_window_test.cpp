/*
 * Plays a level with the keys until the bus has passed a respawn zone, tips the bus over through
 * its transform and checks where and how the respawn key puts it back. The order matters: the
 * saved state is set before the scene loads, the description is confirmed before the engine
 * starts, and the zone is noted before the bus is moved.
 */
#include "tests/window/game_window_fixture.h"

#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/respawner.h"
#include "tests/support/game_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vt {
namespace {

// City level 2 in a real window: the bus drives through its first respawn zone, lands on its side
// and the respawn key puts it back.
class RespawnWindow : public test::GameWindowTest {
protected:
    RespawnWindow() : GameWindowTest(1280, 720) {}

    // Reads the live instance, so this and bus() are used only after the level scene has loaded.
    vantorra::GameManagerU& gm() { return *vantorra::GameManagerU::instance; }
    GameObject& bus() { return *gm().setup().bus(); }
    // Holds the key for the given frames, then runs one more with it released, so that the next
    // press counts as a new one.
    void press(int sdlKey, int frames) {
        key(sdlKey, true);
        step(frames);
        key(sdlKey, false);
        step();
    }
    // With VT_KEEP_SCREENSHOTS, the picture is kept under the test's name and `what`.
    void keep(const char* what) {
        screenshot();
        if (const char* folder = std::getenv("VT_KEEP_SCREENSHOTS")) {
            const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            // The suffix keeps the two pictures of one test apart, as both are first written under
            // the test's name alone.
            std::filesystem::rename(std::string(folder) + "/" + name + ".png",
                                    std::string(folder) + "/" + name + "_" + what + ".png");
        }
    }
};

TEST_F(RespawnWindow, TheRespawnKeyPutsABusOnItsSideBackOnItsWheelsAtTheZoneItPassed) {
    vantorra::SaveData::Instance->isShowTutorial = true;
    vantorra::SaveData::Instance->Mode1_LastSelectedLevel = 2;
    vantorra::GameManager::Instance().CurrentModeSelected = 1;
    vantorra::GameManager::Instance().Initialized = true;
    ASSERT_TRUE(engine().scenes().loadNow(3));
    step(3);
    ASSERT_TRUE(UI::Press("/Canvas/levelDescriptionPanel/Card/OKButton"));
    step(6);
    press(SDLK_e, 2);
    step(45);
    press(SDLK_w, 150); // through the first respawn zone
    vantorra::Respawner* respawner = gm().setup().respawner();
    ASSERT_TRUE(respawner && respawner->respawnPoint);
    ASSERT_TRUE(respawner->respawnPoint->CompareTag("respawn"));
    const GameObject& zone = *respawner->respawnPoint;

    // Thrown onto its side beside the road.
    bus().transform().setPosition(bus().transform().position() + bus().transform().right() * 4.0f +
                                  glm::vec3(0, 1.5f, 0));
    // A quarter turn about z brings the up vector's y from about 1 to 0. The limit of 0.5 below
    // means a lean of more than 60 degrees once the bus has come to rest.
    bus().transform().Rotate({0, 0, 90});
    step(75);
    ASSERT_LT(bus().transform().up().y, 0.5f) << "on its side";
    keep("on_its_side");

    press(SDLK_r, 2);
    step(30);
    // An up.y of 0.95 allows a lean of about 18 degrees, enough for a sloping road.
    EXPECT_GT(bus().transform().up().y, 0.95f) << "back on its wheels";
    glm::vec3 off = bus().transform().position() - zone.transform().position();
    // Height is left out, so only the distance along the ground counts.
    off.y = 0;
    EXPECT_LT(glm::length(off), 1.0f) << "at the zone it drove through";
    EXPECT_FALSE(bus().GetComponent<Rigidbody>()->isKinematic()) << "free again half a second later";
    keep("respawned");
}

} // namespace
} // namespace vt
