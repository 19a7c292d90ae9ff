#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// A point of interest beside a level's road: the preview pauses there the first time it passes.
class InterMediate_Points_For_Preview : public vt::Component {
    VT_COMPONENT(InterMediate_Points_For_Preview)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The first call starts the preview's pause here; later calls do nothing.
    void Preview();

    // The points of interest that are active now.
    static const std::vector<InterMediate_Points_For_Preview*>& All();

    bool view = false;
};

} // namespace vantorra
