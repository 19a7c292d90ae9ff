#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace vantorra {

// A zone ahead of a scripted car: its headlights are on while the player's bus is in it.
class TrafficCarHorn : public vt::Component {
    VT_COMPONENT(TrafficCarHorn)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void OnTriggerStay(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

    std::vector<vt::Ref<vt::GameObject>> HeadLights;

private:
    void showLights(bool shown);
};

} // namespace vantorra
