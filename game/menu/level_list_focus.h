#pragma once

#include "engine/core/component.h"

namespace vt {
class GameObject;
}

namespace vantorra {

// Keys and a game controller in a level list: put it beside the list's ScrollRect. When the list
// comes up, its mode's last selected level takes the focus; a focus moved onto a level the view
// does not show scrolls the list until it does.
class LevelListFocus : public vt::Component {
    VT_COMPONENT(LevelListFocus)
public:
    // Room kept between a focused level and the view's edge, in screen pixels.
    static constexpr float kEdgeRoom = 16;

    void OnEnable() override;
    void LateUpdate() override;

    // The scroll position (0 the left end) that shows the span [left, right] of the content, given
    // the view's span, the content's span and the current position; the current one when it
    // already shows; none when the content does not scroll.
    static float PositionShowing(float left, float right, float viewLeft, float viewRight, float contentLeft,
                                 float contentRight, float current);

private:
    vt::GameObject* lastSelectedButton() const;
    void scrollTo(vt::GameObject& control);

    vt::Ref<vt::GameObject> lastFocused_;
};

} // namespace vantorra
