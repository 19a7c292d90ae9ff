#pragma once

#include "game/rules/breakable_hazard.h"

#include <string>

namespace vantorra {

// A tree beside the road that breaks when the bus hits it.
class Trees : public BreakableHazard {
    VT_COMPONENT(Trees)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Intract(std::int32_t levelnumber, bool b) override;

    // The broken tree's template.
    std::string destroyedTree;
    float forceMultiplierr = 20;
};

} // namespace vantorra
