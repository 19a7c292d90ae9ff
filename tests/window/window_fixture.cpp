/*
 * Opens a real window for a test, steps the engine and turns what was drawn into pixels to
 * measure. Set-up opens the window before it attaches a new engine to it. Input helpers put SDL
 * events into the queue, and the next step hands them to the game.
 */
#include "tests/window/window_fixture.h"

#include "app/game_app.h"
#include "engine/gl/gl_texture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace vt::test {

Picture::Pixel Picture::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// Edges are cut to whole pixels and the far ones left out: at 640 x 360, (0.4, 0.05, 0.6, 0.2)
// covers columns 256 to 383 and rows 18 to 71.
Picture::Pixel Picture::mean(float x0, float y0, float x1, float y1) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
        for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
            Pixel p = at(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    // A rectangle thinner than a pixel can hold none, and the division below needs at least one.
    if (n == 0) return {0, 0, 0};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

int Picture::distinctColors() const {
    std::set<std::uint32_t> colors;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        colors.insert(rgba[i] | (rgba[i + 1] << 8) | (static_cast<std::uint32_t>(rgba[i + 2]) << 16));
    return static_cast<int>(colors.size());
}

WindowTest::WindowTest(std::string contentDir, int width, int height)
    : contentDir_(std::move(contentDir)), width_(width), height_(height) {}

void WindowTest::SetUp() {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    WindowSettings settings;
    settings.width = width_;
    settings.height = height_;
    settings.sound = false;
    settings.resizable = false;
    std::string error;
    if (!backend_.open(settings, error)) GTEST_SKIP() << "no window: " << error;
    EngineOptions options;
    options.contentDir = contentDir_;
    options.dataDir = data_.path();
    options.headless = false;
    engine_ = std::make_unique<Engine>(options);
    ASSERT_TRUE(backend_.attach(*engine_, error)) << error;
}

// Runs after a skipped set-up too, with engine_ still null. The engine goes while backend_ still
// exists.
void WindowTest::TearDown() {
    engine_.reset();
}

Picture WindowTest::screenshot() {
    const std::string file = data_.file("frame.png");
    renderer().requestScreenshot(file);
    // The picture is taken while this frame is drawn, so the step belongs between request and
    // read. It also moves the game on by 1/30 s.
    step();
    Picture p;
    std::string error;
    EXPECT_EQ(renderer().screenshotResult(), "ok");
    EXPECT_TRUE(gl::ReadPng(file, p.width, p.height, p.rgba, error)) << error;
    if (const char* keep = std::getenv("VT_KEEP_SCREENSHOTS")) {
        // Named after the test, so of several pictures in one test the last one stays.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return p;
}

void WindowTest::mouseClick(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(backend_.window().handle());
    e.motion.x = x;
    e.motion.y = y;
    // Only queued here; the motion is handled in the same step as the press.
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = e.motion.windowID;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = x;
        b.button.y = y;
        SDL_PushEvent(&b);
        step(); // the press and the release reach the game in separate frames, as a real click does
    }
}

// Queues the event without a step, so that a caller can put a press and a release into one frame.
void WindowTest::key(int sdlKey, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(backend_.window().handle());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdlKey;
    SDL_PushEvent(&e);
}

} // namespace vt::test
