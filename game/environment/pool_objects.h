#pragma once

#include "engine/core/component.h"

#include <string>

namespace vantorra {

// Places one copy of the template `myObject` (a resource path) at each of its direct children, the
// markers, unrotated.
class PoolObjects : public vt::Component {
    VT_COMPONENT(PoolObjects)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    std::string myObject;
};

} // namespace vantorra
