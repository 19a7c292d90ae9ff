#pragma once

#include <glm/vec2.hpp>

namespace vantorra {

// The primary pointer as the drag cameras read it: the mouse's primary button, or else the first
// finger. A press that lands on the user interface belongs to the control under it (the steering
// wheel, a level button), so the pointer counts as up until that press is released.
class PrimaryPointer {
public:
    // The engine's "Mouse X" and "Mouse Y" axes: pointer movement in pixels times this.
    static constexpr float kAxisPerPixel = 0.1f;

    // Reads this frame's input; call once per frame before the queries.
    void update();

    bool held() const { return held_; }
    bool pressed() const { return pressed_; }
    bool released() const { return released_; }
    // Screen pixels from the bottom-left corner.
    glm::vec2 position() const { return position_; }
    glm::vec2 delta() const { return delta_; }
    // The movement on the engine's pointer axes.
    glm::vec2 axes() const { return delta_ * kAxisPerPixel; }

private:
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool pressOnUi_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 delta_{0.0f};
};

} // namespace vantorra
