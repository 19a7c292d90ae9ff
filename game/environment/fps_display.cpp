/*
 * Keeps a running average of the frame time and writes its inverse into a text. Update feeds the
 * average whether or not the text is shown; LateUpdate spends time on the text only while it is in
 * view.
 */
#include "game/environment/fps_display.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <string>

namespace vantorra {

void FpsDisplay::Fields(vt::FieldVisitor& f) {
    f("fpsText", fpsText);
}

bool FpsDisplay::Shown() {
    return vt::Preferences::GetInt(kShowKey, 0) == 1;
}

void FpsDisplay::SetShown(bool shown) {
    vt::Preferences::SetInt(kShowKey, shown ? 1 : 0);
    // The registry holds the displays that are enabled now; one that starts later reads the stored
    // choice in Start.
    for (FpsDisplay* display : vt::InstanceRegistry<FpsDisplay>::All())
        if (display->fpsText) display->fpsText->gameObject().SetActive(shown);
}

void FpsDisplay::Start() {
    if (!fpsText) return;
    // A fiftieth of the screen height, but at least 16: 1080 gives 21, while 720 gives 14 and so
    // 16.
    fpsText->setFontSize(std::max(16, vt::Screen::height() / 50));
    fpsText->color = {0, 0, 0.5f, 1};
    fpsText->gameObject().SetActive(Shown());
}

void FpsDisplay::Update() {
    // Moves a tenth of the way to the newest frame time: from 0.020 s, a frame of 0.030 s gives
    // 0.021 s.
    smoothedFrameTime += (vt::Time::unscaledDeltaTime() - smoothedFrameTime) * 0.1f;
}

int FpsDisplay::framesPerSecond() const {
    // The average is 0 before the first Update and must not be divided by. The fraction is cut
    // off, so 59.9 shows as 59.
    return smoothedFrameTime > 0 ? static_cast<int>(1.0f / smoothedFrameTime) : 0;
}

void FpsDisplay::LateUpdate() {
    if (fpsText && fpsText->gameObject().activeInHierarchy())
        fpsText->setText(std::to_string(framesPerSecond()) + " FPS");
}

VT_REGISTER_COMPONENT(FpsDisplay)

} // namespace vantorra
