/*
 * Runs the engine in a real window and judges it from outside: SDL events go in, and pixels,
 * component state and frame statistics come out. Some tests load a scene from the content folder,
 * others build a small one in code with the camera and box helpers. Input takes effect at the next
 * step, and a screenshot is itself a step, so the order of events, steps and screenshots is part
 * of what is tested. Colours are compared with wide margins or over areas where exact values would
 * depend on the renderer.
 */
#include "tests/window/window_fixture.h"

#include "engine/anim/particle_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdio>

namespace vt {
namespace {

// Stands in for the heads-up display's engine switch in the test scene: the engine button calls it.
class EngineSwitch : public Component {
    VT_COMPONENT(EngineSwitch)
public:
    // Only the label is a visited field; running is plain state for the tests to read.
    void Fields(FieldVisitor& f) override { f("label", label); }
    void StartEngine() {
        running = true;
        // The label may be unset. The tags are markup, so the test compares plainText(), which
        // leaves them out.
        if (label) label->setText("<b>RUNNING</b>");
    }
    Ref<Text> label;
    bool running = false;
};

// Makes the method callable by the name "StartEngine"; no C++ code here calls it directly, so the
// string has to stay in step with whatever refers to it.
VT_REGISTER_COMPONENT(EngineSwitch,
                      [](Operations<EngineSwitch>& ops) { ops("StartEngine", &EngineSwitch::StartEngine); })

using test::Picture;
using test::WindowTest;

// All three channels count: pure red (255, 0, 0) passes, while white fails on green and blue and
// black fails on red.
bool Reddish(const Picture::Pixel& p) {
    return p.r > 150 && p.g < 80 && p.b < 80;
}

class Window : public WindowTest {
protected:
    // Clears to plain black, so a pixel that nothing was drawn on reads as dark. Tests that need a
    // sky change clearFlags afterwards.
    GameObject* camera(glm::vec3 position, float farClip = 500) {
        GameObject* o = world().createObject("Camera");
        o->transform().setPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->farClipPlane = farClip;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color::Black();
        return o;
    }
    MeshRenderer* box(const char* name, glm::vec3 position, Color color, glm::vec3 scale = glm::vec3(1)) {
        GameObject* o = world().createObject(name);
        o->transform().setPosition(position);
        o->transform().setLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        std::string error;
        r->setMesh(Asset<Mesh>(Mesh::FindAsset("Cube", error)));
        // A new material for each box, so colouring one leaves the others alone. Unlit keeps the
        // colour independent of lights, which the pixel checks rely on.
        auto m = std::make_shared<Material>(std::string(name) + "Paint", "Unlit");
        m->setColor(color);
        r->setSharedMaterial(Asset<Material>(m));
        return r;
    }
};

TEST_F(Window, TheShowcaseSceneHasSkyAboveGroundBelowAndManyColours) {
    ASSERT_TRUE(engine().scenes().loadNow(0));
    step(2);
    Picture p = screenshot();
    ASSERT_EQ(p.width, 640);
    EXPECT_GT(p.distinctColors(), 500);
    // Averages over an area, since a single pixel could fall on some detail of the scene.
    const auto sky = p.mean(0.35f, 0.02f, 0.7f, 0.15f);
    EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
    EXPECT_GT(sky.b, 150);
    const auto road = p.mean(0.3f, 0.85f, 0.45f, 0.95f);
    // Grey means that red and blue lie close together; the next check also wants it dark.
    EXPECT_LT(std::abs(road.r - road.b), 30) << "a grey road at the bottom";
    EXPECT_LT(road.r, 120);
    EXPECT_LT(renderer().lastFrame().drawCalls, 300);
}

TEST_F(Window, AClickOnTheEngineButtonReachesTheGameThroughTheWindow) {
    ASSERT_TRUE(engine().scenes().loadNow(1));
    step(2);
    auto* engineSwitch = GameObject::Find("GameManager")->GetComponent<EngineSwitch>();
    // The button sits 60 canvas units from the bottom-right corner and is 240 units wide:
    // at 640 x 360 a unit is a third of a pixel, so its centre is at (580, 300).
    const int x = 640 - 20 - 40, y = 360 - 20 - 40;
    Picture before = screenshot();
    // 25 pixels above the centre lies outside the strip of 20 pixels either way that is compared
    // below for the label.
    EXPECT_TRUE(Reddish(before.at(x, y - 25))) << "the button is drawn where it is clicked";
    mouseClick(x, y);
    step();
    EXPECT_TRUE(engineSwitch->running);
    EXPECT_EQ(GameObject::Find("Canvas/EngineButton/Label")->GetComponent<Text>()->plainText(), "RUNNING");
    Picture after = screenshot();
    // Counts the pixels that differ in a 70 x 40 area around the button's centre, 2800 in all. The
    // label only needs to change more than 50 of them.
    int changed = 0;
    for (int yy = y - 20; yy < y + 20; ++yy)
        for (int xx = x - 35; xx < x + 35; ++xx) {
            auto a = before.at(xx, yy), b = after.at(xx, yy);
            changed += (a.r != b.r || a.g != b.g || a.b != b.b);
        }
    EXPECT_GT(changed, 50) << "the new label shows";
}

TEST_F(Window, KeysAndTheWindowsCloseButtonReachTheGame) {
    ASSERT_TRUE(engine().scenes().loadNow(1));
    step();
    key(SDLK_e, true);
    step();
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_TRUE(GameObject::Find("GameManager")->GetComponent<EngineSwitch>()->running)
        << "E works the engine button";
    key(SDLK_e, false);
    step();
    EXPECT_FALSE(Input::GetKey(KeyCode::E));

    // SDL_QUIT concerns the whole application, so it carries no window ID; SDL sends it by itself
    // when the last window is closed.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    step();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(Window, AKeyTappedWithinOneFrameWorksItsControlOnce) {
    ASSERT_TRUE(engine().scenes().loadNow(1));
    step();
    // Both events wait in the queue for one step. Input that only looked at the key's state at the
    // end of the frame would find it up and miss the tap.
    key(SDLK_e, true);
    key(SDLK_e, false);
    step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_TRUE(GameObject::Find("GameManager")->GetComponent<EngineSwitch>()->running)
        << "a tap shorter than a frame works the engine button";
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
    // A frame without new events has to clear the pressed edge, or one tap would work the control
    // again.
    step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
}

TEST_F(Window, KeysTappedWithinAFrameWorkAPanelAndItsFocusRingShows) {
    camera({0, 0, -10});
    GameObject* canvas = world().createObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* panel = world().createObject("Panel", canvas);
    panel->AddComponent<RectTransform>();
    std::vector<std::string> clicks;
    // The listeners hold clicks by reference, so they may only fire while this test body runs;
    // name is copied as a pointer to a string literal.
    auto button = [&](const char* name, float y) {
        GameObject* o = world().createObject(name, panel);
        auto* rt = o->AddComponent<RectTransform>();
        rt->setSizeDelta({600, 200});
        rt->setAnchoredPosition({0, y});
        o->AddComponent<Image>()->color = {0.1f, 0.1f, 0.4f, 1};
        o->AddComponent<Button>()->onClick.AddPersistentListener([&clicks, name] { clicks.push_back(name); });
        return o;
    };
    GameObject* top = button("Top", 250);
    GameObject* bottom = button("Bottom", -250);
    auto* group = panel->AddComponent<FocusGroup>();
    group->firstSelected = top;
    // Escape clicks this button, even when the focus is on another one.
    group->cancelButton = top;
    // Press and release share one frame, as in the test above.
    auto tap = [&](int sdlKey) {
        key(sdlKey, true);
        key(sdlKey, false);
        step();
    };
    step(2);
    // Just above the bottom button's top edge, where its ring is drawn.
    const Rect r = bottom->GetComponent<RectTransform>()->screenRect();
    // screenRect() counts y from the bottom and the picture from the top, hence the subtraction.
    // The bottom button's top edge is at -250 + 100 = -150 units, 50 pixels below the middle row
    // 180, so the pixel read is at about row 228. Each call also runs a frame.
    auto ringPixel = [&] {
        return screenshot().at(static_cast<int>(r.center().x), height_ - static_cast<int>(r.max().y) - 2);
    };
    // Taken before the focus moves, so that the ring is measured against the same pixel without
    // it.
    const Picture::Pixel before = ringPixel();
    tap(SDLK_DOWN);
    EXPECT_EQ(FocusGroup::Focused(), bottom);
    const Picture::Pixel ring = ringPixel();
    EXPECT_GT(ring.r + ring.g, before.r + before.g + 200) << "a light ring around the focused button";
    // The focus is on Bottom, so Return clicks that; Escape then clicks Top through cancelButton.
    // The list checks the order and that neither was clicked twice.
    tap(SDLK_RETURN);
    tap(SDLK_ESCAPE);
    EXPECT_THAT(clicks, ::testing::ElementsAre("Bottom", "Top"));
}

TEST_F(Window, TypingGoesIntoTheTextInputThatWasClicked) {
    camera({0, 0, -10});
    GameObject* canvas = world().createObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* field = world().createObject("Name", canvas);
    field->AddComponent<RectTransform>()->setSizeDelta({900, 150});
    field->AddComponent<Image>()->sprite = "InputFieldBackground";
    auto* input = field->AddComponent<InputField>();
    GameObject* label = world().createObject("Text", field);
    auto* labelRect = label->AddComponent<RectTransform>();
    // Stretched over the whole field, then made 40 units narrower to leave a margin at the sides.
    labelRect->setAnchors({0, 0}, {1, 1});
    labelRect->setSizeDelta({-40, 0});
    auto* text = label->AddComponent<Text>();
    text->alignment = TextAnchor::MiddleLeft;
    text->color = Color::Black();
    text->setFontSize(60);
    // The label covers the field, so it must not catch the click meant for the input below it.
    text->raycastTarget = false;
    input->textComponent = text;
    step();

    // The field is centred and 900 x 150 units, that is 300 x 50 pixels, so the middle of the
    // window hits it. Without the focus from this click the typed text would have no receiver.
    mouseClick(320, 180);
    ASSERT_TRUE(input->isFocused());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = SDL_GetWindowID(backend_.window().handle());
    // SDL delivers typed text as UTF-8, where the last letter takes two bytes. Removing a single
    // byte would leave a broken character behind.
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "Annä");
    SDL_PushEvent(&typed);
    step();
    key(SDLK_BACKSPACE, true);
    step();
    key(SDLK_BACKSPACE, false);
    step();
    EXPECT_EQ(input->text(), "Ann") << "Backspace removes a whole character";
    Picture p = screenshot();
    // Counts dark pixels of the black text. The rows 160 to 199 stay inside the field, which
    // covers 155 to 205, because the camera's black background would count as dark too.
    int dark = 0;
    for (int x = 170; x < 470; ++x)
        for (int y = 160; y < 200; ++y)
            dark += p.at(x, y).r < 100;
    EXPECT_GT(dark, 100) << "the typed name is drawn in the field";
}

TEST_F(Window, ButtonsShowTheirNormalHoverPressedAndDisabledLooks) {
    camera({0, 0, -10});
    GameObject* canvas = world().createObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* o = world().createObject("Button", canvas);
    o->AddComponent<RectTransform>()->setSizeDelta({600, 300});
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    button->highlightedColor = {0.8f, 0.8f, 0.8f, 1};
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {0.2f, 0.2f, 0.2f, 1};
    // Reads the centre of the button; the red channel is enough because all the looks are grey.
    // The screenshot's own frame passes as well.
    auto look = [&] { return screenshot().at(320, 180).r; };
    auto move = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(backend_.window().handle());
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        step();
    };
    step(3); // the virtual display reports where its own pointer is when the window appears
    // The button covers columns 220 to 420 and rows 130 to 230, so (20, 20) is clear of it.
    move(20, 20);
    EXPECT_EQ(look(), 255) << "normal";
    move(320, 180);
    // The image is white and the button's colour scales it: 0.8 x 255 = 204. In the same way 0.5
    // gives 128 and 0.2 gives 51 below.
    EXPECT_NEAR(look(), 204, 2) << "hovered";
    // Sent by hand instead of through mouseClick, which would release the button before the
    // pressed look could be read.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.windowID = SDL_GetWindowID(backend_.window().handle());
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 320;
    down.button.y = 180;
    SDL_PushEvent(&down);
    step();
    EXPECT_NEAR(look(), 128, 2) << "pressed";
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    step();
    // The pointer has not moved, so the disabled colour has to win over the hover colour.
    button->setInteractable(false);
    EXPECT_NEAR(look(), 51, 2) << "disabled, even under the mouse";
}

TEST_F(Window, ABestFitTextShrinksIntoItsBox) {
    camera({0, 0, -10});
    GameObject* canvas = world().createObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* o = world().createObject("Label", canvas);
    o->AddComponent<RectTransform>()->setSizeDelta({600, 120}); // 200 x 40 pixels in the middle
    auto* text = o->AddComponent<Text>();
    text->setText("A remark far too long for its little box");
    text->setFontSize(80);
    text->bestFit = true;
    text->bestFitMinSize = 10;
    text->bestFitMaxSize = 80;
    Picture p = screenshot();
    // Both counts are needed: with no text drawn at all, nothing would be outside the box either.
    int inside = 0, outside = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // The text is light on black; pixels under half brightness, such as the soft edges of
            // letters, are left out.
            if (p.at(x, y).r < 128) continue;
            const bool in = x >= 220 && x < 420 && y >= 160 && y < 200;
            (in ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(Window, TheSkyFollowsItsMaterialsTintAndExposure) {
    camera({0, 2, 0})->GetComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
    // The reference for the later pictures, taken before any sky material is set.
    const auto plain = screenshot().mean(0.4f, 0.05f, 0.6f, 0.2f);
    EXPECT_GT(plain.b, plain.r + 40) << "a blue day sky";

    auto sky = std::make_shared<Material>("Sky", "Skybox/Procedural");
    sky->SetFloat("_Exposure", 0.3f);
    RenderSettings::setSkybox(Asset<Material>(sky));
    const auto night = screenshot().mean(0.4f, 0.05f, 0.6f, 0.2f);
    EXPECT_NEAR(night.b, plain.b * 0.3, 12) << "exposure darkens it";

    // Back to 1 so that only the tint differs from the first picture. The material is changed in
    // place and not assigned again, so the change must show through the one already set.
    sky->SetFloat("_Exposure", 1);
    sky->SetColor("_Tint", {0.5f, 0.25f, 0.1f, 1});
    const auto tinted = screenshot().mean(0.4f, 0.05f, 0.6f, 0.2f);
    EXPECT_NEAR(tinted.r, plain.r, 12) << "grey 0.5 keeps a channel";
    // A tint of 0.5 is neutral, so a channel is scaled by twice its tint: 0.1 leaves 0.2 of the
    // blue, while red at 0.5 stays as it was.
    EXPECT_NEAR(tinted.b, plain.b * 0.2, 12);
    // The settings are static and outlive this test's engine; without the reset the tinted sky
    // would carry over into later tests.
    RenderSettings::Reset();
}

TEST_F(Window, ParticlesAreDrawnAsDotsFacingTheCamera) {
    camera({0, 0, -10});
    GameObject* o = world().createObject("Sparks");
    auto* sparks = o->AddComponent<ParticleSystem>();
    sparks->startColor = Color::Red();
    // Without speed the particles stay where they were emitted while the screenshot's frame runs.
    sparks->startSpeed = 0;
    sparks->startSize = 0.6f;
    sparks->shape = ParticleShape::Box;
    sparks->shapeBox = {4, 4, 0.1f};
    sparks->Emit(200);
    Picture p = screenshot();
    int red = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            red += Reddish(p.at(x, y));
    EXPECT_GT(red, 2000);
    EXPECT_FALSE(Reddish(p.at(20, 20))) << "only where the particles are";
}

TEST_F(Window, NothingBeyondTheFarClipOrOutsideTheCullingMaskIsDrawn) {
    GameObject* cam = camera({0, 0, -40}, 30);
    MeshRenderer* target = box("Target", {0, 0, 0}, Color::Red(), glm::vec3(8));
    Picture far = screenshot();
    EXPECT_FALSE(Reddish(far.at(320, 180))) << "40 m away with the far clip at 30 m";
    // The statistics belong to the last frame drawn, so they are read before the next screenshot.
    EXPECT_GE(renderer().lastFrame().culled, 1);

    // Shows that the box can be seen from here; otherwise its absence before and after would prove
    // nothing.
    cam->GetComponent<Camera>()->farClipPlane = 100;
    EXPECT_TRUE(Reddish(screenshot().at(320, 180)));

    target->gameObject().setLayer(8);
    // Every bit set except bit 8, so the camera draws all layers but the box's.
    cam->GetComponent<Camera>()->cullingMask = ~(1 << 8);
    EXPECT_FALSE(Reddish(screenshot().at(320, 180))) << "layer 8 is masked out";

    cam->GetComponent<Camera>()->setEnabled(false);
    // All layers are on again, so only the disabled camera can account for the missing box.
    cam->GetComponent<Camera>()->cullingMask = -1;
    EXPECT_FALSE(Reddish(screenshot().at(320, 180))) << "a disabled camera draws nothing";
}

TEST_F(Window, RepeatedMeshesAreDrawnTogether) {
    camera({0, 20, -60});
    // A 20 x 20 grid with 3 units between neighbours: box 45 has column 5 and row 2, so it stands
    // at x = -15, z = 6.
    for (int i = 0; i < 400; ++i)
        box(("Box" + std::to_string(i)).c_str(), {(i % 20) * 3.0f - 30, 0, (i / 20) * 3.0f},
            Color{0.2f, 0.8f, 0.3f});
    step();
    const auto& stats = renderer().lastFrame();
    // Leaves room for boxes that the camera does not see.
    EXPECT_GE(stats.instances, 300);
    // The 400 boxes have 400 material objects, so so few calls are possible only if batches reach
    // across materials.
    EXPECT_LE(stats.drawCalls, 5) << "one batch for the boxes, whatever their colours";
}

TEST_F(Window, ACameraDrawsIntoItsTextureAndAnImageShowsIt) {
    camera({0, 0, -500}); // the screen camera sees nothing but black
    GameObject* mapCam = camera({0, 0, -10});
    std::string error;
    auto target = RenderTexture::FindAsset("Minimap", error);
    // Fatal, as the rest of the test needs the texture: the map camera draws into it and the image
    // shows it.
    ASSERT_TRUE(target);
    mapCam->GetComponent<Camera>()->targetTexture = Asset<RenderTexture>(target);
    mapCam->transform().setPosition({0, 0, -10});
    box("Green", {0, 0, 0}, Color::Green(), glm::vec3(30));
    box("Hidden", {0, 0, -498}, Color::Red(), glm::vec3(0.1f));

    GameObject* canvas = world().createObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* image = world().createObject("Map", canvas);
    auto* rt = image->AddComponent<RectTransform>();
    // The anchors span the left half of the canvas, so column 160 lies in the middle of the image
    // and column 480 in the middle of the uncovered half.
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0.5f, 1});
    image->AddComponent<RawImage>()->texture = Asset<Texture>(target);
    Picture p = screenshot();
    auto left = p.at(160, 180), right = p.at(480, 180);
    EXPECT_GT(left.g, 200);
    EXPECT_LT(left.r, 60);
    EXPECT_LT(right.g, 30) << "only the image shows the map camera's picture";
    EXPECT_GE(renderer().lastFrame().cameras, 2);
}

TEST_F(Window, ALowerResolutionIsDrawnSmallerAndScaledToTheWindow) {
    camera({0, 0, -20});
    box("Red", {0, 0, 0}, Color::Red(), glm::vec3(4));
    step();
    // Half the window's size each way. The test reads the new size only after another step.
    Screen::SetResolution(320, 180, false);
    step();
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 180);
    Picture p = screenshot();
    EXPECT_EQ(p.width, 640) << "the window keeps its size";
    // The picture is still 640 x 360, so its middle is (320, 180). A small frame left unscaled in
    // a corner would have its middle, and the box, somewhere else.
    EXPECT_TRUE(Reddish(p.at(320, 180)));
    EXPECT_FALSE(Reddish(p.at(40, 40)));
}

} // namespace
} // namespace vt
