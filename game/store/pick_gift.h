#pragma once

#include "engine/core/component.h"
#include "game/passengers/iintractable.h"

namespace vantorra {

// A gift box on the road: the bus's first touch pays 300 coins and flashes the amount for 1 s of
// real time. The level's end saves the coins.
class PickGift : public vt::Component, public Iintractable {
    VT_COMPONENT(PickGift)
public:
    static constexpr int kValue = 300;
    static constexpr float kFlashSeconds = 1.0f;

    void Fields(vt::FieldVisitor& f) override;
    void Intract(std::int32_t levelnumber, bool b) override;

    vt::Ref<vt::GameObject> sprite;

private:
    bool picked_ = false;
};

} // namespace vantorra
