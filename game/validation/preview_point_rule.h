#pragma once

#include "game/validation/level_check.h"

namespace vantorra::validation {

// Points of interest stand where the route preview meets them: close enough to the drive from the
// start to the first stop for the flying camera's zone to pass over them, and in the open, not
// inside or under a building.
class PreviewPointRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

    // Solid ground higher than this above a point covers it.
    static constexpr float kHeadroom = 2;
};

} // namespace vantorra::validation
