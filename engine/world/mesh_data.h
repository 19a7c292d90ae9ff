#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// A triangle mesh as plain CPU data: what the world builder makes and a renderer uploads.
// Every triangle (a, b, c) faces where cross(b - a, c - a) points, which is also its normal's side.
struct MeshData {
    std::string name;
    int material = 0; // a WorldMaterial, or a content-defined colour id
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }

    // Adds a vertex and returns its index.
    std::uint32_t addVertex(const glm::vec3& position, const glm::vec3& normal) {
        positions.push_back(position);
        normals.push_back(normal);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // A flat quad with corners a, b, c, d in order around it, facing `normal` (wound to match).
    void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec3& normal) {
        std::uint32_t i = addVertex(a, normal);
        addVertex(b, normal);
        addVertex(c, normal);
        addVertex(d, normal);
        if (glm::dot(glm::cross(b - a, c - a), normal) >= 0) {
            addTriangle(i, i + 1, i + 2);
            addTriangle(i, i + 2, i + 3);
        } else {
            addTriangle(i, i + 2, i + 1);
            addTriangle(i, i + 3, i + 2);
        }
    }
    void append(const MeshData& other) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), other.positions.begin(), other.positions.end());
        normals.insert(normals.end(), other.normals.begin(), other.normals.end());
        for (std::uint32_t i : other.indices)
            indices.push_back(base + i);
    }
};

} // namespace vt
