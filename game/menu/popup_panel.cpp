/*
 * Drives one shared pop-up that serves both as a plain message and as the ad-consent question.
 * PopUp fills in the texts and picture and hides the consent buttons; Concent builds on it, stores
 * the operation to run, shows the buttons and stops game time. Either answer closes the panel,
 * empties the stored operation and sets the time scale back to 1, but only ConcentOK runs the
 * operation.
 */
#include "game/menu/popup_panel.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/scene_helpers.h"

#include <utility>

namespace vantorra {

vt::SingleInstance<Popup_Panel> Popup_Panel::instance;
std::function<void()> Popup_Panel::RewardFunction;

void Popup_Panel::Fields(vt::FieldVisitor& f) {
    f("_popup", _popup);
    f("_panelPosition", _panelPosition);
    f("_tital", _tital);
    f("_description", _description);
    f("_image", _image);
    f("_okConcentBtn", _okConcentBtn);
    f("_cancleConcentBtn", _cancleConcentBtn);
    f("cancleBtn", cancleBtn);
    f("allRewardImages", allRewardImages);
}

void Popup_Panel::Awake() {
    instance.keepFirstForRun(*this);
}

void Popup_Panel::Start() {
    // A copy that is not the kept instance binds no buttons.
    if (instance.get() != this) return;
    auto bind = [this](const vt::Ref<vt::GameObject>& object, void (Popup_Panel::*answer)()) {
        vt::Button* button = ButtonIn(object);
        if (!button) return;
        vt::Ref<Popup_Panel> self(this);
        // The reference is tested at each press, so a listener whose panel is gone calls nothing.
        buttonConnections_.push_back(button->onClick.AddListener([self, answer] {
            if (self) (self.get()->*answer)();
        }));
    };
    bind(_okConcentBtn, &Popup_Panel::ConcentOK);
    bind(_cancleConcentBtn, &Popup_Panel::ConcentCancel);
    bind(cancleBtn, &Popup_Panel::ConcentCancel);
}

void Popup_Panel::OnDestroy() {
    buttonConnections_.clear();
    // RewardFunction is static and shared by all copies: a duplicate being destroyed must not wipe
    // the question the kept instance has open.
    if (instance.get() == this) RewardFunction = nullptr;
    instance.release(*this);
}

void Popup_Panel::Concent(std::function<void()> Fun, float position) {
    SetPosition(position);
    PopUp("AD CONSENT", "Do you really want to see the AD?", Picture(ConsentPicture));
    RewardFunction = std::move(Fun);
    vt::Log::Trace("concent CALL");
    // Must follow PopUp, which hides both buttons.
    SetShown(_okConcentBtn, true);
    SetShown(_cancleConcentBtn, true);
    vt::Time::setTimeScale(0);
}

void Popup_Panel::PopUp(const std::string& tital, const std::string& description, vt::GameObject* image) {
    SetShown(_okConcentBtn, false);
    SetShown(_cancleConcentBtn, false);
    if (_tital) _tital->setText(tital);
    if (_description) _description->setText(description);
    // Compares by pointer, so at most the given picture stays on; a null image switches all of
    // them off.
    for (const vt::Ref<vt::GameObject>& picture : allRewardImages)
        if (picture) picture->SetActive(picture.get() == image);
    SetShown(_popup, true);
    vt::Log::Trace("POPUP CALL");
}

void Popup_Panel::SetPosition(float position) {
    vt::RectTransform* frame = _panelPosition ? _panelPosition->GetComponent<vt::RectTransform>() : nullptr;
    if (!frame) return;
    // Only the horizontal placement changes. For example, -200 gives an x anchor of 1 and an
    // offset of -200, which is 200 units left of the parent's right edge, while 0 gives the
    // middle.
    const float x = position == 0 ? 0.5f : 1.0f;
    frame->setAnchors({x, frame->anchorMin().y}, {x, frame->anchorMax().y});
    frame->setAnchoredPosition({position, frame->anchoredPosition().y});
}

void Popup_Panel::ConcentOK() {
    // Taken out before it runs: an operation that asks again stores its own.
    std::function<void()> operation = std::exchange(RewardFunction, nullptr);
    // Runs before the panel closes and before the time scale is restored, so the operation starts
    // while the question's freeze is still in force.
    if (operation) operation();
    SetShown(_popup, false);
    vt::Time::setTimeScale(1);
    Click();
}

// Also bound to cancleBtn, which PopUp does not hide, so this closes plain messages too. The time
// scale becomes 1 even if the message never froze it.
void Popup_Panel::ConcentCancel() {
    SetShown(_popup, false);
    RewardFunction = nullptr;
    vt::Time::setTimeScale(1);
    Click();
}

vt::GameObject* Popup_Panel::Picture(int index) const {
    return At(allRewardImages, index);
}

bool Popup_Panel::Showing() const {
    return IsShowing(_popup);
}

VT_REGISTER_COMPONENT(Popup_Panel, [](vt::Operations<Popup_Panel>& ops) {
    ops("ConcentOK", &Popup_Panel::ConcentOK);
    ops("ConcentCancel", &Popup_Panel::ConcentCancel);
})

} // namespace vantorra
