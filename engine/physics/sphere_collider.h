#pragma once

#include "engine/physics/collider.h"

namespace vt {

// A sphere; under a non-uniform scale it takes the largest axis.
class SphereCollider : public Collider {
    VT_COMPONENT(SphereCollider)
public:
    void Fields(FieldVisitor& f) override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    float radius_ = 0.5f;
};

} // namespace vt
