#pragma once

#include <glm/vec2.hpp>

namespace vt {

class GameObject;

// One pointer (the mouse, or one finger) as the user interface sees it.
struct PointerEventData {
    int pointerId = -1; // -1 the mouse's primary button, -2 secondary, -3 middle; fingers 0, 1, ...
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    GameObject* pressed = nullptr; // the control that took the press
    GameObject* hovered = nullptr; // the element under the pointer
    bool dragging = false;
    int clickCount = 0;
};

// Components (of the hit element or a parent) that want the pointer implement the calls they need.
// The user interface finds them on the element under the pointer, walking up to the first parent
// that handles the event.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // False: the handler does not take this kind of event, the search goes on to the parents.
    virtual bool handlesPointer() const { return true; }
    virtual bool handlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace vt
