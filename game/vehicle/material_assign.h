#pragma once

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

#include <vector>

namespace vantorra {

// Dresses a passenger model at random: on start one of the first five materials goes on the
// renderer of the first of `passengers`. MaterialAssign1 is the same for a second crowd.
class MaterialAssign : public vt::Component {
    VT_COMPONENT(MaterialAssign)
public:
    static constexpr int kChoices = 5;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    std::vector<vt::Asset<vt::Material>> materials;
    std::vector<vt::Ref<vt::GameObject>> passengers;
};

class MaterialAssign1 : public MaterialAssign {
    VT_COMPONENT(MaterialAssign1)
};

} // namespace vantorra
