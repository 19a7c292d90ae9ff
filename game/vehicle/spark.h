#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vantorra {

// A beacon that flashes: lit for 1 s, dark for 2 s, from each time it is shown. It darkens its own
// renderers and lights and hides its children rather than hiding its object, whose deactivation
// would end the flashing.
class spark : public vt::Component {
    VT_COMPONENT(spark)
public:
    static constexpr float kOnSeconds = 1;
    static constexpr float kOffSeconds = 2;

    void OnEnable() override;
    void OnDisable() override;

    bool lit() const { return lit_; }

private:
    void setLit(bool on);
    vt::Task flash();
    bool lit_ = true;
};

} // namespace vantorra
