#pragma once

#include "game/validation/level_check.h"

namespace vt {
class GameObject;
}

namespace vantorra::validation {

// A race's course: the finish gate ("Finish", with its zone and the counter that decides the race)
// and the opponent's path, which keeps to the road on its own side, passes through the finish
// zone and runs on far enough beyond it for the opponent to brake; the lanes lead the player's
// bus from its start over the finish.
class RaceCourseRule : public LevelRule {
public:
    // `opponentPath`: the race's entry of the controller's AIBusPaths (null when it has none).
    explicit RaceCourseRule(const vt::GameObject* opponentPath) : path_(opponentPath) {}
    void check(const LevelCheck& level) const override;

    // Metres of the opponent's path the course must hold beyond the finish.
    static constexpr float kRunOut = 150;

private:
    void checkPath(const LevelCheck& level, const vt::GameObject& finish) const;
    const vt::GameObject* path_;
};

} // namespace vantorra::validation
