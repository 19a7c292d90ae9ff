/*
 * Tweens the close button's scale to 1 over 0.3 s on request; without a button set, the request
 * does nothing.
 */
#include "game/menu/cross_btn_handler.h"

#include "engine/tween/tween.h"

namespace vantorra {

vt::SingleInstance<CrossBtnHandler> CrossBtnHandler::instance;

void CrossBtnHandler::EnableCrossBtn() {
    if (vt::GameObject* button = CrossButton.get())
        vt::Tween::Scale(button->transform(), 1.0f, 0.3f).SetLink(*button);
}

VT_REGISTER_COMPONENT(CrossBtnHandler, [](vt::Operations<CrossBtnHandler>& ops) {
    ops("EnableCrossBtn", &CrossBtnHandler::EnableCrossBtn);
})

} // namespace vantorra
