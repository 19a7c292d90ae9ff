#pragma once

#include "game/rules/breakable_hazard.h"

#include <string>
#include <vector>

namespace vantorra {

// A traffic light beside the road that breaks when the bus hits it; its decoration stays hidden
// on the lower quality levels.
class Traffic_light : public BreakableHazard {
    VT_COMPONENT(Traffic_light)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Intract(std::int32_t levelnumber, bool b) override;

    // The broken light's template.
    std::string destroyedLight;
    std::vector<vt::Ref<vt::GameObject>> obj;
};

} // namespace vantorra
