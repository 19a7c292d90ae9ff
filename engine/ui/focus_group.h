#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"

#include <vector>

namespace vt {

class RectTransform;
class Selectable;

// Lets the keyboard and a game controller work a panel: put it on the panel's root object. While
// its panel is the topmost active one (drawn last), the arrows, the D-pad and the left stick move a
// visible focus between the interactable controls inside it, by their place on screen; Enter,
// Space and A press the focused control (a slider takes left and right instead); Escape and B
// press `cancelButton`. The keys it uses are kept from the game until they are let go; without an
// active group every key goes to the game.
//   { "type": "FocusGroup", "firstSelected": "/Canvas/Pause/Resume", "cancelButton": "/Canvas/Pause/Resume" }
class FocusGroup : public Component {
    VT_COMPONENT(FocusGroup)
public:
    ~FocusGroup() override;
    void Fields(FieldVisitor& f) override;
    void CheckNames(NameCheck& check) const override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<GameObject> firstSelected; // takes the focus when the group becomes active
    Ref<GameObject> cancelButton;  // pressed by Escape and B

    // The interactable controls inside the group, in the order of the tree.
    std::vector<Selectable*> Controls() const;
    // The control the focus starts on: firstSelected when it can take it, else the first control.
    Selectable* StartControl() const;

    // The topmost active group, or null.
    static FocusGroup* Active();
    // The focused control's object (null when nothing has the focus).
    static GameObject* Focused();
    // Moves the focus to a control of the active group (ignored for anything else).
    static void SetFocus(GameObject* control);
    // The rectangle the focus ring is drawn around, null while the ring is hidden.
    static RectTransform* RingTarget();

    using Instances = InstanceRegistry<FocusGroup>;
    static const std::vector<FocusGroup*>& All() { return Instances::All(); }

private:
    Instances registration_;
};

} // namespace vt
