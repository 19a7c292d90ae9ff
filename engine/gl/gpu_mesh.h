#pragma once

#include "engine/gl/gl_api.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace vt::gl {

// The vertex layout every lit mesh uses. Colours are packed RGBA bytes.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    std::uint32_t color = 0xFFFFFFFFu;
};

// Attribute locations shared by the mesh shaders.
enum AttributeLocation : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    kInstanceModel = 4, // four columns: 4 to 7
    kInstanceColor = 8,
    kInstanceUv = 9, // offset (xy) and scale (zw) of the main texture
};

// What each instance of a batched draw carries.
struct InstanceData {
    float model[16];
    float color[4];
    float uvTransform[4];
};

std::uint32_t PackColor(float r, float g, float b, float a);

// Vertex and index buffers of one mesh on the GPU, with a vertex array that also reads the
// per-instance attributes from whatever instance buffer is bound when bindInstances is called.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices);
    // Points the instance attributes at `buffer` starting at byte `offset`.
    void bindInstances(GLuint buffer, std::size_t offset) const;
    void bind() const { glBindVertexArray(vao_); }
    void drawInstanced(std::uint32_t firstIndex, std::uint32_t indexCount, int instances) const;

    std::size_t indexCount() const { return indexCount_; }
    std::size_t vertexCount() const { return vertexCount_; }
    std::size_t byteSize() const { return vertexCount_ * sizeof(Vertex) + indexCount_ * 4; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t indexCount_ = 0, vertexCount_ = 0;
};

} // namespace vt::gl
