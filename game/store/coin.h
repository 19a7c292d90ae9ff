#pragma once

#include "engine/core/component.h"
#include "game/passengers/iintractable.h"

namespace vt {
class Collider;
}

namespace vantorra {

// A coin on the road: the bus's first touch counts it towards the level's collection task, hides
// it and shows its burst. It pays nothing and counts once.
class Coin : public vt::Component, public Iintractable {
    VT_COMPONENT(Coin)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Intract(std::int32_t levelnumber, bool b) override;
    bool picked() const { return picked_; }

    vt::Ref<vt::GameObject> coin;
    vt::Ref<vt::GameObject> partical;

private:
    bool picked_ = false;
};

} // namespace vantorra
