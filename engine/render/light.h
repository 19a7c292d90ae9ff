#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace vt {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A sun, a lamp or a spot light. Directional lights shine along their object's forward axis.
class Light : public Component {
    VT_COMPONENT(Light)
public:
    void Fields(FieldVisitor& f) override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;     // point and spot lights, world units
    float spotAngle = 30; // degrees
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;
};

} // namespace vt
