#pragma once

#include "engine/physics/collider.h"

namespace vt {

// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z); height includes both caps.
class CapsuleCollider : public Collider {
    VT_COMPONENT(CapsuleCollider)
public:
    void Fields(FieldVisitor& f) override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace vt
