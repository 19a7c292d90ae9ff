#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace vt {
class Image;
}

namespace vantorra {

// At the lowest quality level, see-through images are drawn in a plain colour instead: blending
// them over the scene costs more than a low-end machine has to spare.
class TranparencyControll : public vt::Component {
    VT_COMPONENT(TranparencyControll)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    vt::Color normal = vt::Color::White();
    std::vector<vt::Ref<vt::Image>> Img;
};

} // namespace vantorra
