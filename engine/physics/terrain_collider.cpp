/*
 * Wraps a shared grid of heights as a Bullet height field. setField moves the collider's center to
 * the middle of the grid, and MakeShape passes Bullet the same minimum and maximum heights, so the
 * two agree on where that middle lies.
 */
#include "engine/physics/terrain_collider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

namespace vt {

VT_REGISTER_COMPONENT(TerrainCollider)

float HeightField::minHeight() const {
    return heights.empty() ? 0 : *std::min_element(heights.begin(), heights.end());
}
float HeightField::maxHeight() const {
    return heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
}

void TerrainCollider::setField(std::shared_ptr<const HeightField> field) {
    field_ = std::move(field);
    // Bullet centres a height field on its bounds; the collider's center puts it back.
    if (field_) {
        // Heights from 2 to 10 give a center y of 6; 10 columns of size 2 give a center x of 10.
        float midHeight = (field_->minHeight() + field_->maxHeight()) * 0.5f;
        setCenter(
            {field_->columns * field_->cellSize * 0.5f, midHeight, field_->rows * field_->cellSize * 0.5f});
    }
    shapeChanged();
}

std::unique_ptr<btCollisionShape> TerrainCollider::MakeShape(const glm::vec3&) const {
    if (!field_ || field_->columns < 1 || field_->rows < 1) return nullptr;
    // Columns and rows count cells, Bullet counts samples: 10 cells need 11. The heights are read
    // in place, so the field must outlive the shape.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field_->columns + 1, field_->rows + 1,
                                                             field_->heights.data(), field_->minHeight(),
                                                             field_->maxHeight(), 1, false);
    shape->setLocalScaling(btVector3(field_->cellSize, 1, field_->cellSize));
    return shape;
}

} // namespace vt
