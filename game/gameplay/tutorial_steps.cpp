/*
 * Holds the tutorial as data: For() builds the step for a counter value and keeps no state, so the
 * caller does the counting and the showing.
 */
#include "game/gameplay/tutorial_steps.h"

namespace vantorra {

std::optional<TutorialStep> TutorialSteps::For(int count, bool highway) {
    TutorialStep step;
    switch (count) {
    case 1:
        step.hidden = {0, 9};
        step.shown = {1, 8};
        return step;
    case 2:
        step.hidden = {0, 1, 8};
        step.shown = {2, 3};
        return step;
    case 3:
        // The lists also name hints that earlier steps took down: 0 and 1 went in step 2 and are
        // hidden again here.
        step.hidden = {0, 1, 2, 3};
        step.shown = {4, 5};
        return step;
    case 4:
        step.hidden = {0, 1, 2, 3, 4, 5, 6, 7};
        step.shown = {10};
        step.showArrow = true;
        step.showMinimapAndControls = true;
        step.lockPanel = true;
        return step;
    case 5:
        step.hidden = {0, 1, 2, 3, 4, 5, 10};
        step.shown = {6, 7};
        step.hideArrow = true;
        step.showEngineButton = true;
        step.smallMinimap = highway;
        return step;
    default:
        return std::nullopt;
    }
}

} // namespace vantorra
