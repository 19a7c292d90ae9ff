#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A bystander that only machines above the lowest quality level can afford: at start, on quality
// level 0, its object is destroyed.
class CivillianDestroy : public vt::Component {
    VT_COMPONENT(CivillianDestroy)
public:
    void Start() override;
};

} // namespace vantorra
