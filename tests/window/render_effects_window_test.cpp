/*
 * Builds small scenes in code, draws them in a real window and checks the pixels of the
 * screenshots or the counts of the last frame. The fixture supplies one camera and each test adds
 * its own objects, then steps once so that they take part. After that a test changes one setting
 * at a time and takes a new screenshot, with no step in between. Grading and window lights are set
 * through static calls, so the tests that change them also put them back.
 */
#include "tests/window/window_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

#include <gmock/gmock.h>

namespace vt {
namespace {

using test::Picture;
using test::WindowTest;

// Unlit is the default so that the colour given here reaches the screen unshaded; the grading
// test's expected numbers depend on that.
std::shared_ptr<Material> Paint(const std::string& name, Color color, const char* shader = "Unlit") {
    auto m = std::make_shared<Material>(name, shader);
    m->setColor(color);
    return m;
}

// A camera at the origin looking along +z at a black background.
class RenderEffects : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        GameObject* o = world().createObject("Camera");
        auto* c = o->AddComponent<Camera>();
        // With a plain black background, brightness measured in a test comes from what the test
        // itself placed.
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color::Black();
        c->farClipPlane = 200;
    }
    MeshRenderer* box(const char* name, glm::vec3 position, glm::vec3 scale, Color color) {
        GameObject* o = world().createObject(name);
        o->transform().setPosition(position);
        o->transform().setLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        std::string error;
        r->setMesh(Asset<Mesh>(Mesh::FindAsset("Cube", error)));
        r->setSharedMaterial(Asset<Material>(Paint(std::string(name) + "Paint", color)));
        return r;
    }
    // The sum of the three channels, so a limit of 10 leaves only about 3 for each of them.
    static int Brightness(const Picture::Pixel& p) { return p.r + p.g + p.b; }
};

TEST_F(RenderEffects, TheGradingPassChangesThePictureAsItsLookSays) {
    box("Wall", {0, 0, 10}, {40, 40, 1}, {0.6f, 0.4f, 0.8f});
    step();
    const auto plain = screenshot().mean(0.4f, 0.4f, 0.6f, 0.6f);
    // The unlit colour times 255: 0.6 gives 153, 0.4 gives 102 and 0.8 gives 204. These plain
    // values are the base for the graded ones below.
    EXPECT_NEAR(plain.r, 153, 3);
    EXPECT_NEAR(plain.g, 102, 3);
    EXPECT_NEAR(plain.b, 204, 3);

    GradingLook look;
    // Only red is scaled: 153 * 0.5 = 76.5, while green and blue must stay at 102 and 204.
    look.gain = {0.5f, 1, 1, 1};
    RenderSettings::setGrading(look);
    const auto halved = screenshot().mean(0.4f, 0.4f, 0.6f, 0.6f);
    EXPECT_NEAR(halved.r, 77, 4) << "red halved";
    EXPECT_NEAR(halved.g, 102, 4);
    EXPECT_NEAR(halved.b, 204, 4);

    // Starting again from the default look drops the red gain, so the grey result comes from the
    // saturation alone. The checks compare the channels with each other and leave the grey level
    // open.
    look = {};
    look.saturation = 0;
    RenderSettings::setGrading(look);
    const auto grey = screenshot().mean(0.4f, 0.4f, 0.6f, 0.6f);
    EXPECT_NEAR(grey.r, grey.g, 3) << "no colour left";
    EXPECT_NEAR(grey.g, grey.b, 3);
    EXPECT_LT(renderer().lastFrame().drawCalls, 5);
    RenderSettings::setGrading({});
}

// A mesh of three coloured parts drawn part by part and joined into one draw gives one picture.
TEST_F(RenderEffects, JoinedSceneryPartsDrawTheSamePictureInFewerDraws) {
    auto mesh = std::make_shared<Mesh>("Strips");
    for (int i = 0; i < 3; ++i) {
        // The strips start at x = -3, -1 and 1 and are 2 wide, so the second one spans -1 to 1 and
        // lies in the middle of the picture.
        const float x = static_cast<float>(i) * 2.0f - 3.0f;
        // Taken before this strip's four corners are added, so it is the index of the first of
        // them: 0, 4, then 8.
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), {{x, -2, 0}, {x + 2, -2, 0}, {x + 2, 2, 0}, {x, 2, 0}});
        mesh->normals.insert(mesh->normals.end(), 4, {0, 0, -1});
        // The part must be recorded before its indices are appended, because its start is the
        // current size: 0, 6, then 12.
        mesh->subMeshes.push_back({static_cast<std::uint32_t>(mesh->indices.size()), 6});
        // Both triangles are wound to face -z like the normals, which is towards the camera at the
        // origin.
        mesh->indices.insert(mesh->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    mesh->colors.assign(mesh->positions.size(), Color::White());
    mesh->RecalculateBounds();
    GameObject* o = world().createObject("Strips");
    o->transform().setPosition({0, 0, 6});
    auto* r = o->AddComponent<MeshRenderer>();
    r->setMesh(Asset<Mesh>(mesh));
    // Two lit parts share a look; the unlit one stays apart.
    r->setSharedMaterials({Asset<Material>(Paint("StripA", {0.9f, 0.2f, 0.2f}, "Standard")),
                           Asset<Material>(Paint("StripB", {0.2f, 0.9f, 0.2f}, "Standard")),
                           Asset<Material>(Paint("StripC", {0.2f, 0.2f, 0.9f}))});
    step();
    const Picture apart = screenshot();
    // Read before the next screenshot, since lastFrame() then describes the newer frame.
    const int apartDraws = renderer().lastFrame().sceneDrawCalls;
    r->mergeParts = true;
    const Picture joined = screenshot();
    // The two Standard parts become one draw and the Unlit part keeps its own, so three draws turn
    // into two.
    EXPECT_EQ(renderer().lastFrame().sceneDrawCalls, apartDraws - 1);
    ASSERT_EQ(apart.rgba.size(), joined.rgba.size());
    // Counts channel bytes, not pixels, that differ by more than 2. The sizes are compared first
    // because the loop uses one index for both pictures.
    int differing = 0;
    for (std::size_t i = 0; i < apart.rgba.size(); ++i)
        differing += std::abs(apart.rgba[i] - joined.rgba[i]) > 2;
    EXPECT_EQ(differing, 0);

    // A material's new colour reaches the joined copy: the green middle strip turns white.
    const int redBefore = joined.mean(0.48f, 0.45f, 0.52f, 0.55f).r;
    // Index 1 is StripB. Its green is 0.9 before and after, so the check looks at red, which goes
    // from 0.2 to 0.9.
    r->sharedMaterials()[1]->setColor({0.9f, 0.9f, 0.9f});
    const auto middle = screenshot().mean(0.48f, 0.45f, 0.52f, 0.55f);
    EXPECT_GT(middle.r, redBefore + 15);
}

TEST_F(RenderEffects, ALampsHaloShowsUntilSomethingCoversTheLamp) {
    GameObject* lamp = world().createObject("Lamp");
    lamp->transform().setPosition({0, 0, 20});
    auto* flare = lamp->AddComponent<LensFlare>();
    flare->color = {1, 0.85f, 0.6f, 1};
    flare->size = 2;
    step();
    const int seen = Brightness(screenshot().mean(0.47f, 0.45f, 0.53f, 0.55f));
    EXPECT_GT(seen, 50) << "a bright halo in the middle of the black picture";

    flare->onlyAtNight = true;
    EXPECT_LT(Brightness(screenshot().mean(0.47f, 0.45f, 0.53f, 0.55f)), 10) << "not in daylight";
    // For the flare, night is read from the window lights: 1 brings the halo back while
    // onlyAtNight is still set.
    RenderSettings::setWindowLights(1);
    EXPECT_GT(Brightness(screenshot().mean(0.47f, 0.45f, 0.53f, 0.55f)), 50) << "at night";
    // Both night settings are undone here; otherwise the halo would be dark for that reason and
    // the far clip check would prove nothing.
    RenderSettings::setWindowLights(0);
    flare->onlyAtNight = false;

    auto* camera = GameObject::Find("Camera")->GetComponent<Camera>();
    // The lamp stands 20 away, so a far clip of 15 leaves it out.
    camera->farClipPlane = 15;
    EXPECT_LT(Brightness(screenshot().mean(0.47f, 0.45f, 0.53f, 0.55f)), 10) << "beyond the far clip";
    camera->farClipPlane = 200;

    // The wall stands at 10, between camera and lamp, and is as black as the background, so any
    // light left would have to be the halo.
    box("Wall", {0, 0, 10}, {40, 40, 1}, Color::Black());
    EXPECT_LT(Brightness(screenshot().mean(0.47f, 0.45f, 0.53f, 0.55f)), 10) << "only the black wall";
}

// A bright sun straight ahead flares in the middle of the view and throws ghosts across it; a wall
// in front of the camera hides both, and so does a dim sun.
TEST_F(RenderEffects, TheSunFlaresWhenItIsInViewAndUncovered) {
    GameObject* sun = world().createObject("Sun");
    sun->transform().setEulerAngles({0, 180, 0}); // shining back at the camera
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.1f;
    step();
    const Picture open = screenshot();
    EXPECT_GT(Brightness(open.mean(0.48f, 0.47f, 0.52f, 0.53f)), 300);
    EXPECT_GT(renderer().lastFrame().drawCalls, 1);

    light->intensity = 0.4f;
    EXPECT_LT(Brightness(screenshot().mean(0.48f, 0.47f, 0.52f, 0.53f)), 10) << "no flare from a dim sun";
    // The sun is bright again before the wall goes up, so that only the wall can explain the dark
    // picture.
    light->intensity = 1.1f;

    box("Wall", {0, 0, 10}, {40, 40, 1}, Color::Black());
    EXPECT_LT(Brightness(screenshot().mean(0.48f, 0.47f, 0.52f, 0.53f)), 10) << "only the black wall";
}

// A camera drawing into a texture every third frame draws at once, then one frame in three.
TEST_F(RenderEffects, ATargetCameraRedrawsEveryNthFrame) {
    GameObject* o = world().createObject("MapCamera");
    auto* map = o->AddComponent<Camera>();
    std::string error;
    map->targetTexture = Asset<RenderTexture>(RenderTexture::FindAsset("Minimap", error));
    ASSERT_TRUE(map->targetTexture);
    map->targetRedrawFrames = 3;
    // Steps one frame and returns how many cameras drew in it: 1 for the main camera alone, 2 when
    // the map camera drew as well.
    auto camerasDrawn = [&] {
        step();
        return renderer().lastFrame().cameras;
    };
    EXPECT_EQ(camerasDrawn(), 2) << "the first picture at once";
    int drawn = 0;
    // Taking away the main camera leaves 1 for each redraw of the map. Counting the first picture
    // as frame 0, the redraws fall on frames 3, 6 and 9.
    for (int i = 0; i < 9; ++i)
        drawn += camerasDrawn() - 1;
    EXPECT_EQ(drawn, 3);
    map->targetRedrawFrames = 1;
    // Frame 10 would be idle at one redraw in three, so a count of 2 shows that the new interval
    // applies at once.
    EXPECT_EQ(camerasDrawn(), 2);
}

} // namespace
} // namespace vt
