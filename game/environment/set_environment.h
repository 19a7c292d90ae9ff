#pragma once

#include "engine/core/component.h"

#include <string>

namespace vantorra {

// Loads a mode's scenery: on start a copy of the template `ModeEnvironment` becomes its child, at
// its own position and scale.
class SetEnvironment : public vt::Component {
    VT_COMPONENT(SetEnvironment)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    std::string ModeEnvironment; // a template path
};

} // namespace vantorra
