#pragma once

#include "engine/core/component.h"
#include "game/passengers/iintractable.h"

namespace vantorra {

// A bundle of cash on the road: the bus's first touch pays 100 coins, counts it towards the
// level's collection task and flashes the amount; the item is removed 0.4 s of real time later.
// Further touches before then change nothing.
class CashPick : public vt::Component, public Iintractable {
    VT_COMPONENT(CashPick)
public:
    static constexpr int kValue = 100;
    static constexpr float kFlashSeconds = 0.4f;

    void Fields(vt::FieldVisitor& f) override;
    void Intract(std::int32_t levelnumber, bool b) override;
    bool picked() const { return picked_; }

    vt::Ref<vt::GameObject> sprite;

private:
    vt::Task FlashThenRemove();
    bool picked_ = false;
};

} // namespace vantorra
