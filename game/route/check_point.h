#pragma once

#include "engine/core/component.h"
#include "game/passengers/iintractable.h"

namespace vt {
class BoxCollider;
}

namespace vantorra {

// A checkpoint gate the bus drives through: its first contact counts it towards the level's task,
// hides the gate, plays its burst for 2 s and closes its zone. It counts only once.
class CheckPoint : public vt::Component, public Iintractable {
    VT_COMPONENT(CheckPoint)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Intract(std::int32_t levelnumber, bool b) override;
    void HidePartical();

    bool spent() const { return spent_; }

    vt::Ref<vt::GameObject> sprits;
    vt::Ref<vt::GameObject> partical;
    vt::Ref<vt::BoxCollider> bx;

    static constexpr float kBurstSeconds = 2;

private:
    bool spent_ = false;
};

} // namespace vantorra
