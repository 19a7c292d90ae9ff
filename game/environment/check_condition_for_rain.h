#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace vt {
class ParticleSystem;
}

namespace vantorra {

// Stops its own rain under a roof: once every `fireRate` seconds of game time it looks `length`
// metres up from its object and switches its particle systems off when something solid is there.
// Trigger zones and the object's own vehicle are not roofs.
class CheckConditionForRain : public vt::Component {
    VT_COMPONENT(CheckConditionForRain)
public:
    void Fields(vt::FieldVisitor& f) override;
    void FixedUpdate() override;

    // True when something solid other than the object's own vehicle is within `length` above it.
    bool RoofAbove();

    float length = 10;
    std::vector<vt::Ref<vt::ParticleSystem>> partical;
    float fireRate = 1;
    float nextFire = 0;
};

} // namespace vantorra
