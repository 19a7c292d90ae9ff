/*
 * Holds the process-wide screen state and the requested frame rate.
 */
#include "engine/render/screen.h"

namespace vt {

Screen::State& Screen::state() {
    static State s;
    return s;
}

void Screen::SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
    State& s = state();
    // Sizes that are not positive keep the current value: asking for 800 x 0 on a 1280 x 720
    // screen gives 800 x 720.
    if (width > 0) s.width = width;
    if (height > 0) s.height = height;
    s.fullScreen = fullScreen;
    if (preferredRefreshRate > 0) s.refreshRate = preferredRefreshRate;
}

namespace {
int targetFrameRate = -1;
}

int FrameRate::target() {
    return targetFrameRate;
}
void FrameRate::setTarget(int framesPerSecond) {
    targetFrameRate = framesPerSecond;
}

} // namespace vt
