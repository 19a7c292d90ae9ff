#pragma once

namespace vantorra {

class GameManagerU;

// The pause panel: pausing freezes and silences the level and shows the panel with its volume
// sliders; resuming brings the driving screen back. The panel also carries the rating stars and
// the rating and feedback links.
class PauseMenu {
public:
    explicit PauseMenu(GameManagerU& gm) : gm_(gm) {}

    void pause();
    // Pause, with the gameplay panel hidden as well and the time scale at 0.001.
    void pauseHidingGameplay();
    void resume();

    // Star i (from 0) shown when stars >= i.
    void showRatingStars(int stars);
    void openStorePage();
    void writeFeedbackMail();

private:
    GameManagerU& gm_;
};

} // namespace vantorra
