#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A zone where scripted cars ("car1") stop for good: nothing here sets them off again.
class Trig : public vt::Component {
    VT_COMPONENT(Trig)
public:
    void OnTriggerEnter(vt::Collider& other) override;
};

} // namespace vantorra
