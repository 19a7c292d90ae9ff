#pragma once

#include "engine/core/component.h"

#include <string>

namespace vantorra {

// A character with legacy clips: at start it plays `clipName`; Playthis() cross-fades to "walk",
// faces `des` and steps towards it by the frame's duration.
class testScript1 : public vt::Component {
    VT_COMPONENT(testScript1)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Playthis();

    vt::Ref<vt::GameObject> des;
    std::string clipName = "Idle";
};

} // namespace vantorra
