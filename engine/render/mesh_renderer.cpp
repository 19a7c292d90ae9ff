/*
 * Lets a renderer take its box from the mesh it draws, if it has one.
 */
#include "engine/render/mesh_renderer.h"

namespace vt {

VT_REGISTER_COMPONENT(MeshRenderer)
VT_REGISTER_COMPONENT(SkinnedMeshRenderer)

void MeshRenderer::Fields(FieldVisitor& f) {
    f("mesh", mesh_);
    f("mergeParts", mergeParts);
    Renderer::Fields(f);
}

void MeshRenderer::setMesh(Asset<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // The box comes from the mesh, so a swap has to announce the change.
    boundsChanged();
}

Bounds MeshRenderer::localBounds() const {
    return mesh_ ? mesh_->bounds() : Renderer::localBounds();
}

void SkinnedMeshRenderer::Fields(FieldVisitor& f) {
    MeshRenderer::Fields(f);
    f("updateWhenOffscreen", updateWhenOffscreen);
}

} // namespace vt
