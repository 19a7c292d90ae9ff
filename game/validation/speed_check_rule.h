#pragma once

#include "game/validation/level_check.h"

namespace vantorra::validation {

// Every speed check has a speed sign that the driver passes before reaching it.
class SpeedCheckRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

    // How far before its check a sign may stand, in metres.
    static constexpr float kSignReach = 200;
    // How far from the drive a sign may stand and still be passed on it.
    static constexpr float kSignBeside = 15;
};

} // namespace vantorra::validation
