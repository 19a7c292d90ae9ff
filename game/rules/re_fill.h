#pragma once

#include "engine/core/component.h"
#include "game/passengers/iintractable.h"

namespace vantorra {

// A fuel can on the road: the bus's touch fills the tank for free and the can is gone.
class ReFill : public vt::Component, public Iintractable {
    VT_COMPONENT(ReFill)
public:
    void Intract(std::int32_t levelnumber, bool b) override;

private:
    bool taken_ = false;
};

} // namespace vantorra
