/*
 * Drives the real city scene to the driver's seat and checks the dashboard screen by its pixels.
 * The fixture starts the level through the game's own buttons, then projects the screen's bounds
 * into the picture to find the area to sample. The test compares that area between a forward and a
 * reversing screenshot.
 */
#include "tests/window/game_window_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"
#include "tests/support/game_fixture.h"

#include <set>

namespace vt {
namespace {

// City level 2 in the real scene, seen from the driver's seat.
class DashboardScreen : public test::GameWindowTest {
protected:
    DashboardScreen() : GameWindowTest(1280, 720) {}

    void SetUp() override {
        WindowTest::SetUp();
        // A skip raised in the base SetUp() ends that function alone, so this one has to return as
        // well.
        if (IsSkipped()) return;
        // The save data, mode and level are set before the scene loads, so that its start-up
        // already finds them.
        vantorra::SaveData::Instance->isShowTutorial = true;
        vantorra::SaveData::Instance->Mode1_LastSelectedLevel = 2;
        vantorra::GameManager::Instance().CurrentModeSelected = 1;
        vantorra::GameManager::Instance().Initialized = true;
        ASSERT_TRUE(engine().scenes().loadNow(3));
        step(3);
        ASSERT_TRUE(UI::Press("/Canvas/levelDescriptionPanel/Card/OKButton"));
        step(6);
        ASSERT_TRUE(UI::Press("/Canvas/GamePlayPanel/UIGrp/engineBtn/Button"));
        step(45);
        ASSERT_TRUE(UI::Press("/Canvas/GamePlayPanel/UIGrp/MycameraBtn"));
        step(6);
        // Guards the tests: from another view the area would be measured through the wrong camera.
        ASSERT_TRUE(rig().Inercam) << "the driver's seat";
    }

    vantorra::Camera_Manager& rig() { return *vantorra::GameManagerU::instance->setup().cameraRig(); }

    // The screen's rectangle in the picture (fractions from the top-left), from the active camera.
    glm::vec4 screenArea() {
        const Camera* view = vantorra::GameManagerU::instance->hud().activeCamera();
        const Bounds box = rig().rawImage->bounds();
        // Starts inside out, so the first projected corner replaces both limits.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (float x : {box.min().x, box.max().x})
            for (float y : {box.min().y, box.max().y})
                for (float z : {box.min().z, box.max().z}) {
                    glm::vec3 p = view->WorldToViewportPoint({x, y, z});
                    // Viewport y grows upwards and picture rows grow downwards, so a height of 0.9
                    // becomes 0.1.
                    lo = glm::min(lo, glm::vec2(p.x, 1 - p.y));
                    hi = glm::max(hi, glm::vec2(p.x, 1 - p.y));
                }
        // A margin inside the edges, clear of the screen's frame.
        const glm::vec2 inset = (hi - lo) * 0.2f;
        // Takes a fifth off each side: an extent from 0.2 to 0.7 shrinks to 0.3 to 0.6.
        return {lo + inset, hi - inset};
    }
    std::set<int> coloursIn(const test::Picture& p, glm::vec4 a) {
        std::set<int> colours;
        for (int y = static_cast<int>(a.y * p.height); y < static_cast<int>(a.w * p.height); ++y)
            for (int x = static_cast<int>(a.x * p.width); x < static_cast<int>(a.z * p.width); ++x) {
                test::Picture::Pixel c = p.at(x, y);
                // Packs a pixel into one number, so (1, 2, 3) becomes 0x010203 and equal colours
                // count once.
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        return colours;
    }
};

TEST_F(DashboardScreen, ShowsTheMapDrivingForwardAndTheViewBehindTheBusWhileReversing) {
    const glm::vec4 area = screenArea();
    // A degenerate or off-view area would make the colour counts below meaningless.
    ASSERT_GT(area.z - area.x, 0.02f) << "the screen is in view";
    test::Picture forward = screenshot();
    const std::set<int> map = coloursIn(forward, area);
    EXPECT_GT(map.size(), 3u) << "a picture, not a blank screen";

    rig().GetComponent<VehicleController>()->setGear(-1);
    step(3);
    test::Picture reversing = screenshot();
    const std::set<int> rear = coloursIn(reversing, area);
    EXPECT_GT(rear.size(), 3u);
    // Both means use the area measured once at the start, so the screen has to stay in place
    // between the pictures.
    const test::Picture::Pixel a = forward.mean(area.x, area.y, area.z, area.w);
    const test::Picture::Pixel b = reversing.mean(area.x, area.y, area.z, area.w);
    // Sums the channel differences: (100, 100, 100) against (90, 90, 85) gives 35 and passes.
    EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 30)
        << "the rear view replaces the map";
}

} // namespace
} // namespace vt
