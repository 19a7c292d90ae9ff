#pragma once

#include <optional>
#include <vector>

namespace vantorra {

// One step of the first-level tutorial: which hints (indices into TutorialObjects) go and come,
// and what else the step does.
struct TutorialStep {
    std::vector<int> hidden;
    std::vector<int> shown;
    bool showArrow = false;
    bool hideArrow = false;
    bool showEngineButton = false;
    bool showMinimapAndControls = false;
    bool lockPanel = false;    // the panel stops taking taps
    bool smallMinimap = false; // highway: a full-screen minimap goes back to its small size
};

class TutorialSteps {
public:
    // The step for the counter's new value (1 to 5); none otherwise.
    static std::optional<TutorialStep> For(int count, bool highway);
};

} // namespace vantorra
