#pragma once

#include "engine/core/component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vt {
class Camera;
}

namespace vantorra {

// Puts the target icon on the minimap where the GPS target is, or at the map's edge in its
// direction while it lies beyond the map. Sits on the map's picture; `icon` is a child of it.
class MapTargetIcon : public vt::Component {
    VT_COMPONENT(MapTargetIcon)
public:
    void Fields(vt::FieldVisitor& f) override;
    void LateUpdate() override;

    // Where on the picture (pivot-relative, in its own units) a viewport point of the map camera
    // lies, kept `margin` inside its edges. `uv`: the part of the camera's picture shown.
    static glm::vec2 PlaceOnMap(glm::vec3 viewport, glm::vec4 uv, glm::vec2 size, float margin);

    vt::Ref<vt::Camera> mapCamera;
    vt::Ref<vt::GameObject> icon;
    float margin = 12; // the icon's half size: it stays whole inside the map
};

} // namespace vantorra
