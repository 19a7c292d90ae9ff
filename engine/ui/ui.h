#pragma once

#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_call.h"
#include "engine/ui/ui_draw_list.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vt {

class GameObject;

struct PressResult {
    enum class Status { Pressed, NotFound, Inactive, Disabled, NotInteractable, NotAControl, Covered };
    Status status = Status::NotFound;
    std::string message;
    explicit operator bool() const { return status == Status::Pressed; }
};

// The user interface as game code, tests and the autopilot reach it. Paths are object paths from
// the scene root, "Canvas/HUD/EngineButton" (a leading '/' is allowed).
class UI {
public:
    // Presses and releases the control at the path: its pointer-down, pointer-up and click handlers
    // run as for a tap. Refused for a missing, inactive, disabled or non-interactable control.
    static PressResult Press(std::string_view path);
    // Only the pointer-down half (holding a pedal or a seat button); Release ends it.
    static PressResult PressDown(std::string_view path);
    static PressResult Release(std::string_view path);
    // Taps the centre of the control through hit-testing, as a finger would: refused (Covered)
    // when another element on top takes the tap.
    static PressResult Tap(std::string_view path);
    // Moves a slider or scrollbar to a value, firing its value-changed calls.
    static bool SetValue(std::string_view path, float value);
    // Types into an input field as the player would: focus, text, end of editing.
    static bool Type(std::string_view path, std::string_view text);

    // The control whose press is being delivered, or else the one pressed last (null if gone).
    static GameObject* PressedControl();
    // Its name, "" when none.
    static std::string PressedControlName();
    // The call now running (sender, static argument, value); empty outside a control's call.
    static const UICallContext& CurrentCall();

    // The topmost element under a screen point that catches the pointer, or null.
    static GameObject* Raycast(glm::vec2 screen);
    static bool IsPointerOverUI(glm::vec2 screen);
    // The pointer events now in progress, one per pointer id.
    static const std::vector<PointerEventData>& Pointers();

    // Runs the layout pass now (it also runs each frame and before every query after a change).
    static void UpdateLayout();
    // The drawing commands of every canvas, back to front.
    static const std::vector<UIDrawCommand>& DrawList();

    // Used by controls while their calls run.
    static void PushCall(const UICallContext& context);
    static void PopCall();
    static void SetPressedControl(GameObject* control);

    // Pixels a pointer must travel before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;
};

} // namespace vt
