/*
 * Declares a collider with a size per axis, 1 by default, that plugs into Collider by overriding
 * Fields and MakeShape.
 */
#pragma once

#include "engine/physics/collider.h"

namespace vt {

class BoxCollider : public Collider {
    VT_COMPONENT(BoxCollider)
public:
    void Fields(FieldVisitor& f) override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);

private:
    glm::vec3 size_{1.0f};
};

} // namespace vt
