#pragma once

namespace vantorra {

class GameManagerU;
struct TutorialStep;

// The step-by-step tutorial of the very first confirmed level: hints shown tap by tap on the
// tutorial panel until the engine starts. The step counter is the controller's static `count`.
class TutorialGuide {
public:
    explicit TutorialGuide(GameManagerU& gm) : gm_(gm) {}

    // The first confirmation of a level ever: the tutorial starts (not in the test set-up) and the
    // record notes that it has been shown.
    void begin();
    // The next step: the city tutorial logs "tutorial" and clicks, the highway one logs
    // "highway tutorial" and switches a full-screen minimap back to its corner.
    void next();
    void nextHighway();
    // The engine has started: the tutorial ends and the driving screen comes back.
    void end();

private:
    void apply(const TutorialStep& step);
    void setHintShown(int index, bool shown);

    GameManagerU& gm_;
};

} // namespace vantorra
