/*
 * Collects input events in a queue and turns them into one frame's InputState. The InputFeed calls
 * that report input only append to the queue; BuildFrame clears the last frame's one-frame flags,
 * applies the events in order and keeps those that must wait for the next frame. Once the events
 * are in, it can also present the primary pointer button as a touch.
 */
#include "engine/input/input_feed.h"

#include "engine/input/gamepad_names.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace vt {
namespace {

struct Moved {
    glm::vec2 to;
};
struct Button {
    int button;
    bool down;
};
struct Scroll {
    glm::vec2 delta;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};
struct TextEvent {
    std::string text;
};
struct TouchChange {
    int finger;
    TouchPhase phase;
    glm::vec2 at;
};
// With clear set, the axis entry is erased instead of set to 0, which lets Input::GetAxis fall
// back to the keyboard for that name.
struct AxisEvent {
    std::string name;
    float value;
    bool clear;
};
struct Tilt {
    glm::vec3 g;
};
struct ReleaseEverything {};
using Event =
    std::variant<Moved, Button, Scroll, KeyEvent, TextEvent, TouchChange, AxisEvent, Tilt, ReleaseEverything>;

// emulatedDown is true from an emulated press until its release, and tells the emulated finger
// from a real one with the same id.
struct Feed {
    std::vector<Event> pending;
    bool emulateTouch = false;
    bool emulatedDown = false;
};
// One queue for the whole process, created on first use. Nothing locks it, so events must not be
// added while BuildFrame runs on another thread.
Feed& TheFeed() {
    static Feed feed;
    return feed;
}

constexpr int kEmulatedFinger = 0;

// Counts changes only: repeated input from the same device leaves deviceChanges alone, so
// comparing the counter with an earlier value shows whether the device switched.
void UseDevice(InputState& s, InputDevice device) {
    if (s.lastDevice == device) return;
    s.lastDevice = device;
    ++s.deviceChanges;
}

// The connected flag shares the prefix but is excluded, so plugging in a pad does not count as
// using it.
bool IsGamepadControl(std::string_view axis) {
    return axis.starts_with(gamepad::kPrefix) && axis != gamepad::kConnected;
}

float AxisValue(const InputState& s, std::string_view name) {
    auto it = s.axes.find(name);
    return it == s.axes.end() ? 0.0f : it->second;
}

// Taken keys and axes are given back once they are let go.
void ReleaseConsumed(InputState& s) {
    // Runs before the new events are applied, so keysHeld is still last frame's. A taken key let
    // go in this frame therefore stays taken for the whole frame, and its key-up is hidden from
    // the game too.
    s.keysConsumed &= s.keysHeld;
    std::erase_if(s.axesConsumed,
                  [&](const std::string& axis) { return std::abs(AxisValue(s, axis)) <= s.gamepadDeadZone; });
}

void NoteAxis(InputState& s, const std::string& name, float before, float after) {
    // try_emplace keeps the entry of the frame's first change, so start stays the value from
    // before it while low and high widen. Going 0, 1, 0 in one frame leaves start 0, low 0, high
    // 1.
    auto [it, added] = s.axisTravel.try_emplace(name, InputState::AxisTravel{before, before, before});
    it->second.low = std::min(it->second.low, after);
    it->second.high = std::max(it->second.high, after);
    // Values inside the dead zone do not switch the device, so a stick resting slightly off centre
    // cannot take over from the mouse or keyboard.
    if (IsGamepadControl(name) && std::abs(after) > s.gamepadDeadZone) UseDevice(s, InputDevice::Gamepad);
}

Touch* FindTouch(InputState& s, int finger) {
    for (Touch& t : s.touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// Flags are set only on a real change, so a repeated down for a held key is not a new press. A
// down and up in one frame leave both flags set and held false.
void SetBit(auto& held, auto& pressed, auto& released, std::size_t i, bool down) {
    if (down && !held[i]) pressed[i] = true;
    if (!down && held[i]) released[i] = true;
    held[i] = down;
}

// Applies one touch change; returns false when it must wait for the next frame (a finger that
// lifts in the frame it went down still shows as down for that frame).
bool ApplyTouch(InputState& s, const TouchChange& e) {
    Touch* t = FindTouch(s, e.finger);
    switch (e.phase) {
    case TouchPhase::Began:
        // A finger that is already listed is restarted in place, which keeps one entry per finger
        // id.
        if (!t) {
            s.touches.push_back({e.finger, TouchPhase::Began, e.at, glm::vec2(0.0f), 1});
        } else {
            t->phase = TouchPhase::Began;
            t->deltaPosition = glm::vec2(0.0f);
            t->position = e.at;
        }
        return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!t) return true;
        // Adds up over the frame's events: moves from x 10 to 14 to 19 give a delta of 9. The
        // delta must be taken before the position is overwritten.
        t->deltaPosition += e.at - t->position;
        t->position = e.at;
        // A new touch keeps Began even if it moves in the same frame, otherwise readers would miss
        // its start.
        if (t->phase != TouchPhase::Began && t->deltaPosition != glm::vec2(0.0f))
            t->phase = TouchPhase::Moved;
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        // An end for an unknown finger is dropped; returning false would put it back in the queue.
        if (!t) return true;
        if (t->phase == TouchPhase::Began) return false;
        t->deltaPosition += e.at - t->position;
        t->position = e.at;
        t->phase = e.phase;
        return true;
    }
    return true;
}

} // namespace

void InputFeed::PointerMoved(glm::vec2 screen) {
    TheFeed().pending.emplace_back(Moved{screen});
}
void InputFeed::PointerButton(int button, bool down) {
    if (button >= 0 && button < InputState::kPointerButtons)
        TheFeed().pending.emplace_back(Button{button, down});
}
void InputFeed::Scrolled(glm::vec2 delta) {
    TheFeed().pending.emplace_back(Scroll{delta});
}
void InputFeed::Key(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count) TheFeed().pending.emplace_back(KeyEvent{key, down});
}
void InputFeed::TextTyped(std::string_view utf8) {
    TheFeed().pending.emplace_back(TextEvent{std::string(utf8)});
}
void InputFeed::TouchEvent(int fingerId, TouchPhase phase, glm::vec2 screen) {
    TheFeed().pending.emplace_back(TouchChange{fingerId, phase, screen});
}
void InputFeed::SetAxis(std::string_view name, float value) {
    TheFeed().pending.emplace_back(AxisEvent{std::string(name), value, false});
}
void InputFeed::ClearAxis(std::string_view name) {
    TheFeed().pending.emplace_back(AxisEvent{std::string(name), 0, true});
}
void InputFeed::SetAcceleration(glm::vec3 g) {
    TheFeed().pending.emplace_back(Tilt{g});
}
void InputFeed::SetPointerEmulatesTouch(bool on) {
    TheFeed().emulateTouch = on;
}
bool InputFeed::pointerEmulatesTouch() {
    return TheFeed().emulateTouch;
}
// Queued like other events, so input reported before it is applied first and nothing changes until
// BuildFrame runs.
void InputFeed::ReleaseAll() {
    TheFeed().pending.emplace_back(ReleaseEverything{});
}

// Takes two frames to play out: BuildFrame applies the move and the press in one and holds the
// release back for the next.
void InputFeed::TapAt(glm::vec2 screen) {
    PointerMoved(screen);
    PointerButton(0, true);
    PointerButton(0, false);
}

// Moves a finger that is already down; ApplyTouch ignores moves of fingers it does not know.
void InputFeed::DragFingerTo(int fingerId, glm::vec2 screen) {
    TouchEvent(fingerId, TouchPhase::Moved, screen);
}

// Drops waiting events and turns touch emulation off. The InputState is not touched, so keys held
// there stay held.
void InputFeed::Reset() {
    TheFeed() = Feed{};
}

void InputFeed::BuildFrame(InputState& s) {
    Feed& feed = TheFeed();
    s.keysPressed.reset();
    s.keysReleased.reset();
    s.buttonPressed = {};
    s.buttonReleased = {};
    s.pointerDelta = glm::vec2(0.0f);
    s.scrollDelta = glm::vec2(0.0f);
    s.textInput.clear();
    s.axisTravel.clear();
    ReleaseConsumed(s);
    // Ended and canceled touches were visible for one frame and go now. The rest start as
    // Stationary with no delta, so Began also lasts a single frame.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }

    // A press and release of the primary button in one frame count as down this frame, up the next.
    std::vector<Event> later;
    // Set only when the button was up before. The touch emulation below looks at the press before
    // the release, so a release in the same frame would never produce its Ended phase.
    bool primaryWentDown = false;
    for (Event& event : feed.pending) {
        // Once one event waits, all that follow wait as well, which keeps their order. In a tap
        // followed by a move, the release must still happen at the tapped point and not after the
        // move.
        if (!later.empty()) {
            later.push_back(std::move(event));
            continue;
        }
        std::visit(
            [&](auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, Moved>) {
                    // A report of the same position does not count as using the pointer.
                    if (e.to != s.pointerPosition) UseDevice(s, InputDevice::Pointer);
                    s.pointerDelta += e.to - s.pointerPosition;
                    s.pointerPosition = e.to;
                } else if constexpr (std::is_same_v<E, Button>) {
                    auto i = static_cast<std::size_t>(e.button);
                    if (!e.down && i == 0 && primaryWentDown) {
                        later.push_back(e);
                        return;
                    }
                    if (e.down && i == 0 && !s.buttonHeld[0]) primaryWentDown = true;
                    if (e.down) UseDevice(s, InputDevice::Pointer);
                    SetBit(s.buttonHeld, s.buttonPressed, s.buttonReleased, i, e.down);
                } else if constexpr (std::is_same_v<E, Scroll>) {
                    s.scrollDelta += e.delta;
                    UseDevice(s, InputDevice::Pointer);
                } else if constexpr (std::is_same_v<E, KeyEvent>) {
                    if (e.down) UseDevice(s, InputDevice::Keyboard);
                    SetBit(s.keysHeld, s.keysPressed, s.keysReleased, static_cast<std::size_t>(e.key),
                           e.down);
                } else if constexpr (std::is_same_v<E, TextEvent>) {
                    s.textInput += e.text;
                } else if constexpr (std::is_same_v<E, TouchChange>) {
                    if (e.phase == TouchPhase::Began) UseDevice(s, InputDevice::Pointer);
                    if (!ApplyTouch(s, e)) later.push_back(e);
                } else if constexpr (std::is_same_v<E, AxisEvent>) {
                    // Read before the map changes, because NoteAxis needs the old value as the
                    // start of the frame's travel.
                    const float before = AxisValue(s, e.name);
                    if (e.clear)
                        s.axes.erase(e.name);
                    else
                        s.axes[e.name] = e.value;
                    NoteAxis(s, e.name, before, e.clear ? 0.0f : e.value);
                } else if constexpr (std::is_same_v<E, Tilt>) {
                    s.acceleration = e.g;
                } else {
                    // Handles ReleaseEverything as the last remaining alternative; a new event
                    // type without a branch of its own would end up here. Held keys and buttons
                    // get their released flag, and touches show as Canceled for this frame.
                    for (std::size_t i = 0; i < s.keysHeld.size(); ++i)
                        if (s.keysHeld[i]) SetBit(s.keysHeld, s.keysPressed, s.keysReleased, i, false);
                    for (std::size_t i = 0; i < s.buttonHeld.size(); ++i)
                        SetBit(s.buttonHeld, s.buttonPressed, s.buttonReleased, i, false);
                    for (Touch& t : s.touches)
                        t.phase = TouchPhase::Canceled;
                    s.axes.clear();
                }
            },
            event);
    }
    // What had to wait becomes the start of the next frame's queue, ahead of events reported from
    // now on.
    feed.pending = std::move(later);
    // A key pressed anew belongs to whoever reads it first this frame.
    s.keysConsumed &= ~s.keysPressed;

    if (feed.emulateTouch) {
        // A touch is real if it has another finger id, or has the emulated id while no emulated
        // press is active. Emulation stands back while one is present.
        bool realTouch = std::any_of(s.touches.begin(), s.touches.end(), [&](const Touch& t) {
            return t.fingerId != kEmulatedFinger || !feed.emulatedDown;
        });
        if (!realTouch) {
            Touch* t = FindTouch(s, kEmulatedFinger);
            if (s.buttonPressed[0]) {
                if (!t)
                    s.touches.push_back(
                        {kEmulatedFinger, TouchPhase::Began, s.pointerPosition, glm::vec2(0.0f), 1});
                feed.emulatedDown = true;
            } else if (t && feed.emulatedDown) {
                t->deltaPosition = s.pointerDelta;
                t->position = s.pointerPosition;
                // The release is tested first, so a button let go while moving gives Ended and not
                // Moved.
                t->phase = s.buttonReleased[0]                 ? TouchPhase::Ended
                           : s.pointerDelta != glm::vec2(0.0f) ? TouchPhase::Moved
                                                               : TouchPhase::Stationary;
                if (s.buttonReleased[0]) feed.emulatedDown = false;
            }
        }
    }
}

} // namespace vt
