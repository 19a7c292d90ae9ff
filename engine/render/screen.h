#pragma once

namespace vt {

// The output surface: its size in pixels and the display settings the game may change.
// Screen coordinates have their origin at the bottom-left corner, x to the right and y up.
// Headless runs keep a virtual 1280 x 720 screen unless told otherwise.
class Screen {
public:
    static int width() { return state().width; }
    static int height() { return state().height; }
    static float dpi() { return state().dpi; }
    static bool fullScreen() { return state().fullScreen; }
    static int refreshRate() { return state().refreshRate; }
    // Requests a resolution; the window backend applies it, headless runs take it as is.
    static void SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate = 0);
    // Seconds of inactivity before the display sleeps; NeverSleep keeps it on.
    static constexpr int NeverSleep = -1;
    static int sleepTimeout() { return state().sleepTimeout; }
    static void setSleepTimeout(int seconds) { state().sleepTimeout = seconds; }

    struct State {
        int width = 1280;
        int height = 720;
        float dpi = 96;
        bool fullScreen = false;
        int refreshRate = 60;
        int sleepTimeout = -2; // the system's setting
        int nativeWidth = 1280;
        int nativeHeight = 720;
    };
    static State& state();
    static void Reset() { state() = State{}; }
};

// The frame rate the game asks for; the window backend honours it (headless runs at its own rate).
struct FrameRate {
    static int target();
    static void setTarget(int framesPerSecond);
};

} // namespace vt
