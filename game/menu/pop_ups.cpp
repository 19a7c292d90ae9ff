/*
 * Cycles through the pop-ups: LoadingMethod raises the loading screen and advances the index, its
 * coroutine freezes time and shows that pop-up, and PopUpClose unfreezes time and schedules
 * LoadingBack to lower the loading screen.
 */
#include "game/menu/pop_ups.h"

#include "engine/core/time.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

void PopUps::Fields(vt::FieldVisitor& f) {
    f("_popups", _popups);
    f("LoadingPanel", LoadingPanel);
    f("isLoading", isLoading);
}

void PopUps::Start() {
    i = -1;
}

void PopUps::LoadingMethod() {
    SetShown(LoadingPanel, true);
    isLoading = true;
    StartCoroutine(ShowAfterLoading(), "ShowAfterLoading");
    // From -1 the index runs 0, 1, 2 and then 0 again, so _popups is expected to hold three
    // entries.
    i = i >= 2 ? 0 : i + 1;
}

// Reads `i` after LoadingMethod has advanced it: the continuation first runs on a later frame.
vt::Task PopUps::ShowAfterLoading() {
    co_await vt::WaitReal(1);
    vt::Time::setTimeScale(0);
    if (vt::GameObject* popup = At(_popups, i)) popup->SetActive(true);
}

void PopUps::PopUpClose() {
    vt::Time::setTimeScale(1);
    if (vt::GameObject* popup = At(_popups, i)) popup->SetActive(false);
    Invoke("LoadingBack", 1);
}

void PopUps::LoadingBack() {
    SetShown(LoadingPanel, false);
    isLoading = false;
}

VT_REGISTER_COMPONENT(PopUps, [](vt::Operations<PopUps>& ops) {
    ops("LoadingMethod", &PopUps::LoadingMethod);
    ops("PopUpClose", &PopUps::PopUpClose);
    ops("LoadingBack", &PopUps::LoadingBack);
})

} // namespace vantorra
