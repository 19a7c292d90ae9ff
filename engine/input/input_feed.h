#pragma once

#include "engine/input/input_state.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Where input events enter the engine. The window backend pushes what SDL reports; headless tests
// and the autopilot push what they script. Events pushed between two frames make up the next
// frame's InputState; held keys, buttons and fingers stay held until released.
class InputFeed {
public:
    static void PointerMoved(glm::vec2 screen);
    static void PointerButton(int button, bool down);
    static void Scrolled(glm::vec2 delta);
    static void Key(KeyCode key, bool down);
    static void TextTyped(std::string_view utf8);
    // A finger goes down (Began), moves (Moved) or lifts (Ended / Canceled).
    static void TouchEvent(int fingerId, TouchPhase phase, glm::vec2 screen);
    static void SetAxis(std::string_view name, float value);
    static void ClearAxis(std::string_view name);
    static void SetAcceleration(glm::vec3 gravityUnits);
    // With this on, the primary pointer button acts as finger 0 when no finger is down
    // (the window's mouse stands in for touches).
    static void SetPointerEmulatesTouch(bool on);
    static bool pointerEmulatesTouch();
    // Releases everything held (focus lost).
    static void ReleaseAll();

    // Conveniences for scripts: a tap is a press this frame and a release the next.
    static void TapAt(glm::vec2 screen);
    static void DragFingerTo(int fingerId, glm::vec2 screen);

    // Called by the input system at the start of a frame: applies the pushed events to `state`.
    static void BuildFrame(InputState& state);
    static void Reset();
};

} // namespace vt
