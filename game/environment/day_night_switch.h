#pragma once

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace vantorra {

// Dims the sky to a night exposure while its object is active.
class DayNightSwitch : public vt::Component {
    VT_COMPONENT(DayNightSwitch)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    vt::Asset<vt::Material> Sky;
};

} // namespace vantorra
