#pragma once

#include "engine/core/component.h"

#include <utility>

namespace vantorra {

// Below the top quality level the game draws at three quarters of each side of the window and
// scales the picture up; the window itself keeps its size.
class GameResolutionManager : public vt::Component {
    VT_COMPONENT(GameResolutionManager)
public:
    void Start() override;
    // The drawing size for a screen of w x h at a quality level.
    static std::pair<int, int> ScaledSize(int w, int h, int qualityLevel);

    int nativeWidth = 0, nativeHeight = 0; // the resolution found at start
};

} // namespace vantorra
