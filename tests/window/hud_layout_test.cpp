#include "tests/window/game_window_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/camera/smooth_follow.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/bus_controls.h"
#include "game/gameplay/game_manager_u.h"
#include "game/rules/speed_check.h"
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
class DrivingScreen : public test::GameWindowTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    DrivingScreen() : GameWindowTest(GetParam().x, GetParam().y) {}

    void startLevel(int level = 2) {
        vantorra::SaveData::Instance->isShowTutorial = true;
        vantorra::SaveData::Instance->Mode1_LastSelectedLevel = level;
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
};

// Every control and readout of the driving display that is in view, by name, and the minimap.
std::vector<std::pair<std::string, Rect>> DrawnControls() {
    std::vector<std::pair<std::string, Rect>> drawn;
    for (const char* parentPath : {"Canvas/GamePlayPanel", "Canvas/GamePlayPanel/UIGrp"}) {
        GameObject* parent = GameObject::Find(parentPath);
        EXPECT_NE(parent, nullptr) << parentPath;
        if (!parent) continue;
        for (Transform* child : parent->transform().children())
            if (child->gameObject().name() != "UIGrp")
                if (auto r = DrawnRect(child->gameObject()))
                    drawn.emplace_back(child->gameObject().name(), *r);
    }
    if (auto map = DrawnRect(*GameObject::Find("Canvas/MinimaPCanvasCity")))
        drawn.emplace_back("minimap", *map);
    return drawn;
}

// Where the chase camera draws the bus: the corners of the bounds of every renderer of the bus
// seen through the camera, on screen in pixels from the bottom-left corner.
Rect BusOnScreen(const Camera& camera, const GameObject& bus) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (Renderer* r : bus.GetComponentsInChildren<Renderer>()) {
        if (!r->gameObject().activeInHierarchy() || !r->enabled() ||
            !camera.seesLayer(r->gameObject().layer()))
            continue;
        const Bounds& b = r->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p = b.center + b.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1,
                                                                 corner & 4 ? 1 : -1);
            const glm::vec3 s = camera.WorldToScreenPoint(p);
            if (s.z <= 0) continue; // behind the camera
            low = glm::min(low, glm::vec2(s));
            high = glm::max(high, glm::vec2(s));
        }
    }
    const glm::vec2 screen(camera.pixelWidth(), camera.pixelHeight());
    return Rect::FromMinMax(glm::clamp(low, glm::vec2(0), screen), glm::clamp(high, glm::vec2(0), screen));
}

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
    // The rig switches 0.1 s after the press, three or four frames at 30 frames a second: the
    // label is read once that has surely passed.
    auto switchCamera = [&] {
        tap(SDLK_c);
        step(4);
    };
    switchCamera();
    EXPECT_NE(cameraNumber->GetComponent<Text>()->text(), before) << "the first C switched the camera";
    for (int i = 0; i < 8 && cameraNumber->GetComponent<Text>()->text() != before; ++i)
        switchCamera();
    ASSERT_EQ(cameraNumber->GetComponent<Text>()->text(), before) << "round to the chase view";

    // With the mouse in use every touch control is up; none covers another, the readouts or the
    // bus.
    mouseClick(width_ / 2, height_ / 2);
    GameObject* chase = GameObject::Find("Main Camera");
    ASSERT_TRUE(chase && chase->GetComponent<vantorra::SmoothFollow>() && chase->activeInHierarchy());
    auto* camera = chase->GetComponent<Camera>();
    ASSERT_EQ(camera->pixelWidth(), width_);
    ASSERT_EQ(camera->pixelHeight(), height_);
    const Rect bus = BusOnScreen(*camera, *vantorra::GameManagerU::instance->setup().bus());
    ASSERT_GT(bus.width, width_ * 0.05f) << "the bus is in view: " << Describe(bus);
    ASSERT_LT(bus.width, width_ * 0.5f) << "only the bus is measured: " << Describe(bus);
    const std::vector<std::pair<std::string, Rect>> drawn = DrawnControls();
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

TEST_P(DrivingScreen, EscapeAndPOpenAndCloseThePauseMenuEveryTime) {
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
    // P works the same menu, and both open it again after it was closed.
    step(10);
    tap(SDLK_p);
    EXPECT_TRUE(pause->activeSelf()) << "P opened the pause menu again";
    step(10);
    tap(SDLK_p);
    EXPECT_FALSE(pause->activeSelf()) << "P closed it";
    step(10);
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(pause->activeSelf()) << "Escape opened it once more";
}

class LowFuelScreen : public DrivingScreen {};

// City level 9 shows the bus's health beside the fuel; with the tank low the low-fuel notice and the
// refuel video button come up too. None of them covers another control or readout.
TEST_P(LowFuelScreen, TheFuelAndHealthGaugesAndTheLowFuelNoticeCoverNoOtherControl) {
    startLevel(9);
    tap(SDLK_e);
    step(60);
    vantorra::GameManagerU& gm = *vantorra::GameManagerU::instance;
    gm.fuel().setLevel(0.2f);
    step(2);
    ASSERT_TRUE(gm.RefuelText->activeInHierarchy());
    ASSERT_TRUE(gm.watchVideoBtn->activeInHierarchy());
    mouseClick(width_ / 2, height_ / 2);
    std::vector<std::pair<std::string, Rect>> drawn = DrawnControls();
    if (auto notice = DrawnRect(*gm.RefuelText)) drawn.emplace_back("RefuelText", *notice);
    const std::vector<std::string> watched{"FuelGauge", "HealthBar", "watchVideoBtn", "RefuelText"};
    for (const std::string& name : watched)
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.first == name; }))
            << name << " is in view";
    for (const auto& [name, rect] : drawn) {
        if (std::find(watched.begin(), watched.end(), name) == watched.end()) continue;
        for (const auto& [other, otherRect] : drawn)
            if (other != name) {
                EXPECT_FALSE(Overlap(rect, otherRect))
                    << name << " " << Describe(rect) << " overlaps " << other << " " << Describe(otherRect);
            }
    }
}

class NoticeScreen : public DrivingScreen {
protected:
    // The notice is drawn over the drive: its middle has the notice's own colour in the frame.
    void expectDrawn(const GameObject& notice, test::Picture::Pixel colour) {
        ASSERT_TRUE(notice.activeInHierarchy()) << notice.name();
        const test::Picture picture = screenshot();
        const Rect r = notice.GetComponent<RectTransform>()->screenRect();
        // The band above the text's two lines, in fractions of the frame from its top-left corner.
        const float x0 = (r.x + r.width * 0.05f) / width_, x1 = (r.x + r.width * 0.95f) / width_;
        const float y0 = 1 - (r.y + r.height) / height_, y1 = y0 + r.height * 0.08f / height_;
        const test::Picture::Pixel seen = picture.mean(x0, y0, x1, y1);
        EXPECT_NEAR(seen.r, colour.r, 30) << notice.name();
        EXPECT_NEAR(seen.g, colour.g, 30) << notice.name();
        EXPECT_NEAR(seen.b, colour.b, 30) << notice.name();
    }
};

// The low-fuel notice shows over the driving view once the tank is down to 30 %.
TEST_P(NoticeScreen, LowFuelNotice) {
    startLevel(2);
    tap(SDLK_e);
    step(60);
    vantorra::GameManagerU& gm = *vantorra::GameManagerU::instance;
    gm.fuel().setLevel(0.25f);
    step(3);
    expectDrawn(*gm.RefuelText, {0x8A, 0x5A, 0x10});
}

// Through a speed check at 80 km/h with 1000 coins: fined 300 and the notice shows.
TEST_P(NoticeScreen, SpeedingFineNotice) {
    startLevel(2);
    tap(SDLK_e);
    step(60);
    vantorra::GameManagerU& gm = *vantorra::GameManagerU::instance;
    vantorra::SaveData::Instance->TotalCash = 1000;
    auto* check = world().createObject("SpeedCheck")->AddComponent<vantorra::SpeedCheck>();
    step();
    gm.setup().busControls().setSpeed(80);
    check->Intract(2, true);
    step(3);
    EXPECT_EQ(vantorra::SaveData::Instance->TotalCash, 700);
    expectDrawn(*gm.OverSpeedText, {0x8A, 0x10, 0x10});
}

INSTANTIATE_TEST_SUITE_P(Hd, NoticeScreen, ::testing::Values(glm::ivec2(1280, 720)),
                         [](const auto& info) { return std::to_string(info.param.x); });

INSTANTIATE_TEST_SUITE_P(FullHd, LowFuelScreen, ::testing::Values(glm::ivec2(1920, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x); });

INSTANTIATE_TEST_SUITE_P(Sizes, DrivingScreen,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x); });

} // namespace
} // namespace vt
