#pragma once

#include "engine/core/asset.h"
#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/render/material.h"

#include <cstdint>
#include <vector>

namespace vt {

// Something drawn in the 3D scene. Holds the materials and a local bounding box, and knows whether
// any enabled camera sees it: the visibility pass raises OnBecameVisible and OnBecameInvisible on
// the components of its object when that changes (headless runs too).
class Renderer : public Component {
public:
    Renderer() = default;
    ~Renderer() override;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // The materials as the scene shares them.
    const std::vector<Asset<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<Asset<Material>> materials) { materials_ = std::move(materials); }
    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }
    void setSharedMaterial(Asset<Material> material);
    // This renderer's own copy of material i, made on first use; changing it affects only this renderer.
    Material* material(std::size_t index = 0);
    std::vector<Material*> materials();
    std::size_t materialCount() const { return materials_.size(); }

    bool isVisible() const { return visible_; }
    // The bounding box in world space.
    const Bounds& bounds() const;
    // The bounding box in the object's own space.
    virtual Bounds localBounds() const { return localBounds_; }
    void setLocalBounds(const Bounds& b);

    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;

    // Every enabled renderer of an active object, for the visibility pass and the window backend.
    using Instances = InstanceRegistry<Renderer>;
    static const std::vector<Renderer*>& All() { return Instances::All(); }

    // Called by the visibility pass.
    void setVisible(bool visible);

protected:
    void boundsChanged() { boundsVersion_ = 0; }
    // True when localBounds() is already in world space (a line drawn in world coordinates).
    virtual bool boundsInWorldSpace() const { return false; }

private:
    friend class VisibilitySystem;
    std::vector<Asset<Material>> materials_;
    std::vector<bool> ownsInstance_;
    Bounds localBounds_{glm::vec3(0.0f), glm::vec3(1.0f)};
    mutable Bounds worldBounds_;
    mutable std::uint64_t boundsVersion_ = 0;
    bool visible_ = false;
    Instances registration_;
};

} // namespace vt
