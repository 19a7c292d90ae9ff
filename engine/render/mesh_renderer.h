#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace vt {

// Draws a mesh with its materials (material i for sub-mesh i).
//   { "type": "MeshRenderer", "mesh": "Cube", "materials": ["BusBody", "Glass"] }
class MeshRenderer : public Renderer {
    VT_COMPONENT(MeshRenderer)
public:
    void Fields(FieldVisitor& f) override;

    const Asset<Mesh>& mesh() const { return mesh_; }
    void setMesh(Asset<Mesh> mesh);
    // The mesh's box, or the renderer's own box when it has no mesh.
    Bounds localBounds() const override;

    // Static scenery with many materials (the world's tiles): the window backend joins the
    // sub-meshes that share a look into one draw, the materials' colours baked into the vertices.
    // Meant for a mesh that only this renderer draws.
    bool mergeParts = false;

private:
    Asset<Mesh> mesh_;
};

// A mesh deformed by a skeleton (characters). The pose is the window backend's business; here it
// is drawn like a mesh renderer and its box is the one set in the scene.
class SkinnedMeshRenderer : public MeshRenderer {
    VT_COMPONENT(SkinnedMeshRenderer)
public:
    void Fields(FieldVisitor& f) override;
    bool updateWhenOffscreen = false;
};

} // namespace vt
