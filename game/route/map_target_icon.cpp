/*
 * Places the target icon on the map picture. LateUpdate shows or hides the icon according to the
 * GPS target, then projects that target through the map camera. PlaceOnMap turns the resulting
 * viewport point into picture units and pulls it inside the margin.
 */
#include "game/route/map_target_icon.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene_helpers.h"
#include "game/route/gps_handler.h"

#include <algorithm>

namespace vantorra {

void MapTargetIcon::Fields(vt::FieldVisitor& f) {
    f("mapCamera", mapCamera);
    f("icon", icon);
    f("margin", margin);
}

glm::vec2 MapTargetIcon::PlaceOnMap(glm::vec3 viewport, glm::vec4 uv, glm::vec2 size, float margin) {
    // Rescales from the camera's full picture to the part shown: with uv.x = 0.25 and uv.z = 0.5,
    // a viewport x of 0.75 becomes 1, the right edge.
    const glm::vec2 shown((viewport.x - uv.x) / uv.z, (viewport.y - uv.y) / uv.w);
    glm::vec2 at = (shown - 0.5f) * size;
    // A margin larger than half the picture gives zero here, and the 1e-3 floor below then
    // prevents a division by zero.
    const glm::vec2 half = glm::max(size * 0.5f - margin, glm::vec2(0.0f));
    // The larger axis ratio decides. A 200 by 200 picture with margin 12 has a half of 88, so
    // (176, 44) gives 2 and ends at (88, 22).
    const float over =
        std::max(std::abs(at.x) / std::max(half.x, 1e-3f), std::abs(at.y) / std::max(half.y, 1e-3f));
    if (over > 1) at /= over; // beyond the edge: on the edge, the same way from the middle
    return at;
}

void MapTargetIcon::LateUpdate() {
    const GpsHandler* gps = GpsHandler::instance.get();
    const bool showing = gps && gps->hasTarget && mapCamera;
    if (IsShowing(icon) != showing) SetShown(icon, showing);
    if (!showing || !icon) return;
    auto* map = GetComponent<vt::RectTransform>();
    auto* place = icon->GetComponent<vt::RectTransform>();
    if (!map || !place) return;
    const auto* picture = GetComponent<vt::RawImage>();
    // Without a RawImage the camera's whole picture counts as shown.
    const glm::vec4 uv = picture ? picture->uvRect : glm::vec4(0, 0, 1, 1);
    const vt::Rect rect = map->rect();
    const glm::vec3 viewport = mapCamera->WorldToViewportPoint(gps->targetPoint);
    place->setAnchoredPosition(PlaceOnMap(viewport, uv, {rect.width, rect.height}, margin));
}

VT_REGISTER_COMPONENT(MapTargetIcon)

} // namespace vantorra
