#pragma once

#include "engine/core/component.h"

namespace vantorra {

// In a stop scene: a walker tagged "station1" that reaches this zone is removed.
class PassengerDestroy : public vt::Component {
    VT_COMPONENT(PassengerDestroy)
public:
    void OnTriggerEnter(vt::Collider& other) override;
};

} // namespace vantorra
