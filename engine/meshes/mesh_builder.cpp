/*
 * Turns simple solids and flat shapes into triangles. Each shape computes corners in local space
 * and hands them to triangle() or quad(), which apply the current transform, find the flat normal
 * and turn the face away from an inside point. addFace() then appends fresh vertices and adds
 * their indices to the current sub-mesh's list, and build() joins those lists into one mesh.
 * Colour, transform and sub-mesh stay in force until changed, so they must be set before the shape
 * they are meant for.
 */
#include "engine/meshes/mesh_builder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace vt::meshes {
namespace {

glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // A face with no area has no direction; straight up stands in, which avoids dividing by zero.
    return len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
}

// Swaps x, y, z so that a solid built along +y lies along the requested axis.
glm::vec3 AlongAxis(const glm::vec3& p, int axis) {
    // Swapping two components mirrors the shape and so reverses its winding; triangle() and quad()
    // put that right from the inside point.
    if (axis == 0) return {p.y, p.x, p.z};
    if (axis == 2) return {p.x, p.z, p.y};
    return p;
}

} // namespace

void MeshBuilder::subMesh(int index) {
    // Negative indices fall back to 0. Lists are only added, so choosing 2 on a new builder makes
    // three lists and leaves the skipped ones empty.
    subMesh_ = index < 0 ? 0 : index;
    if (indices_.size() <= static_cast<std::size_t>(subMesh_))
        indices_.resize(static_cast<std::size_t>(subMesh_) + 1);
}

glm::vec3 MeshBuilder::apply(const glm::vec3& p) const {
    return glm::vec3(transform_ * glm::vec4(p, 1.0f));
}

// Expects corners already transformed, in order around a convex face, with a winding that agrees
// with the normal.
void MeshBuilder::addFace(const std::vector<glm::vec3>& corners, const glm::vec3& normal) {
    const auto base = static_cast<std::uint32_t>(positions_.size());
    // Texture coordinates project the face on its dominant plane, one unit per metre.
    glm::vec3 n = glm::abs(normal);
    for (const glm::vec3& p : corners) {
        positions_.push_back(p);
        normals_.push_back(normal);
        colors_.push_back(color_);
        // On a tie y wins over x, and x over z, so a face always gets exactly one projection.
        if (n.y >= n.x && n.y >= n.z)
            uvs_.push_back({p.x, p.z});
        else if (n.x >= n.z)
            uvs_.push_back({p.z, p.y});
        else
            uvs_.push_back({p.x, p.y});
    }
    auto& list = indices_[static_cast<std::size_t>(subMesh_)];
    // A fan from the first corner: a quad gives (0, 1, 2) and (0, 2, 3), offset by base.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        list.insert(list.end(), {base, base + i, base + i + 1});
}

void MeshBuilder::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec3& inside) {
    glm::vec3 pa = apply(a), pb = apply(b), pc = apply(c), in = apply(inside);
    glm::vec3 n = FaceNormal(pa, pb, pc);
    // A negative dot product means the normal points towards the inside. The normal and the corner
    // order are flipped together, so lighting and winding keep agreeing, even under a mirroring
    // transform.
    if (glm::dot(n, (pa + pb + pc) / 3.0f - in) < 0) {
        n = -n;
        std::swap(pb, pc);
    }
    addFace({pa, pb, pc}, n);
}

// The corners must run around the edge and lie in one plane, because the normal comes from the
// first three alone.
void MeshBuilder::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec3& inside) {
    glm::vec3 pa = apply(a), pb = apply(b), pc = apply(c), pd = apply(d), in = apply(inside);
    glm::vec3 n = FaceNormal(pa, pb, pc);
    if (glm::dot(n, (pa + pb + pc + pd) * 0.25f - in) < 0) {
        n = -n;
        // Keeps the first corner and walks the others backwards, which reverses the winding.
        addFace({pa, pd, pc, pb}, n);
        return;
    }
    addFace({pa, pb, pc, pd}, n);
}

void MeshBuilder::facingQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                             const glm::vec3& normal) {
    // A point one normal behind the centre plays the part of the inside, so the quad turns to the
    // requested side.
    glm::vec3 centre = (a + b + c + d) * 0.25f;
    quad(a, b, c, d, centre - normal);
}

void MeshBuilder::box(const glm::vec3& c, const glm::vec3& size) {
    // taperedBox() stands on its bottom face, hence the half height taken off: centre y 1 with
    // height 2 starts at 0.
    taperedBox({c.x, c.y - size.y * 0.5f, c.z}, size, size.y, 1, 1);
}

void MeshBuilder::taperedBox(const glm::vec3& b, const glm::vec3& size, float height, float topScaleX,
                             float topScaleZ, float topShiftZ) {
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    // The scales apply to the half extents, so 1 gives straight sides and a value above 1 widens
    // the top. The height comes from its own parameter, not from size.y.
    const float tx = hx * topScaleX, tz = hz * topScaleZ;
    const glm::vec3 l0{b.x - hx, b.y, b.z - hz}, l1{b.x + hx, b.y, b.z - hz}, l2{b.x + hx, b.y, b.z + hz},
        l3{b.x - hx, b.y, b.z + hz};
    const float ty = b.y + height, sz = b.z + topShiftZ;
    const glm::vec3 u0{b.x - tx, ty, sz - tz}, u1{b.x + tx, ty, sz - tz}, u2{b.x + tx, ty, sz + tz},
        u3{b.x - tx, ty, sz + tz};
    // Halfway up and halfway along the shift, so the point stays within a leaning box too.
    const glm::vec3 inside{b.x, b.y + height * 0.5f, b.z + topShiftZ * 0.5f};
    quad(l0, l1, l2, l3, inside);
    quad(u0, u1, u2, u3, inside);
    quad(l0, l1, u1, u0, inside);
    quad(l1, l2, u2, u1, inside);
    quad(l2, l3, u3, u2, inside);
    quad(l3, l0, u0, u3, inside);
}

void MeshBuilder::cylinder(const glm::vec3& base, float radius, float height, int segments, int axis,
                           bool caps) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    const glm::vec3 inside = base + AlongAxis({0, height * 0.5f, 0}, axis);
    const glm::vec3 bottom = base, top = base + AlongAxis({0, height, 0}, axis);
    for (int i = 0; i < segments; ++i) {
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        glm::vec3 r0 = AlongAxis({std::cos(a0) * radius, 0, std::sin(a0) * radius}, axis);
        glm::vec3 r1 = AlongAxis({std::cos(a1) * radius, 0, std::sin(a1) * radius}, axis);
        // Each segment adds four vertices for the side and six more with caps, so 16 capped
        // segments make 160.
        quad(bottom + r0, bottom + r1, top + r1, top + r0, inside);
        if (caps) {
            triangle(bottom, bottom + r0, bottom + r1, inside);
            triangle(top, top + r1, top + r0, inside);
        }
    }
}

void MeshBuilder::cone(const glm::vec3& base, float radius, float height, int segments) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    // Any point inside the cone would do; 0.3 of the height is well clear of the base and the
    // sloping sides.
    const glm::vec3 tip = base + glm::vec3(0, height, 0), inside = base + glm::vec3(0, height * 0.3f, 0);
    for (int i = 0; i < segments; ++i) {
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        glm::vec3 p0 = base + glm::vec3(std::cos(a0) * radius, 0, std::sin(a0) * radius);
        glm::vec3 p1 = base + glm::vec3(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        triangle(p0, p1, tip, inside);
        triangle(base, p1, p0, inside);
    }
}

void MeshBuilder::sphere(const glm::vec3& c, const glm::vec3& radii, int segments, int rings) {
    // Ring 0 is the top pole and ring `rings` the bottom one; segments run around the y axis.
    auto point = [&](int ring, int seg) {
        float phi = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        float theta = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        return c + radii * glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi),
                                     std::sin(phi) * std::sin(theta));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = point(r, s), b = point(r, s + 1), d = point(r + 1, s), e = point(r + 1, s + 1);
            // At a pole two corners of the patch fall together, and a quad there could lose its
            // normal, so the first and last bands use triangles. With 8 segments and 5 rings that
            // makes 16 triangles and 24 quads.
            if (r == 0)
                triangle(a, e, d, c);
            else if (r == rings - 1)
                triangle(a, b, d, c);
            else
                quad(a, b, e, d, c);
        }
}

void MeshBuilder::ring(const glm::vec3& c, float inner, float outer, int segments) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        glm::vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        facingQuad(c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner, {0, 1, 0});
    }
}

void MeshBuilder::disc(const glm::vec3& c, float radius, int segments) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        glm::vec3 p0 = c + glm::vec3(std::cos(a0), 0, std::sin(a0)) * radius;
        glm::vec3 p1 = c + glm::vec3(std::cos(a1), 0, std::sin(a1)) * radius;
        // The inside point lies one unit below the centre, which makes the disc face up.
        triangle(c, p0, p1, c - glm::vec3(0, 1, 0));
    }
}

std::shared_ptr<Mesh> MeshBuilder::build() const {
    auto mesh = std::make_shared<Mesh>(name_);
    mesh->positions = positions_;
    mesh->normals = normals_;
    mesh->uvs = uvs_;
    mesh->colors = colors_;
    // The indices already count from the start of the shared vertices, so the lists are joined
    // unchanged. Lists of 6 and 12 indices give ranges starting at 0 and 6; an empty list still
    // gets its range, which keeps the sub-mesh numbers in step.
    for (const auto& list : indices_) {
        Mesh::SubMesh range;
        range.firstIndex = static_cast<std::uint32_t>(mesh->indices.size());
        range.indexCount = static_cast<std::uint32_t>(list.size());
        mesh->indices.insert(mesh->indices.end(), list.begin(), list.end());
        mesh->subMeshes.push_back(range);
    }
    // Comes after the positions have been copied in, since the bounds depend on them.
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace vt::meshes
