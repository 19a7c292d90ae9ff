#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Once the level is under way: the cabin sounds in a driver's-seat view, the exterior sounds in
// every other view.
class CabinSoundSwitch : public vt::Component {
    VT_COMPONENT(CabinSoundSwitch)
public:
    void Fields(vt::FieldVisitor& f) override;
    void LateUpdate() override;

    vt::Ref<vt::GameObject> interiorSounds;
    vt::Ref<vt::GameObject> exteriorSounds;
};

} // namespace vantorra
