#pragma once

#include "engine/core/component.h"

namespace vt {
class Animator;
}

namespace vantorra {

// The conductor of a stop scene: on reaching a zone tagged "ChangeConAnim" it stops and waves.
class DriverGetBack : public vt::Component {
    VT_COMPONENT(DriverGetBack)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnTriggerEnter(vt::Collider& other) override;

    vt::Ref<vt::Animator> animator; // the character's; its own object's when unset
};

} // namespace vantorra
