/*
 * Merges the mouse and the first touch into one set of pointer flags per frame, with the mouse
 * taking precedence.
 */
#include "game/camera/primary_pointer.h"

#include "engine/input/input.h"

namespace vantorra {

void PrimaryPointer::update() {
    bool down = false, up = false, isHeld = false, overUi = false;
    // The frame of the button's release is included, since the button no longer reads as held then
    // and the release would be missed.
    if (vt::Input::GetPointerButton(0) || vt::Input::GetPointerButtonUp(0)) {
        isHeld = vt::Input::GetPointerButton(0);
        down = vt::Input::GetPointerButtonDown(0);
        up = vt::Input::GetPointerButtonUp(0);
        position_ = vt::Input::pointerPosition();
        delta_ = vt::Input::pointerDelta();
        overUi = vt::Input::IsPointerOverUI();
    } else if (vt::Input::touchCount() > 0) {
        const vt::Touch t = vt::Input::GetTouch(0);
        const bool lifted = t.phase == vt::TouchPhase::Ended || t.phase == vt::TouchPhase::Canceled;
        isHeld = !lifted;
        down = t.phase == vt::TouchPhase::Began;
        up = lifted;
        position_ = t.position;
        delta_ = t.deltaPosition;
        overUi = vt::Input::IsPointerOverUI(t.fingerId);
    } else {
        position_ = vt::Input::pointerPosition();
        delta_ = vt::Input::pointerDelta();
    }
    // Ownership is settled at the press, so sliding off a control does not start a camera drag.
    if (down) pressOnUi_ = overUi;
    const bool ours = !pressOnUi_;
    held_ = isHeld && ours;
    pressed_ = down && ours;
    released_ = up && ours;
    // Cleared only after released_ is set, so the release of an interface press stays hidden too.
    if (!isHeld) pressOnUi_ = false;
}

} // namespace vantorra
