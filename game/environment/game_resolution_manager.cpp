/*
 * Records the screen size at start and requests a smaller drawing size when the quality level is 2
 * or lower.
 */
#include "game/environment/game_resolution_manager.h"

#include "engine/render/screen.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

std::pair<int, int> GameResolutionManager::ScaledSize(int w, int h, int qualityLevel) {
    if (qualityLevel > 2) return {w, h};
    // Each part is rounded down on its own: 1920 x 1080 gives 480 + 960 = 1440 by 270 + 540 = 810.
    return {w / 4 + w / 2, h / 4 + h / 2};
}

void GameResolutionManager::Start() {
    nativeWidth = vt::Screen::width();
    nativeHeight = vt::Screen::height();
    // Without a quality component level 3 is assumed, which keeps the full size.
    const int level = QualitySettingScript::instance ? QualitySettingScript::instance->QualityLevel : 3;
    const auto [w, h] = ScaledSize(nativeWidth, nativeHeight, level);
    if (w == nativeWidth && h == nativeHeight) return;
    // A player at a desk chose windowed or full screen; that choice stays.
    vt::Screen::SetResolution(w, h, vt::Screen::fullScreen(), 50);
}

VT_REGISTER_COMPONENT(GameResolutionManager)

} // namespace vantorra
