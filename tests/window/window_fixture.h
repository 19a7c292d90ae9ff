#pragma once

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/gl_render_system.h"
#include "engine/platform/window_backend.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {

// A frame read back from the window, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    struct Pixel {
        int r, g, b;
    };
    // (x, y) from the top-left corner.
    Pixel at(int x, int y) const;
    // The mean colour of a rectangle given in fractions of the picture.
    Pixel mean(float x0, float y0, float x1, float y1) const;
    int distinctColors() const;
};

// A real window (640 x 360, no sound) with an engine drawing into it, over the given content.
// Skipped cleanly when no display can be opened; run under xvfb-run with Mesa's software
// renderer in CI.
class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(std::string contentDir = VT_TEST_DATA_DIR "/window", int width = 640,
                        int height = 360);
    void SetUp() override;
    void TearDown() override;

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    gl::GlRenderSystem& renderer() { return *backend_.renderer(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine_->step(1.0 / 30.0);
    }
    // Draws a frame and reads it back through a PNG file, as a screenshot would.
    Picture screenshot();
    // Synthetic mouse events at a point of the window (pixels from its top-left corner).
    void mouseClick(int x, int y);
    void key(int sdlKey, bool down);

    std::string contentDir_;
    int width_, height_;
    TempFolder data_;
    LogCapture log_;
    WindowBackend backend_;
    std::unique_ptr<Engine> engine_;
};

} // namespace vt::test
