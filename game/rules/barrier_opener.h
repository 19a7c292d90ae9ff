#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// A zone before barriers across the road: they open while the bus is inside and close behind it.
class BarrierOpener : public vt::Component {
    VT_COMPONENT(BarrierOpener)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnTriggerEnter(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

    std::vector<vt::Ref<vt::GameObject>> barriers;
    int count = 0;

private:
    void setClosed(bool closed);
    static void PlayBarrierSound();
    // The bus touches the zone with several colliders; it is inside while any of them is.
    int inside_ = 0;
};

} // namespace vantorra
