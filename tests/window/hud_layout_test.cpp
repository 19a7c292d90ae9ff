#include "tests/window/window_fixture.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"
#include "tests/support/game_fixture.h"

#include <SDL.h>

#include <optional>
#include <sstream>

namespace vt {
namespace {

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return s.str();
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = a.Intersection(b);
    return i.width > 0.5f && i.height > 0.5f;
}

// Everything drawn under an object that is in view, as one screen rectangle.
std::optional<Rect> DrawnRect(const GameObject& object) {
    std::optional<Rect> all;
    if (!object.activeInHierarchy()) return all;
    for (Graphic* g : object.GetComponentsInChildren<Graphic>()) {
        if (!g->gameObject().activeInHierarchy() || !g->rectTransform()) continue;
        const Rect r = g->rectTransform()->screenRect();
        all = all ? Rect::FromMinMax(glm::min(all->min(), r.min()), glm::max(all->max(), r.max())) : r;
    }
    return all;
}

// City level 2 in a real window, driven by a returning player with the keys, at a window size.
class DrivingScreen : public test::WindowTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    DrivingScreen() : WindowTest(VT_DEFAULT_CONTENT_DIR, GetParam().x, GetParam().y) {
        vantorra::test::ResetGameRecords();
    }
    ~DrivingScreen() override { vantorra::test::ResetGameRecords(); }

    void startLevel() {
        vantorra::SaveData::Instance->isShowTutorial = true;
        vantorra::SaveData::Instance->Mode1_LastSelectedLevel = 2;
        vantorra::GameManager::Instance().CurrentModeSelected = 1;
        vantorra::GameManager::Instance().Initialized = true;
        ASSERT_TRUE(engine().scenes().loadNow(3));
        step(3);
        click("Canvas/levelDescriptionPanel/Card/OKButton");
        step(6);
    }
    void click(const char* path) {
        GameObject* control = GameObject::Find(path);
        ASSERT_NE(control, nullptr) << path;
        const glm::vec2 centre = control->GetComponent<RectTransform>()->screenRect().center();
        mouseClick(static_cast<int>(centre.x), height_ - static_cast<int>(centre.y));
        step(2);
    }
    void tap(int sdlKey) {
        key(sdlKey, true);
        step();
        key(sdlKey, false);
        step();
    }
    // Where the chase view draws the bus: the lower middle of the picture (the chase view's own
    // window test finds its paint there), with a margin; pixels from the bottom-left corner.
    Rect busRect() const {
        return Rect::FromMinMax(glm::vec2(width_ * 0.40f, height_ * 0.15f),
                                glm::vec2(width_ * 0.60f, height_ * 0.56f));
    }
};

TEST_P(DrivingScreen, NoControlOverlapsAnotherOrTheBus) {
    startLevel();
    // The engine button waits above the bus; E starts the engine, and the camera key reaches the
    // camera button.
    ASSERT_TRUE(GameObject::Find("Canvas/GamePlayPanel/UIGrp/engineBtn"));
    tap(SDLK_e);
    step(60);
    EXPECT_TRUE(vantorra::GameManager::Instance().StartGamePlay) << "E started the drive";
    auto* cameraNumber = GameObject::Find("Canvas/GamePlayPanel/UIGrp/MycameraBtn/cameraNumber");
    ASSERT_NE(cameraNumber, nullptr);
    const std::string before = cameraNumber->GetComponent<Text>()->text();
    int taps = 0;
    for (; taps < 3 && cameraNumber->GetComponent<Text>()->text() == before; ++taps) {
        tap(SDLK_c);
        step(2);
    }
    EXPECT_NE(cameraNumber->GetComponent<Text>()->text(), before) << "C switched the camera";
    for (int i = 0; i < 8 && cameraNumber->GetComponent<Text>()->text() != before; ++i) {
        tap(SDLK_c);
        step(2);
    }
    ASSERT_EQ(cameraNumber->GetComponent<Text>()->text(), before) << "round to the chase view";

    // With the mouse in use every touch control is up; none covers another, the readouts or the
    // bus.
    mouseClick(width_ / 2, height_ / 2);
    step(20);
    const Rect bus = busRect();
    std::vector<std::pair<std::string, Rect>> drawn;
    auto collect = [&](const char* parentPath) {
        GameObject* parent = GameObject::Find(parentPath);
        ASSERT_NE(parent, nullptr) << parentPath;
        for (Transform* child : parent->transform().children())
            if (auto r = DrawnRect(child->gameObject())) drawn.emplace_back(child->gameObject().name(), *r);
    };
    collect("Canvas/GamePlayPanel");
    collect("Canvas/GamePlayPanel/UIGrp");
    drawn.erase(std::remove_if(drawn.begin(), drawn.end(), [](auto& d) { return d.first == "UIGrp"; }),
                drawn.end());
    if (auto map = DrawnRect(*GameObject::Find("Canvas/MinimaPCanvasCity")))
        drawn.emplace_back("minimap", *map);
    ASSERT_GT(drawn.size(), 15u);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_FALSE(Overlap(drawn[i].second, bus))
            << drawn[i].first << " " << Describe(drawn[i].second) << " covers the bus " << Describe(bus);
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(Overlap(drawn[i].second, drawn[j].second))
                << drawn[i].first << " " << Describe(drawn[i].second) << " overlaps " << drawn[j].first << " "
                << Describe(drawn[j].second);
    }
}

TEST_P(DrivingScreen, EscapeOpensAndClosesThePauseMenu) {
    startLevel();
    tap(SDLK_e);
    step(60);
    GameObject* pause = vantorra::GameManagerU::instance->PausePanel.get();
    ASSERT_NE(pause, nullptr);
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(pause->activeSelf()) << "Escape opened the pause menu";
    step(10);
    EXPECT_TRUE(pause->activeSelf()) << "and it stays open";
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(pause->activeSelf()) << "Escape closed it";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the level runs on";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrivingScreen,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x); });

} // namespace
} // namespace vt
