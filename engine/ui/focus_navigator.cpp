/*
 * Moves a keyboard and gamepad focus through the controls of the topmost focus group. Each input()
 * call first finds that group and, when it has changed, starts over on its start control; then it
 * takes a direction, a submit and a cancel, in that order. Inputs it uses are marked consumed, and
 * the same mark later tells which held keys may repeat. The stored group and focus are checked
 * again when used, since a control can be disabled or moved elsewhere between frames.
 */
#include "engine/ui/focus_navigator.h"
#include "engine/ui/input_field.h"

#include "engine/core/time.h"
#include "engine/input/gamepad_names.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {

VT_REGISTER_SYSTEM(FocusNavigator)

namespace {

FocusNavigator* currentNavigator = nullptr;

constexpr float kStickPush = 0.5f;     // stick travel that moves the focus
constexpr float kRepeatDelay = 0.45f;  // real seconds a held direction waits before repeating
constexpr float kRepeatPeriod = 0.12f; // and then between moves
constexpr int kSliderSteps = 10;       // presses across a slider that takes any value

struct DirectionKey {
    KeyCode key;
    const char* pad;
    glm::ivec2 direction;
};
constexpr DirectionKey kDirections[] = {
    {KeyCode::UpArrow, "DPadUp", {0, 1}},
    {KeyCode::DownArrow, "DPadDown", {0, -1}},
    {KeyCode::LeftArrow, "DPadLeft", {-1, 0}},
    {KeyCode::RightArrow, "DPadRight", {1, 0}},
};
constexpr KeyCode kSubmitKeys[] = {KeyCode::Return, KeyCode::Space};

// True only in the frame the key goes down, and not if something has already consumed it.
bool FreshKey(KeyCode key) {
    const InputState& s = Input::state();
    return s.keysPressed.test(static_cast<std::size_t>(key)) && !Input::IsConsumed(key);
}

// A held input the navigator took: it repeats the move.
bool TakenAndHeld(const DirectionKey& d) {
    // Asking for the consumed mark keeps a held key that was never taken from starting to move the
    // focus.
    const InputState& s = Input::state();
    if (s.keysHeld.test(static_cast<std::size_t>(d.key)) && Input::IsConsumed(d.key)) return true;
    const std::string axis = gamepad::AxisName(d.pad);
    auto it = s.axes.find(axis);
    return it != s.axes.end() && it->second >= 0.5f && Input::IsConsumed(axis);
}

// Reduces the stick to one of four directions by its longer axis, with ties going sideways: (0.3,
// -0.8) gives down, (0.6, 0.6) gives right.
glm::ivec2 StickDirection() {
    const InputState& s = Input::state();
    auto value = [&](const char* control) {
        auto it = s.axes.find(gamepad::AxisName(control));
        return it == s.axes.end() ? 0.0f : it->second;
    };
    const float x = value("LeftX"), y = value("LeftY");
    if (std::max(std::abs(x), std::abs(y)) < kStickPush) return {0, 0};
    if (std::abs(x) >= std::abs(y)) return {x > 0 ? 1 : -1, 0};
    return {0, y > 0 ? 1 : -1};
}

bool PointerUsed() {
    const InputState& s = Input::state();
    if (s.buttonPressed[0] || s.buttonPressed[1] || s.buttonPressed[2]) return true;
    return std::any_of(s.touches.begin(), s.touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

bool Within(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Where a group is drawn: its root canvas's order, then its place in the tree below that canvas.
struct DrawPlace {
    int sortingOrder = 0;
    std::uint64_t canvas = 0;
    std::vector<int> path;
    // Later in this order means drawn on top. The canvas id separates canvases of equal order, so
    // paths are compared only within one canvas. There a parent {1} sorts before its child {1, 2},
    // which lets a nested group win over the one around it.
    bool operator<(const DrawPlace& o) const {
        if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
        if (canvas != o.canvas) return canvas < o.canvas;
        return path < o.path;
    }
};

// Returns false for a group with no active canvas at or above it; such a group can't become the
// topmost.
bool PlaceOf(const FocusGroup& group, DrawPlace& place) {
    std::vector<int> path;
    const Canvas* root = nullptr;
    for (const Transform* t = &group.transform(); t; t = t->parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
            root = c;
            // The path is gathered from the group upwards and reversed to run from the canvas
            // down: index 2 under a panel of index 1 gives {1, 2}. Each canvas further up
            // overwrites the result, so the outermost active one decides.
            place.path.assign(path.rbegin(), path.rend());
        }
        path.push_back(t->GetSiblingIndex());
    }
    if (!root) return false;
    place.sortingOrder = root->sortingOrder;
    place.canvas = root->instanceId();
    return true;
}

// Gaps between two spans on one axis, 0 when they overlap.
float Gap(float lo1, float hi1, float lo2, float hi2) {
    // Spans 0 to 10 and 14 to 20 give 14 - 10 = 4; for overlapping spans both differences are at
    // most 0.
    return std::max({0.0f, lo2 - hi1, lo1 - hi2});
}

} // namespace

// Navigators form a stack through previous_, so they have to be destroyed in the reverse order of
// their creation.
FocusNavigator::FocusNavigator(Engine&) : previous_(currentNavigator) {
    currentNavigator = this;
}

FocusNavigator::~FocusNavigator() {
    currentNavigator = previous_;
}

FocusNavigator* FocusNavigator::Current() {
    return currentNavigator;
}

FocusGroup* FocusNavigator::Topmost() {
    FocusGroup* best = nullptr;
    DrawPlace bestPlace;
    for (FocusGroup* g : FocusGroup::All()) {
        DrawPlace place;
        if (!g->isActiveAndEnabled() || !PlaceOf(*g, place)) continue;
        if (!best || bestPlace < place) {
            best = g;
            bestPlace = std::move(place);
        }
    }
    return best;
}

Selectable* FocusNavigator::Nearest(const Rect& from, glm::ivec2 direction,
                                    const std::vector<Place>& places) {
    const glm::vec2 dir(direction);
    const glm::vec2 c0 = from.center();
    const bool horizontal = direction.x != 0;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Place& p : places) {
        const glm::vec2 d = p.rect.center() - c0;
        const float along = d.x * dir.x + d.y * dir.y;
        // Drops controls that are level with the start or behind it, so a move can't go backwards.
        if (along <= 0.5f) continue;
        const float gap = horizontal ? Gap(from.y, from.y + from.height, p.rect.y, p.rect.y + p.rect.height)
                                     : Gap(from.x, from.x + from.width, p.rect.x, p.rect.x + p.rect.width);
        const float offLine = std::abs(horizontal ? d.y : d.x);
        // The lowest score wins, and a sideways gap costs double. Going right, a control 100 away
        // in the same row scores 100, while one 60 away with a gap of 30 and centres 50 apart
        // scores 60 + 60 + 5 = 125 and loses. On a tie the earlier control stays.
        const float score = along + 2 * gap + 0.1f * offLine;
        if (score < bestScore) {
            bestScore = score;
            best = p.control;
        }
    }
    return best;
}

FocusGroup* FocusNavigator::activeGroup() const {
    return group_.get();
}

// A control that stops being interactable loses the focus here without focus_ being cleared, so it
// has the focus again if it recovers before another takes over.
Selectable* FocusNavigator::focusedControl() const {
    Selectable* s = focus_.get();
    FocusGroup* g = group_.get();
    if (!s || !g || !s->IsInteractable() || !Within(s->gameObject(), g->gameObject())) return nullptr;
    return s;
}

GameObject* FocusNavigator::focused() const {
    Selectable* s = focusedControl();
    return s ? &s->gameObject() : nullptr;
}

void FocusNavigator::setFocus(GameObject* control) {
    FocusGroup* g = group_.get();
    // Lets a caller set the focus before input() has picked a group.
    if (!g) g = Topmost();
    if (!control || !g || !Within(*control, g->gameObject())) return;
    if (Selectable* s = control->GetComponent<Selectable>(); s && s->IsInteractable()) {
        // Storing the group as well means the next input() sees no change of group and keeps this
        // focus instead of going to the start control.
        group_ = g;
        focus_ = s;
    }
}

RectTransform* FocusNavigator::ringTarget() const {
    Selectable* s = ringVisible_ ? focusedControl() : nullptr;
    return s ? s->GetComponent<RectTransform>() : nullptr;
}

void FocusNavigator::sceneUnloading() {
    group_.reset();
    focus_.reset();
    ringVisible_ = false;
}

void FocusNavigator::input() {
    if (FocusGroup::All().empty()) {
        group_.reset();
        return;
    }
    FocusGroup* top = Topmost();
    if (top != group_.get()) {
        // A new topmost group always starts afresh: the focus goes to its start control, and the
        // ring stays hidden if the pointer was the last device used. With the held direction
        // cleared, a direction key still down from the old group must wait out the repeat delay.
        group_ = top;
        focus_ = top ? top->StartControl() : nullptr;
        ringVisible_ = Input::lastDevice() != InputDevice::Pointer;
        held_ = stick_ = {0, 0};
    }
    if (!top) return;
    if (PointerUsed()) ringVisible_ = false;
    // Typing into a field: its keys (Space, Enter, Escape, arrows) are the field's.
    if (AnyInputFieldEditing()) return;

    // With nothing to move between, the arrows and the stick stay the game's.
    const bool anyControl = focusedControl() || top->StartControl();
    if (const glm::ivec2 direction = anyControl ? takeDirection() : glm::ivec2(0);
        direction != glm::ivec2(0)) {
        // The first press after the focus was lost only brings it back to the start control;
        // moving begins with the next one.
        ringVisible_ = true;
        if (!focusedControl())
            focus_ = top->StartControl();
        else
            move(direction);
    }
    if (takeSubmit()) {
        ringVisible_ = true;
        // A value control such as a slider uses up the submit key but is not pressed.
        if (Selectable* s = focusedControl(); s && !dynamic_cast<ValueControl*>(s)) press(s->gameObject());
    }
    if (takeCancel()) press(*top->cancelButton.get());
}

// Returns the step to make this frame, or zero. A new press moves at once; holding it moves again
// after 0.45 s and then about every 0.12 s. When several directions are pressed together, the last
// in kDirections wins, and a new stick push overrides them.
glm::ivec2 FocusNavigator::takeDirection() {
    glm::ivec2 pressed{0};
    for (const DirectionKey& d : kDirections) {
        const bool key = FreshKey(d.key), pad = Input::GetGamepadButtonDown(d.pad);
        if (key) Input::ConsumeKey(d.key);
        if (pad) Input::ConsumeGamepad(d.pad);
        if (key || pad) pressed = d.direction;
    }
    const glm::ivec2 stick = StickDirection();
    if (stick != glm::ivec2(0)) {
        Input::ConsumeGamepad("LeftX");
        Input::ConsumeGamepad("LeftY");
        // The stick has no press event, so a change of direction since the last call stands in for
        // one.
        if (stick != stick_) pressed = stick;
    }
    stick_ = stick;

    // Unscaled time keeps the repeat running while the game is frozen.
    const float now = Time::unscaledTime();
    if (pressed != glm::ivec2(0)) {
        held_ = pressed;
        nextRepeat_ = now + kRepeatDelay;
        return pressed;
    }
    glm::ivec2 held = stick;
    for (const DirectionKey& d : kDirections)
        if (TakenAndHeld(d)) held = d.direction;
    // A hold that differs from the remembered one, such as the key left after letting go of
    // another, restarts the delay without moving.
    if (held == glm::ivec2(0) || held != held_) {
        held_ = held;
        nextRepeat_ = now + kRepeatDelay;
        return {0, 0};
    }
    if (now < nextRepeat_) return {0, 0};
    nextRepeat_ = now + kRepeatPeriod;
    return held;
}

bool FocusNavigator::takeSubmit() {
    const bool pad = Input::GetGamepadButtonDown("A");
    const bool key = std::any_of(std::begin(kSubmitKeys), std::end(kSubmitKeys), FreshKey);
    if (!pad && !key) return false;
    // A submit with no usable focus first puts it on the start control, which input() then presses
    // in the same frame.
    if (!focusedControl())
        if (FocusGroup* g = group_.get()) focus_ = g->StartControl();
    // With nothing to press, Enter, Space and A stay the game's.
    if (!focusedControl()) return false;
    for (KeyCode k : kSubmitKeys)
        if (FreshKey(k)) Input::ConsumeKey(k);
    if (pad) Input::ConsumeGamepad("A");
    return true;
}

bool FocusNavigator::takeCancel() {
    FocusGroup* g = group_.get();
    GameObject* cancel = g ? g->cancelButton.get() : nullptr;
    const Selectable* s = cancel ? cancel->GetComponent<Selectable>() : nullptr;
    // Without a cancel button, Escape and B stay the game's.
    if (!s) return false;
    // Escape and B are tested separately so that both are consumed when they arrive in the same
    // frame.
    bool taken = false;
    if (FreshKey(KeyCode::Escape)) {
        Input::ConsumeKey(KeyCode::Escape);
        taken = true;
    }
    if (Input::GetGamepadButtonDown("B")) {
        Input::ConsumeGamepad("B");
        taken = true;
    }
    // A cancel button not there yet (an ad's close before its wait ends) swallows the key: the
    // panel below must not close behind the one on top.
    return taken && s->IsInteractable();
}

void FocusNavigator::move(glm::ivec2 direction) {
    Selectable* from = focusedControl();
    // A slider gets the first say; only moves across its axis go on to change the focus.
    if (!from || stepValue(direction)) return;
    UISystem* ui = UISystem::Current();
    // The rectangles compared below must come from an up-to-date layout.
    if (ui) ui->layoutIfNeeded();
    const RectTransform* fromRect = from->GetComponent<RectTransform>();
    if (!fromRect) return;
    std::vector<Place> places;
    for (Selectable* s : group_->Controls()) {
        const RectTransform* rt = s->GetComponent<RectTransform>();
        if (s == from || !rt) continue;
        const Rect r = rt->screenRect();
        // A control without an area has no place on screen to move to.
        if (r.width > 0 && r.height > 0) places.push_back({s, r});
    }
    if (Selectable* next = Nearest(fromRect->screenRect(), direction, places)) focus_ = next;
}

// A focused slider takes the moves along its own axis as changes of its value.
bool FocusNavigator::stepValue(glm::ivec2 direction) {
    auto* slider = dynamic_cast<Slider*>(focusedControl());
    if (!slider) return false;
    const bool horizontal =
        slider->direction == ValueDirection::LeftToRight || slider->direction == ValueDirection::RightToLeft;
    if ((direction.x != 0) != horizontal) return false;
    // Up and right count as +1. Reversed sliders flip it, so the value follows the direction seen
    // on screen: pressing right on a RightToLeft slider lowers it.
    int sign = horizontal ? direction.x : direction.y;
    if (slider->direction == ValueDirection::RightToLeft || slider->direction == ValueDirection::TopToBottom)
        sign = -sign;
    const float range = slider->maxValue() - slider->minValue();
    // A range of 0 to 1 moves by 0.1 per press, a whole-number slider by 1.
    const float step = slider->wholeNumbers() ? 1.0f : range / kSliderSteps;
    slider->setValue(slider->value() + static_cast<float>(sign) * step);
    // Also true when the value could go no further, so the focus does not slip off a slider at its
    // end.
    return true;
}

void FocusNavigator::press(GameObject& control) {
    if (UISystem* ui = UISystem::Current()) ui->press(control, true, true, true);
}

} // namespace vt
