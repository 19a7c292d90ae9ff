#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <string>

namespace vantorra {

// Particle trails are shown only at the top quality level.
class Partical_Quality : public vt::Component {
    VT_COMPONENT(Partical_Quality)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    vt::Ref<vt::GameObject> trails;
};

} // namespace vantorra
