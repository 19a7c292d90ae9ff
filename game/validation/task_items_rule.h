#pragma once

#include "game/validation/level_check.h"

namespace vantorra::validation {

// A level with a task carries enough of the task's items within reach of its drive (coins, cash
// items or checkpoints, as many as the level rules count), and the content's task flag agrees
// with the level rules. Each coin or cash item carries the component that counts it, and the
// level's other pick-ups lie within reach of the drive as well.
class TaskItemsRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

    // How far beside the bus's body a coin or a cash item may float and still be picked up by a
    // driver who leaves the lane's middle for it.
    static constexpr float kPickUpReach = 2;

private:
    // Gift boxes and credit stations lie within reach of the drive too.
    void checkPickUps(const LevelCheck& level) const;
};

} // namespace vantorra::validation
