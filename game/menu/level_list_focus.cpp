/*
 * Keeps a level list in step with the focus of keys and controllers. OnEnable() makes the last
 * selected level's button the focus group's starting point; LateUpdate() notices when the focus
 * moves and scrollTo() brings the focused control into view, using PositionShowing() for the
 * arithmetic. Because lastFocused_ limits this to changes of focus, the list is not pulled back
 * while the focus stays put.
 */
#include "game/menu/level_list_focus.h"

#include "engine/ui/focus_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/scroll_chk.h"

#include <algorithm>
#include <string>

namespace vantorra {

namespace {

bool Within(const vt::GameObject& object, const vt::GameObject& root) {
    for (const vt::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

} // namespace

// With a view of 0 to 800 and content of 0 to 2000, 1200 can scroll. A level at 900 to 1000 passes
// the right limit of 784 by 216, so the position becomes 216 / 1200 = 0.18.
float LevelListFocus::PositionShowing(float left, float right, float viewLeft, float viewRight,
                                      float contentLeft, float contentRight, float current) {
    const float scrollable = (contentRight - contentLeft) - (viewRight - viewLeft);
    if (scrollable <= 0) return current;
    float shift = 0; // how far the content moves left
    if (left < viewLeft + kEdgeRoom)
        shift = left - (viewLeft + kEdgeRoom);
    else if (right > viewRight - kEdgeRoom)
        shift = right - (viewRight - kEdgeRoom);
    else
        return current;
    // The first part is how far the content has already moved left; the shift comes on top.
    const float offset = viewLeft - contentLeft + shift;
    // The outermost levels may have no edge room to give: a level at the content's left end asks
    // for -16 and gets 0.
    return std::clamp(offset / scrollable, 0.0f, 1.0f);
}

vt::GameObject* LevelListFocus::lastSelectedButton() const {
    const vt::ScrollRect* scroll = GetComponent<vt::ScrollRect>();
    const std::optional<Mode> mode = ModeOf(Session().CurrentModeSelected);
    if (!scroll || !scroll->content || !mode) return nullptr;
    const std::string name = std::to_string(Progress().LastSelectedLevelOf(*mode));
    for (vt::Transform* child : scroll->content->transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

void LevelListFocus::OnEnable() {
    // Forgotten so that the next LateUpdate() scrolls to the focused level even if it is the one
    // focused before the list was hidden.
    lastFocused_.reset();
    vt::GameObject* button = lastSelectedButton();
    vt::FocusGroup* group = gameObject().GetComponentInParent<vt::FocusGroup>();
    if (!group) return;
    // Set even when no button was found, which clears a start left from an earlier opening.
    group->firstSelected = button;
    // When the panel's group already has the keys, the focus moves now; else the group starts on it.
    if (button && vt::FocusGroup::Active() == group) vt::FocusGroup::SetFocus(button);
}

void LevelListFocus::LateUpdate() {
    vt::GameObject* focused = vt::FocusGroup::Focused();
    if (focused == lastFocused_.get()) return;
    lastFocused_ = focused;
    if (focused) scrollTo(*focused);
}

void LevelListFocus::scrollTo(vt::GameObject& control) {
    vt::ScrollRect* scroll = GetComponent<vt::ScrollRect>();
    if (!scroll || !scroll->content || !Within(control, scroll->content->gameObject())) return;
    const vt::RectTransform* target = control.GetComponent<vt::RectTransform>();
    const vt::RectTransform* view =
        scroll->viewport ? scroll->viewport.get() : GetComponent<vt::RectTransform>();
    if (!target || !view) return;
    const vt::Rect r = target->screenRect(), v = view->screenRect(), c = scroll->content->screenRect();
    const float current = scroll->normalizedPosition().x;
    const float position =
        PositionShowing(r.x, r.x + r.width, v.x, v.x + v.width, c.x, c.x + c.width, current);
    // An exact comparison is enough, as PositionShowing() returns the current value itself when
    // nothing has to move.
    if (position == current) return;
    // The player moves through the list now: the slow scroll to the last selected level stops.
    if (ScrollChk* chk = GetComponent<ScrollChk>()) chk->StopCoroutine("ScrollToSelected");
    if (scroll->horizontalScrollbar)
        scroll->horizontalScrollbar->setValue(position);
    else
        scroll->setNormalizedPosition({position, scroll->normalizedPosition().y});
}

VT_REGISTER_COMPONENT(LevelListFocus)

} // namespace vantorra
