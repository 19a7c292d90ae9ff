/*
 * Keeps the enabled focus groups in a registry and answers which controls belong to a group and
 * where its focus begins. The group itself holds no focus: the static functions pass on to the
 * current FocusNavigator and give null, or do nothing, when there is none.
 */
#include "engine/ui/focus_group.h"

#include "engine/content/name_check.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/selectable.h"

namespace vt {

VT_REGISTER_COMPONENT(FocusGroup)

namespace {

// An object counts as inside itself, so a control on the group's own object passes.
bool Inside(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

} // namespace

FocusGroup::~FocusGroup() {
    if (registration_.joined()) OnDisable();
}

void FocusGroup::Fields(FieldVisitor& f) {
    f("firstSelected", firstSelected);
    f("cancelButton", cancelButton);
}

void FocusGroup::CheckNames(NameCheck& check) const {
    // Both references are optional; a fault is reported only for one that is set but unusable. The
    // cancel button may lie outside the group, so just its Selectable is checked.
    if (const GameObject* first = firstSelected.get()) {
        if (!first->GetComponent<Selectable>())
            check.fault(NameCheck::Field("firstSelected"), "'" + first->path() + "' is not a control");
        else if (!Inside(*first, gameObject()))
            check.fault(NameCheck::Field("firstSelected"),
                        "'" + first->path() + "' is not inside '" + gameObject().path() + "'");
    }
    if (const GameObject* cancel = cancelButton.get(); cancel && !cancel->GetComponent<Selectable>())
        check.fault(NameCheck::Field("cancelButton"), "'" + cancel->path() + "' is not a control");
}

void FocusGroup::OnEnable() {
    registration_.join(*this);
}

void FocusGroup::OnDisable() {
    registration_.leave();
}

std::vector<Selectable*> FocusGroup::Controls() const {
    std::vector<Selectable*> controls;
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>())
        if (s->IsInteractable()) controls.push_back(s);
    return controls;
}

Selectable* FocusGroup::StartControl() const {
    // firstSelected is passed over when it is not interactable or lies outside the group, and the
    // first of Controls() steps in. Null means nothing here can take the focus.
    if (const GameObject* first = firstSelected.get())
        if (Selectable* s = first->GetComponent<Selectable>();
            s && s->IsInteractable() && Inside(*first, gameObject()))
            return s;
    const std::vector<Selectable*> controls = Controls();
    return controls.empty() ? nullptr : controls.front();
}

FocusGroup* FocusGroup::Active() {
    FocusNavigator* n = FocusNavigator::Current();
    return n ? n->activeGroup() : nullptr;
}

GameObject* FocusGroup::Focused() {
    FocusNavigator* n = FocusNavigator::Current();
    return n ? n->focused() : nullptr;
}

void FocusGroup::SetFocus(GameObject* control) {
    if (FocusNavigator* n = FocusNavigator::Current()) n->setFocus(control);
}

RectTransform* FocusGroup::RingTarget() {
    FocusNavigator* n = FocusNavigator::Current();
    return n ? n->ringTarget() : nullptr;
}

} // namespace vt
