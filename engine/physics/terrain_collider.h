#pragma once

#include "engine/physics/collider.h"

#include <memory>
#include <vector>

namespace vt {

// Samples of a regular height grid: (columns + 1) x (rows + 1) heights, row by row, x fastest.
struct HeightField {
    int columns = 0, rows = 0;
    float cellSize = 1;
    std::vector<float> heights;
    float minHeight() const;
    float maxHeight() const;
};

// A Bullet height field. The object stands at the grid's first sample (x and z); the heights
// are absolute above the object's y. The object's scale is not applied.
class TerrainCollider : public Collider {
    VT_COMPONENT(TerrainCollider)
public:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

    const std::shared_ptr<const HeightField>& field() const { return field_; }
    void setField(std::shared_ptr<const HeightField> field);

private:
    std::shared_ptr<const HeightField> field_;
};

} // namespace vt
