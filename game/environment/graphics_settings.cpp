/*
 * Draws the graphics row of the settings and passes its buttons on to QualitySettingScript and
 * FpsDisplay. It keeps no choice of its own: each button handler first changes the setting there,
 * then refresh() reads everything back and rewrites both texts, so the refresh has to come last.
 */
#include "game/environment/graphics_settings.h"

#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/environment/fps_display.h"
#include "game/environment/quality_setting_script.h"

#include <array>

namespace vantorra {

void GraphicsSettings::Fields(vt::FieldVisitor& f) {
    f("qualityText", qualityText);
    f("fpsText", fpsText);
}

// A negative choice shows the level in use, so (-1, 2) gives "AUTO (HIGH)"; otherwise the level
// argument is ignored and (1, 3) gives "MEDIUM".
std::string GraphicsSettings::QualityLabel(int choice, int level) {
    static constexpr std::array<const char*, 4> kNames{"LOW", "MEDIUM", "HIGH", "TOP"};
    const auto name = [](int l) { return kNames[static_cast<std::size_t>(std::clamp(l, 0, 3))]; };
    if (choice < 0) return std::string("AUTO (") + name(level) + ")";
    return name(choice);
}

void GraphicsSettings::OnEnable() {
    refresh();
}

void GraphicsSettings::ChooseQuality(int level) {
    QualitySettingScript::SetPlayerChoice(level);
    refresh();
}

void GraphicsSettings::ToggleFps() {
    FpsDisplay::SetShown(!FpsDisplay::Shown());
    refresh();
}

void GraphicsSettings::refresh() {
    const int level = QualitySettingScript::instance ? QualitySettingScript::instance->QualityLevel : 3;
    if (qualityText)
        qualityText->setText("GRAPHICS: " + QualityLabel(QualitySettingScript::PlayerChoice(), level));
    if (fpsText) fpsText->setText(FpsDisplay::Shown() ? "FPS: ON" : "FPS: OFF");
}

VT_REGISTER_COMPONENT(GraphicsSettings, [](vt::Operations<GraphicsSettings>& ops) {
    // A button without an integer argument falls back to -1, which selects automatic.
    ops("ChooseQuality", [](GraphicsSettings& g) { g.ChooseQuality(vt::UI::CurrentCall().argumentInt(-1)); });
    ops("ToggleFps", &GraphicsSettings::ToggleFps);
})

} // namespace vantorra
