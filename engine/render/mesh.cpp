/*
 * Builds the primitive meshes, computes boxes and normals from the vertex arrays, and keeps named
 * meshes in a shared library. FindAsset() makes a primitive the first time its name is asked for
 * and stores it, so later requests get the same object. The Make functions return a new mesh on
 * each call and leave the library alone. They fill the arrays first and call RecalculateBounds()
 * last, since the box is stored and does not follow later edits to the positions.
 */
#include "engine/render/mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <map>

namespace vt {
namespace {

std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> library;
    return library;
}

// Adds four vertices of its own for the quad, so neighbouring faces share none and keep hard
// edges. The corners run lower left, upper left, upper right, lower right in texture space. With 4
// vertices already present, the two triangles are 4, 5, 6 and 4, 6, 7.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(normal);
    }
    m.uvs.insert(m.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first point, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Sums the face normals at each vertex and normalises at the end. Vertices shared by triangles
// come out smooth, while separate vertices at the same place stay apart.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle that names a missing vertex is skipped, so the arrays are not read past their
        // end.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalised on purpose: its length is twice the triangle's area, so large faces
        // weigh more in the sum.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex with no usable triangle has a zero sum, which cannot be normalised, so it points
    // up.
    for (glm::vec3& n : normals)
        n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
}

std::shared_ptr<Mesh> Mesh::MakeCube() {
    auto m = std::make_shared<Mesh>("Cube");
    const float h = 0.5f;
    AddQuad(*m, {-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h}, {0, 0, 1});
    AddQuad(*m, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, -h}, {0, 0, -1});
    AddQuad(*m, {h, -h, h}, {h, h, h}, {h, h, -h}, {h, -h, -h}, {1, 0, 0});
    AddQuad(*m, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}, {-1, 0, 0});
    AddQuad(*m, {-h, h, h}, {-h, h, -h}, {h, h, -h}, {h, h, h}, {0, 1, 0});
    AddQuad(*m, {-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {0, -1, 0});
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::MakeQuad() {
    auto m = std::make_shared<Mesh>("Quad");
    AddQuad(*m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::MakePlane() {
    auto m = std::make_shared<Mesh>("Plane");
    AddQuad(*m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    m->RecalculateBounds();
    return m;
}

// Lays out rings + 1 rows of segments + 1 vertices from the top pole down: 9 x 17 = 153 with the
// defaults. Both counts must be at least 1, as they are divisors.
std::shared_ptr<Mesh> Mesh::MakeSphere(int segments, int rings) {
    auto m = std::make_shared<Mesh>("Sphere");
    const float pi = glm::pi<float>();
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings, phi = v * pi;
        // The last column repeats the first one's place with u = 1, so the texture does not run
        // backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments, theta = u * 2 * pi;
            glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uvs.push_back({u, 1 - v});
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // `b` lies one row below `a`. With 16 segments the first cell has a = 0 and b = 17,
            // giving 0, 1, 17 and 17, 1, 18.
            std::uint32_t a = r * row + s, b = a + row;
            m->indices.insert(m->indices.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    m->RecalculateBounds();
    return m;
}

// Each segment adds a flat side quad and one wedge of each cap, 10 vertices and 12 indices, so 16
// segments give 160 and 192. The radius is 0.5 and the height 2.
std::shared_ptr<Mesh> Mesh::MakeCylinder(int segments) {
    auto m = std::make_shared<Mesh>("Cylinder");
    const float pi = glm::pi<float>();
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * pi * s / segments, a1 = 2 * pi * (s + 1) / segments;
        glm::vec3 p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)},
            p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        // Points out through the middle of the side. This needs at least 3 segments: with 2, the
        // opposite points cancel out and leave no direction.
        glm::vec3 n = glm::normalize(glm::vec3(p0.x + p1.x, 0, p0.z + p1.z));
        AddQuad(*m, p0 - glm::vec3(0, 1, 0), p0 + glm::vec3(0, 1, 0), p1 + glm::vec3(0, 1, 0),
                p1 - glm::vec3(0, 1, 0), n);
        // Read after AddQuad(), so that the cap indices start past the side's four vertices.
        auto base = static_cast<std::uint32_t>(m->positions.size());
        for (float y : {1.0f, -1.0f}) {
            m->positions.insert(m->positions.end(),
                                {{0, y, 0}, p0 + glm::vec3(0, y, 0), p1 + glm::vec3(0, y, 0)});
            m->normals.insert(m->normals.end(), 3, glm::vec3(0, y, 0));
            m->uvs.insert(m->uvs.end(), {{0.5f, 0.5f}, {0, 0}, {1, 0}});
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base + 3, base + 5, base + 4});
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::FindAsset(std::string_view name, std::string& error) {
    auto& lib = Library();
    // Looking here first lets a registered mesh named "Cube" take the place of the built-in one.
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    std::shared_ptr<Mesh> made;
    if (name == "Cube")
        made = MakeCube();
    else if (name == "Quad")
        made = MakeQuad();
    else if (name == "Plane")
        made = MakePlane();
    else if (name == "Sphere")
        made = MakeSphere();
    else if (name == "Cylinder")
        made = MakeCylinder();
    if (!made) {
        error = "no mesh named '" + std::string(name) + "'";
        return nullptr;
    }
    lib.emplace(std::string(name), made);
    return made;
}

void Mesh::Register(std::shared_ptr<Mesh> mesh) {
    if (mesh) Library()[mesh->name()] = std::move(mesh);
}

void Mesh::ClearLibrary() {
    // Meshes still held elsewhere live on; a primitive asked for after this is built anew as a
    // different object.
    Library().clear();
}

} // namespace vt
