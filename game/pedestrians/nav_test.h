#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A navigation agent that heads for `myTarget` at start.
class NavTest : public vt::Component {
    VT_COMPONENT(NavTest)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    vt::Ref<vt::GameObject> myTarget;
};

} // namespace vantorra
