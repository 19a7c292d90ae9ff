#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// The showroom template's parts that the store works: the row holder of the six buses, each bus,
// its wheels (whose children spin forward with their first WheelRotation and backward with their
// second) and its lights.
class Bus : public vt::Component {
    VT_COMPONENT(Bus)
public:
    void Fields(vt::FieldVisitor& f) override;

    vt::Ref<vt::GameObject> allBuses;
    std::vector<vt::Ref<vt::GameObject>> buses;
    std::vector<vt::Ref<vt::GameObject>> wheelModel;
    std::vector<vt::Ref<vt::GameObject>> busLights;
};

} // namespace vantorra
