#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace vantorra {

// Collects the direct children of its object (the respawn zones of a level) into `points` at start.
class RespawnerA : public vt::Component {
    VT_COMPONENT(RespawnerA)
public:
    void Fields(vt::FieldVisitor& f) override { f("points", points); }
    void Start() override;

    std::vector<vt::Ref<vt::GameObject>> points;
};

} // namespace vantorra
