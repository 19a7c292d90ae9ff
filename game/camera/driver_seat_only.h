#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// Shows its objects only while a driver's-seat view is active: the seat adjustment has nothing to
// move in the outside views.
class DriverSeatOnly : public vt::Component {
    VT_COMPONENT(DriverSeatOnly)
public:
    void Fields(vt::FieldVisitor& f) override;
    void LateUpdate() override;

    std::vector<vt::Ref<vt::GameObject>> objects;
};

} // namespace vantorra
