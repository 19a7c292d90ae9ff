#pragma once

#include "engine/core/bounds.h"
#include "engine/core/color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Triangle geometry in an object's local space. Sub-meshes are index ranges, one per material.
// Named meshes are shared: the built-in primitives ("Cube", "Sphere", "Cylinder", "Plane", "Quad")
// and the meshes that generated content registers.
class Mesh {
public:
    static constexpr const char* kAssetKind = "Mesh";

    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    std::vector<SubMesh> subMeshes; // empty: one sub-mesh of all indices

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // For a mesh that stands for geometry it does not hold (nothing is drawn headless).
    void setBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateNormals();
    // Call after changing the arrays; bumps the version that the window backend watches.
    void MarkChanged() { ++version_; }
    unsigned version() const { return version_; }

    static std::shared_ptr<Mesh> FindAsset(std::string_view name, std::string& error);
    static void Register(std::shared_ptr<Mesh> mesh);
    static void ClearLibrary();
    // Primitives of unit size centred on the origin (the plane is 10 x 10 in x and z, facing up).
    static std::shared_ptr<Mesh> MakeCube();
    static std::shared_ptr<Mesh> MakeQuad();
    static std::shared_ptr<Mesh> MakePlane();
    static std::shared_ptr<Mesh> MakeSphere(int segments = 16, int rings = 8);
    static std::shared_ptr<Mesh> MakeCylinder(int segments = 16);

private:
    std::string name_;
    Bounds bounds_;
    unsigned version_ = 1;
};

} // namespace vt
