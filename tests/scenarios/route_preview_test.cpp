#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/route/custom_path_manager.h"
#include "game/route/objective_controller.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace vantorra::test {
namespace {

const std::string kCard = "/Canvas/levelDescriptionPanel/Card";

// Distance across the ground from `p` to the polyline through `corners`.
float FlatDistanceToPath(glm::vec3 p, const std::vector<glm::vec3>& corners) {
    float nearest = std::numeric_limits<float>::max();
    const glm::vec2 q(p.x, p.z);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const glm::vec2 a(corners[i].x, corners[i].z), b(corners[i + 1].x, corners[i + 1].z);
        const glm::vec2 ab = b - a;
        const float u =
            glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
        nearest = std::min(nearest, glm::distance(q, a + ab * u));
    }
    return nearest;
}

vt::Rect ScreenRectOf(const std::string& path) {
    vt::GameObject* object = vt::GameObject::Find(path);
    return object ? object->GetComponent<vt::RectTransform>()->screenRect() : vt::Rect{};
}

} // namespace

// The preview's curve runs over the route the navigation mesh found, from the bus to the first
// stop, in every mode that has a preview; the rig flies on it.
TEST_F(RealSceneTest, ThePreviewFliesAlongTheRouteFromTheBusToTheFirstStop) {
    for (auto [mode, level] : {std::pair{1, 3}, {2, 1}, {4, 1}}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
        loadLevel(mode, level);
        runFor(0.7);
        Objective_Controller& preview = *Objective_Controller::instance;
        ASSERT_TRUE(preview.curveGenerated);
        const CustomPathManager& curve = *preview.customPathManager;
        EXPECT_LT(glm::distance(curve.GetPoint(1), preview.targetPoint), 0.01f);
        for (float t = 0; t <= 1.0f; t += 0.05f)
            EXPECT_LT(FlatDistanceToPath(curve.GetPoint(t), preview.path.corners), 1.0f) << "t " << t;
        runFor(preview.waitForPreview + 2.0);
        const glm::vec3 rig = preview.movingObject->transform().position();
        EXPECT_LT(FlatDistanceToPath(rig, preview.path.corners), 1.0f);
    }
}

// While the flight runs the description is a card along the bottom with the scene clear above
// it, under the skip bar's canvas; START skips the flight and starts the level, and the
// card is whole again.
TEST_F(RealSceneTest, TheDescriptionIsALowCardDuringThePreviewAndStartStartsTheLevel) {
    loadLevel(1, 3);
    runFor(1);
    ASSERT_TRUE(Objective_Controller::instance->previewRunning());
    const vt::Rect screen = ScreenRectOf("/Canvas");
    const vt::Rect card = ScreenRectOf(kCard);
    const vt::RectTransform* cardRect = vt::GameObject::Find(kCard)->GetComponent<vt::RectTransform>();
    EXPECT_LT(card.height, screen.height / 3);
    EXPECT_LT(card.y + card.height, screen.y + screen.height / 3) << "in the bottom third";
    EXPECT_EQ(vt::GameObject::Find("/Canvas/levelDescriptionPanel")->GetComponent<vt::Image>()->color.a, 0);
    EXPECT_FALSE(shown(kCard + "/MissionLabel"));
    EXPECT_TRUE(shown("/PreviewCanvas/CardHint"));
    EXPECT_GT(vt::GameObject::Find("/PreviewCanvas")->GetComponent<vt::Canvas>()->sortingOrder,
              vt::GameObject::Find("/Canvas")->GetComponent<vt::Canvas>()->sortingOrder);

    press(kOk);
    runFor(0.2);
    EXPECT_FALSE(Objective_Controller::instance->previewRunning());
    EXPECT_EQ(GameManager::Instance().OkStartLevel, 1);
    EXPECT_TRUE(shown(kHud + "engineBtn"));
    EXPECT_FALSE(shown("/PreviewCanvas/PreviewPanel"));
    EXPECT_FALSE(shown("/PreviewCanvas/CardHint"));
    EXPECT_GT(cardRect->sizeDelta().y, screen.height / 3) << "the full card again";
}

} // namespace vantorra::test
