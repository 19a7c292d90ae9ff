#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vt {
class SphereCollider;
}

namespace vantorra {

// On the bus's interaction sphere: the sphere's collider is switched on 0.5 s after start, once
// every spawn point has taken the pool (0.3 s). The bus's interaction sender then tells each spawn
// point whose zone the sphere enters or leaves.
class CheckNPC : public vt::Component {
    VT_COMPONENT(CheckNPC)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;

    static constexpr float kArmingDelay = 0.5f;

    vt::Ref<vt::SphereCollider> sp;

private:
    vt::Task Arm();
};

} // namespace vantorra
