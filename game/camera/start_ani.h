#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// Shows one of its `StartAni` objects, chosen at random when it is created, so that a scene opens
// on one of several stagings.
class start_Ani : public vt::Component {
    VT_COMPONENT(start_Ani)
public:
    // The first start_Ani created; later ones do not replace it.
    static start_Ani* instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

    std::vector<vt::Ref<vt::GameObject>> StartAni;
};

} // namespace vantorra
