#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A hint's line of input names for the device in use: the keys' line for the keyboard and the
// pointer, the gamepad's line for a gamepad.
class DeviceHint : public vt::Component {
    VT_COMPONENT(DeviceHint)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void Update() override;

    vt::Ref<vt::GameObject> keys;
    vt::Ref<vt::GameObject> pad;
};

} // namespace vantorra
