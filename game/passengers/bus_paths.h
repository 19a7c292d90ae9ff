#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// On each bus model of a stop scene: the i-th of InPaths leads the i-th boarding passenger from
// the kerb into this model's door, the i-th of OutPaths the i-th alighting passenger out of it.
class Bus_Paths : public vt::Component {
    VT_COMPONENT(Bus_Paths)
public:
    void Fields(vt::FieldVisitor& f) override;

    std::vector<vt::Ref<vt::GameObject>> InPaths;
    std::vector<vt::Ref<vt::GameObject>> OutPaths;
};

} // namespace vantorra
