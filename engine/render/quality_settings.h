#pragma once

#include <string>
#include <vector>

namespace vt {

// The engine's quality preset: a level from 0 (lowest) to 3 that the window backend uses for
// shadows, anti-aliasing and texture detail.
class QualitySettings {
public:
    static int GetQualityLevel() { return state().level; }
    static void SetQualityLevel(int level);
    static const std::vector<std::string>& names();

    struct State {
        int level = 3;
    };
    static State& state();
    static void Reset() { state() = State{}; }
};

} // namespace vt
