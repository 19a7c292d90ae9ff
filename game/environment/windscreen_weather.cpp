/*
 * Shows or hides the rain or snow object held by the camera rig under the current bus, and does
 * nothing when the game manager, bus, rig or object is absent.
 */
#include "game/environment/windscreen_weather.h"

#include "engine/core/game_object.h"
#include "game/camera/camera_manager.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void WindscreenWeather::show(bool on) {
    vt::GameObject* bus = GameManagerU::instance ? GameManagerU::instance->setup().bus() : nullptr;
    Camera_Manager* rig = bus ? bus->GetComponentInChildren<Camera_Manager>() : nullptr;
    if (!rig) return;
    vt::GameObject* particles = snow_ ? rig->snowParticals.get() : rig->RainPartical_.get();
    if (particles) particles->SetActive(on);
}

VT_REGISTER_COMPONENT(RainPartical)
VT_REGISTER_COMPONENT(SnowPartical)

} // namespace vantorra
