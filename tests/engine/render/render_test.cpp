/*
 * Drives cameras, mesh and line renderers, shared materials and the minimap in a headless engine
 * and compares what they report with values worked out by hand. Worlds are built object by object
 * or loaded from a JSON document, and step() runs the frames in which visibility and icon places
 * are brought up to date. Screen positions rest on a view of 1280 by 720. Within a test, later
 * checks build on the state the earlier ones left, so their order matters.
 */
#include "tests/support/engine_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/minimap_widget.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/visibility_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

// Keeps both callbacks in one list, in the order they arrive, so a test can compare the whole
// history and notice a repeated or missing report as well as a wrong one.
class VisibilityProbe : public Component {
    VT_COMPONENT(VisibilityProbe)
public:
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
    std::vector<std::string> events;
};
VT_REGISTER_COMPONENT(VisibilityProbe)

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class RenderTest : public EngineTest {
protected:
    Camera* camera(const char* name, glm::vec3 at) {
        GameObject* o = makeObject(name);
        o->transform().setPosition(at);
        return o->AddComponent<Camera>();
    }
};

TEST_F(RenderTest, WorldAndScreenPointsMapBothWays) {
    Camera* cam = camera("Main", {0, 0, -10});
    // The camera looks along +z, so the origin lands in the middle of the 1280 x 720 screen, and z
    // holds the distance from the camera: 0 - (-10) = 10.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 640); // +x is to the right
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 360);
    // The round trip works because the screen point carries its depth in z; x and y alone would
    // only fix a ray.
    for (glm::vec3 p : {glm::vec3(3, -2, 5), glm::vec3(-7, 4, 40)})
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
    Ray ray = cam->ScreenPointToRay({640, 360});
    ExpectNear(ray.direction, {0, 0, 1});

    // A top-down map camera: world +z is up on the map.
    Camera* map = camera("Map", {0, 50, 0});
    map->orthographic = true;
    map->orthographicSize = 20;
    // Pitching by 90 degrees points the camera straight down. The orthographic size is half the
    // height shown, so 40 units fill the view and a point 10 units along +z lands at 0.5 + 10 / 40
    // = 0.75. Its depth is the camera's height, 50.
    map->transform().setRotation(EulerDegrees({90, 0, 0}));
    glm::vec3 ahead = map->WorldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4);
    EXPECT_NEAR(ahead.y, 0.75f, 1e-4);
    EXPECT_NEAR(ahead.z, 50, 1e-3);
}

TEST_F(RenderTest, RenderersReportBecomingVisibleAndInvisibleFromTheCameras) {
    Camera* cam = camera("Main", {0, 0, 0});
    cam->farClipPlane = 200;
    GameObject* car = makeObject("Car");
    car->transform().setPosition({0, 0, 20});
    auto* renderer = car->AddComponent<MeshRenderer>();
    std::string error;
    Asset<Mesh> cube;
    ASSERT_TRUE(cube.assign("Cube", error));
    renderer->setMesh(cube);
    // Added before the first step, so the list starts with the report of the car coming into view,
    // which is the first entry of the expected history.
    auto* probe = car->AddComponent<VisibilityProbe>();
    step();
    EXPECT_TRUE(renderer->isVisible());

    struct Case {
        const char* name;
        std::function<void()> change;
        bool visible;
    };
    // Each change is applied on top of the ones before it. The scaled box is still centred at 250,
    // beyond the far plane at 200, and counts as visible because it reaches back more than 50
    // units. From there on the car stays put, and layer, mask and cameras decide.
    const Case cases[] = {
        {"behind the camera",
         [&] {
             car->transform().setPosition({0, 0, -20});
         },
         false},
        {"back in front",
         [&] {
             car->transform().setPosition({0, 0, 20});
         },
         true},
        {"beyond the far plane",
         [&] {
             car->transform().setPosition({0, 0, 250});
         },
         false},
        {"a box reaching into view", [&] { car->transform().setLocalScale(glm::vec3(120)); }, true},
        {"layer not drawn", [&] { car->setLayer(8), cam->cullingMask = ~(1 << 8); }, false},
        {"camera sees the layer", [&] { cam->cullingMask = -1; }, true},
        {"camera disabled", [&] { cam->setEnabled(false); }, false},
        {"another camera",
         [&] {
             // The first camera is still disabled here, so the car at 250 is seen only by this
             // one, which stands at 600 and is turned to look back along -z.
             camera("Rear", {0, 0, 600})->transform().setRotation(EulerDegrees({0, 180, 0}));
         },
         true},
    };
    std::vector<std::string> expected{"visible"};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.change();
        step();
        EXPECT_EQ(renderer->isVisible(), k.visible);
        // Exactly one event per case holds only because each case flips the state of the one
        // before. A new case that leaves visibility unchanged would need this line to change.
        expected.push_back(k.visible ? "visible" : "invisible");
    }
    EXPECT_EQ(probe->events, expected);

    // Headless, a renderer nothing listens to is not tested; the full pass counts a line in world
    // space by its points.
    auto* line = makeObject("Gps")->AddComponent<LineRenderer>();
    // The remaining camera stands at z = 600 looking towards -z, so the end at 590 is in front of
    // it and the end at 610 behind.
    line->SetPositions({{0, 0, 590}, {0, 0, 610}});
    step();
    EXPECT_FALSE(line->isVisible());
    VisibilitySystem::Update();
    EXPECT_TRUE(line->isVisible());

    // A listener added later makes the headless pass test it again.
    line->transform().setPosition({0, 0, 5000});
    // The full pass left the line marked visible. At z = 5000 it lies behind the camera, so the
    // next tested frame has a change to report, and the new listener hears just that one.
    line->SetPositions({{0, 0, 5000}});
    auto* late = line->gameObject().AddComponent<VisibilityProbe>();
    step();
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(late->events, std::vector<std::string>{"invisible"});

    // A listening renderer switched off drops out of the headless pass silently and comes back with it.
    probe->events.clear();
    renderer->setEnabled(false);
    step(2);
    EXPECT_FALSE(renderer->isVisible());
    renderer->setEnabled(true);
    step();
    EXPECT_TRUE(renderer->isVisible());
    // Had switching off been reported, an "invisible" would stand before this entry.
    EXPECT_EQ(probe->events, std::vector<std::string>{"visible"});
}

TEST_F(RenderTest, SharedMaterialsChangeEverywhereAndInstancesOnlyTheirRenderer) {
    Json doc = Json::parse(R"({"buildIndex": 40, "name": "Look",
      "materials": {"Road": {"color": "#808080", "mainTexture": "asphalt"},
                    "Sky_Day": {"shader": "Skybox", "colors": {"_Tint": [0.5, 0.5, 0.5, 1]}, "floats": {"_Exposure": 1}}},
      "renderSettings": {"skybox": "Sky_Day", "fog": true},
      "objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Cube", "materials": ["Road"]}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "Plane", "materials": ["Road"]}]},
        {"name": "C", "components": [{"type": "MeshRenderer", "materials": ["Gravel"]}]}]})");
    engine().scenes().loadDocument(doc, "look.json");
    // An unknown material name is logged as an error and does not stop the load: the objects A and
    // B are looked up from the same document below.
    EXPECT_TRUE(log().contains(LogLevel::Error, "no material named 'Gravel'"));
    auto* a = World::Current()->findByPath("A")->GetComponent<MeshRenderer>();
    auto* b = World::Current()->findByPath("B")->GetComponent<MeshRenderer>();
    // Compares the pointers, not the contents: both renderers have to hold the very same material
    // for the changes below to be shared.
    ASSERT_TRUE(a->sharedMaterial() && a->sharedMaterial() == b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->mainTexture()->name(), "asphalt");

    Json written = ToJson(*b);
    EXPECT_EQ(written["mesh"], "Plane");
    // Materials are written back by name, so the saved form refers to the shared material and does
    // not copy its values.
    EXPECT_EQ(written["materials"], Json::array({"Road"}));

    a->sharedMaterial()->setMainTextureOffset({0.25f, 0});
    EXPECT_EQ(b->sharedMaterial()->mainTextureOffset(), glm::vec2(0.25f, 0));
    // Asking for material() gives this renderer an instance of its own. The next line asks again
    // and must get the same instance, or the black just set would be lost.
    a->material()->setColor(Color::Black());
    EXPECT_EQ(a->material()->color(), Color::Black());
    EXPECT_NE(b->sharedMaterial()->color(), Color::Black());

    Material* sky = RenderSettings::skybox().get();
    ASSERT_TRUE(sky);
    sky->SetColor("_Tint", {0.2f, 0.3f, 0.4f, 1});
    EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), 1);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(engine().scenes().loadNow(1), true);
    EXPECT_FALSE(RenderSettings::skybox()); // the next scene starts from the defaults
}

TEST_F(RenderTest, MinimapTogglesBetweenSmallAndFullScreenAndPlacesItsIcons) {
    GameObject* canvas = makeObject("Canvas");
    canvas->AddComponent<RectTransform>();
    // The reference resolution equals the screen size, so canvas units are pixels and the widths
    // checked below need no scaling.
    canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
    GameObject* mapObject = makeObject("Minimap", canvas);
    mapObject->AddComponent<RectTransform>();
    auto* map = mapObject->AddComponent<MinimapWidget>();
    auto* image = mapObject->AddComponent<RawImage>();
    Camera* mapCam = camera("MapCamera", {0, 80, 0});
    GameObject* bus = makeObject("Bus");
    GameObject* stop = makeObject("Stop");
    stop->transform().setPosition({0, 0, 30});
    GameObject* busIcon = makeObject("BusIcon", mapObject);
    GameObject* stopIcon = makeObject("StopIcon", mapObject);
    map->mapCamera = mapCam;
    map->mapImage = image;
    map->player = bus;
    map->targets = {stop};
    map->playerIcon = busIcon->AddComponent<RectTransform>();
    map->targetIcons = {stopIcon->AddComponent<RectTransform>()};
    std::vector<bool> reported;
    Connection c = map->modeChanged.connect([&](bool full) { reported.push_back(full); });
    step();
    // Rectangles are read after a layout pass; the same call follows the toggle below, before the
    // full-screen size is checked.
    UI::UpdateLayout();
    EXPECT_EQ(mapObject->GetComponent<RectTransform>()->screenRect().width, 300);
    EXPECT_TRUE(mapCam->orthographic);
    EXPECT_NEAR(map->playerIcon->anchorMin().x, 0.5f, 1e-4);
    EXPECT_NEAR(map->playerIcon->anchorMin().y, 0.5f, 1e-4);
    // The icon is placed through its anchors as a fraction of the map: 0.5 + 30 / 120 = 0.75.
    EXPECT_NEAR(map->targetIcons[0]->anchorMin().y, 0.75f, 1e-4); // 30 m ahead, 60 m shown each way

    EXPECT_TRUE(map->Toggle());
    UI::UpdateLayout();
    EXPECT_EQ(mapObject->GetComponent<RectTransform>()->screenRect(), (Rect{0, 0, 1280, 720}));
    // Here the return value tells that the named operation was found and run, not the new mode: it
    // is true although the map has just gone back to small.
    EXPECT_TRUE(mapObject->GetComponent<MinimapWidget>()->CallOperation("Toggle"));
    EXPECT_FALSE(map->isFullScreen());
    EXPECT_THAT(reported, ::testing::ElementsAre(true, false));

    // Turning the bus turns the map with it: the stop ahead of the bus stays up on the map.
    bus->transform().setRotation(EulerDegrees({0, 90, 0}));
    // Facing 90 degrees puts +x ahead of the bus, so the stop is again 30 m in front and its icon
    // must come out at the same 0.5 and 0.75 as before the turn.
    stop->transform().setPosition({30, 0, 0});
    step();
    EXPECT_NEAR(map->targetIcons[0]->anchorMin().x, 0.5f, 1e-3);
    EXPECT_NEAR(map->targetIcons[0]->anchorMin().y, 0.75f, 1e-3);
}

} // namespace
} // namespace vt::test
