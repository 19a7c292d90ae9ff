#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace vt {
class GameObject;
}

namespace vantorra {

// Thins scenery traffic on the weakest machines: at quality level 0 the objects of `traffic` at
// even places (0, 2, 4, ...) are destroyed at start; other levels keep them all.
class TrafficHandler : public vt::Component {
    VT_COMPONENT(TrafficHandler)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    std::vector<vt::Ref<vt::GameObject>> traffic;
};

} // namespace vantorra
