/*
 * Walks the player through the tutorial by switching hints, the map arrow and parts of the driving
 * screen. next() and nextHighway() raise the shared GameManagerU::count and give the new value to
 * TutorialSteps::For, whose answer apply() carries out.
 */
#include "game/gameplay/tutorial_guide.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/tutorial_steps.h"

namespace vantorra {

void TutorialGuide::begin() {
    gm_.controls().hideEngineButton();
    gm_.hud().setMinimapShown(true);
    // Noted before the test set-up check, so a test run counts as shown too.
    Progress().isShowTutorial = true;
    if (gm_.setup().isTestSetUp()) return;
    SetShown(gm_.TutorialPanel, true);
    setHintShown(0, true);
}

void TutorialGuide::setHintShown(int index, bool shown) {
    if (vt::GameObject* hint = At(gm_.TutorialObjects, index)) hint->SetActive(shown);
}

// Hiding comes first, so a hint named in both lists would end up shown.
void TutorialGuide::apply(const TutorialStep& step) {
    for (int index : step.hidden)
        setHintShown(index, false);
    for (int index : step.shown)
        setHintShown(index, true);
    if (step.showArrow) SetShown(gm_.MapArrowPointer, true);
    if (step.hideArrow) SetShown(gm_.MapArrowPointer, false);
    if (step.showEngineButton) gm_.controls().showEngineButton();
    if (step.showMinimapAndControls) {
        gm_.hud().setMinimapShown(true);
        gm_.hud().setControlsShown(true);
    }
    if (step.lockPanel) SetInteractable(ButtonIn(gm_.TutorialPanel), false);
}

void TutorialGuide::next() {
    vt::Log::Trace("tutorial");
    // The counter keeps rising after step 5; For() then returns nothing and no hints change.
    ++GameManagerU::count;
    if (auto step = TutorialSteps::For(GameManagerU::count, false)) apply(*step);
    Click();
}

void TutorialGuide::nextHighway() {
    vt::Log::Trace("highway tutorial");
    ++GameManagerU::count;
    if (auto step = TutorialSteps::For(GameManagerU::count, true)) {
        apply(*step);
        if (step->smallMinimap) gm_.hud().setMinimapSmall();
    }
}

void TutorialGuide::end() {
    if (IsShowing(gm_.TutorialPanel)) {
        SetShown(gm_.TutorialPanel, false);
        // Hints 6 and 7 are the pair that step 5 leaves up. The screen calls below run with or
        // without the panel.
        setHintShown(6, false);
        setHintShown(7, false);
    }
    gm_.hud().setMinimapShown(true);
    gm_.hud().setControlsShown(true);
    gm_.hud().setMinimapSmall();
    SetShown(gm_.UItoHide, true);
}

} // namespace vantorra
