/*
 * Resets the shared input state and the feed when constructed, then on each call builds the state
 * from the pushed events and announces a change of device.
 */
#include "engine/input/input_system.h"

#include "engine/input/input.h"
#include "engine/input/input_feed.h"

namespace vt {

VT_REGISTER_SYSTEM(InputSystem)

InputSystem::InputSystem(Engine&) {
    Input::mutableState() = InputState{};
    InputFeed::Reset();
}

InputSystem::~InputSystem() = default;

void InputSystem::input() {
    InputState& state = Input::mutableState();
    const std::uint64_t changes = state.deviceChanges;
    InputFeed::BuildFrame(state);
    // Emitted after BuildFrame returns, so listeners see the finished state.
    if (state.deviceChanges != changes) Input::lastDeviceChanged().emit(state.lastDevice);
}

} // namespace vt
