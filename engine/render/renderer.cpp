/*
 * Keeps a drawable's materials, its cached world box and its place in the registry of enabled
 * renderers. Enabling joins the registry that the visibility pass walks, and disabling leaves it.
 * A shared material is replaced by a private clone, slot by slot, when material() asks for it.
 */
#include "engine/render/renderer.h"

namespace vt {

Renderer::~Renderer() {
    if (registration_.joined()) OnDisable();
}

void Renderer::Fields(FieldVisitor& f) {
    f("materials", materials_);
    f("castShadows", castShadows);
    f("receiveShadows", receiveShadows);
    f("sortingOrder", sortingOrder);
    f("boundsCenter", localBounds_.center);
    f("boundsExtents", localBounds_.extents);
}

void Renderer::OnEnable() {
    if (!registration_.join(*this)) return;
    boundsChanged();
}

void Renderer::OnDisable() {
    // Cleared without a callback; after re-enabling, the next pass that sees the renderer finds a
    // change and raises OnBecameVisible.
    visible_ = false;
    registration_.leave();
}

void Renderer::setSharedMaterial(Asset<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(material);
    ownsInstance_.resize(materials_.size(), false);
    // Forgets any private copy, so the next material() call clones the new material.
    ownsInstance_[0] = false;
}

// An empty list gets a default material for index 0; any other index past the end returns null.
Material* Renderer::material(std::size_t index) {
    if (materials_.empty() && index == 0) materials_.push_back(std::make_shared<Material>("Default"));
    if (index >= materials_.size()) return nullptr;
    ownsInstance_.resize(materials_.size(), false);
    if (!ownsInstance_[index]) {
        const Material* shared = materials_[index].get();
        materials_[index] = shared ? shared->Clone(shared->name() + " (Instance)")
                                   : std::make_shared<Material>("Default (Instance)");
        ownsInstance_[index] = true;
    }
    return materials_[index].get();
}

// Goes through material(), so each slot still shared is cloned.
std::vector<Material*> Renderer::materials() {
    std::vector<Material*> result;
    for (std::size_t i = 0; i < materials_.size(); ++i)
        result.push_back(material(i));
    return result;
}

void Renderer::setLocalBounds(const Bounds& b) {
    localBounds_ = b;
    boundsChanged();
}

const Bounds& Renderer::bounds() const {
    std::uint64_t version = transform().version();
    // Recomputed only when the transform's version differs from the stored one, which
    // boundsChanged() sets to 0.
    if (boundsVersion_ != version) {
        worldBounds_ = boundsInWorldSpace() ? localBounds()
                                            : localBounds().Transformed(transform().localToWorldMatrix());
        boundsVersion_ = version;
    }
    return worldBounds_;
}

void Renderer::setVisible(bool visible) {
    visible_ = visible;
}

} // namespace vt
