/*
 * Works out the last used device from the engine's input state, at most once per frame. The result
 * lives in one static record, so all callers within a frame get the same answer.
 */
#include "game/gameplay/device_in_use.h"

#include "engine/core/time.h"
#include "engine/input/input.h"

#include <cstdint>

namespace vantorra {

namespace {

struct Observed {
    // No frame counted from zero equals -1, so the first call reads the input.
    std::int64_t frame = -1;
    Device device = Device::Pointer;
};

Observed& Last() {
    static Observed last;
    return last;
}

bool PointerUsed(const vt::InputState& s) {
    if (!s.touches.empty()) return true;
    for (bool pressed : s.buttonPressed)
        if (pressed) return true;
    return false;
}

} // namespace

Device DeviceInUse::Current() {
    Observed& last = Last();
    const std::int64_t frame = vt::Time::frameCount();
    if (last.frame != frame) {
        last.frame = frame;
        const vt::InputState& s = vt::Input::state();
        // Pointer input wins over a key pressed in the same frame; with neither, the earlier
        // device stands.
        if (PointerUsed(s))
            last.device = Device::Pointer;
        else if (s.keysPressed.any())
            last.device = Device::Keyboard;
    }
    return last.device;
}

} // namespace vantorra
