#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// The bus's interior details, shown only while a driver's-seat view is active.
class BusQualitySetting : public vt::Component {
    VT_COMPONENT(BusQualitySetting)
public:
    void Fields(vt::FieldVisitor& f) override;

    void Enable();
    void Disable();

    std::vector<vt::Ref<vt::GameObject>> Interiorobject;

private:
    void setShown(bool shown);
};

} // namespace vantorra
