/*
 * Restarts a coroutine on every enable that lowers the Image's alpha frame by frame, measured from
 * a start time and not summed up, so uneven frames do not change the length.
 */
#include "game/gameplay/screen_fade.h"

#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace vantorra {

void ScreenFade::OnEnable() {
    setAlpha(1);
    StartCoroutine(FadeOut(), VT_OP(ScreenFade, FadeOut));
}

vt::Task ScreenFade::FadeOut() {
    const double start = vt::Time::realtimeAsDouble();
    for (;;) {
        co_await vt::NextFrame();
        const double elapsed = vt::Time::realtimeAsDouble() - start;
        // Also keeps a zero `time` out of the division below. With time = 2, 0.5 s gives an alpha
        // of 0.75.
        if (time <= 0 || elapsed >= time) break;
        setAlpha(1 - static_cast<float>(elapsed / time));
    }
    setAlpha(0);
    gameObject().SetActive(false);
}

void ScreenFade::setAlpha(float alpha) {
    if (auto* image = GetComponent<vt::Image>()) image->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

VT_REGISTER_COMPONENT(ScreenFade)

} // namespace vantorra
