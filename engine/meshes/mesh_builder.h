#pragma once

#include "engine/core/color.h"
#include "engine/render/mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace vt::meshes {

// Builds flat-shaded low-poly meshes from simple solids. Every face gets its own vertices and a
// normal pointing away from the centre of the solid it belongs to. Faces go into the current
// sub-mesh and take the current colour and transform.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) : name_(std::move(name)) {}

    void subMesh(int index);
    void color(const Color& c) { color_ = c; }
    void transform(const glm::mat4& m) { transform_ = m; }
    void resetTransform() { transform_ = glm::mat4(1.0f); }

    // Faces, with the point that lies inside the solid (to orient the normal).
    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& inside);
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& inside);
    // A quad that faces `normal` (both sides are not drawn differently; the normal only lights it).
    void facingQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                    const glm::vec3& normal);

    // An axis-aligned box by centre and size (in the current transform).
    void box(const glm::vec3& center, const glm::vec3& size);
    // A box whose top face is scaled (x, z) relative to the bottom: cabins, roofs, cones of light.
    void taperedBox(const glm::vec3& bottomCenter, const glm::vec3& bottomSize, float height, float topScaleX,
                    float topScaleZ, float topShiftZ = 0);
    // A cylinder standing on `baseCenter` along +y; axis 0 (x), 1 (y) or 2 (z) lays it along that axis.
    void cylinder(const glm::vec3& baseCenter, float radius, float height, int segments, int axis = 1,
                  bool caps = true);
    void cone(const glm::vec3& baseCenter, float radius, float height, int segments);
    // A low-poly ball (latitude and longitude bands).
    void sphere(const glm::vec3& center, const glm::vec3& radii, int segments, int rings);
    // A flat ring on the ground plane (y = center.y), facing up.
    void ring(const glm::vec3& center, float innerRadius, float outerRadius, int segments);
    void disc(const glm::vec3& center, float radius, int segments);

    std::shared_ptr<Mesh> build() const;
    std::size_t vertexCount() const { return positions_.size(); }

private:
    void addFace(const std::vector<glm::vec3>& corners, const glm::vec3& normal);
    glm::vec3 apply(const glm::vec3& p) const;

    std::string name_;
    Color color_ = Color::White();
    glm::mat4 transform_{1.0f};
    int subMesh_ = 0;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> indices_{1};
};

} // namespace vt::meshes
