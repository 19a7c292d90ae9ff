/*
 * Puts a mesh's vertices and indices into GPU buffers and draws ranges of them many times over.
 * The vertex array records the layout once in upload; the per-instance attributes are only
 * switched on there and get their source in bindInstances. The order for a draw is therefore
 * upload, bind, bindInstances, drawInstanced.
 */
#include "engine/gl/gpu_mesh.h"

#include <algorithm>
#include <cstddef>

namespace vt::gl {
namespace {

std::uint32_t ToByte(float v) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128. Values outside 0 to 1
    // are clamped first, so they cannot spill into a neighbouring channel.
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

std::uint32_t PackColor(float r, float g, float b, float a) {
    // Red sits in the lowest byte, which a little-endian machine stores first, as the colour
    // attribute expects. (1, 0.5, 0, 1) gives 0xFF0080FF.
    return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16) | (ToByte(a) << 24);
}

GpuMesh::~GpuMesh() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so it must be made while vao_
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);

    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          Offset(offsetof(Vertex, color)));

    // A matrix attribute takes one location per column. Divisor 1 advances these attributes once
    // per instance instead of once per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kInstanceModel + i);
        glVertexAttribDivisor(kInstanceModel + i, 1);
    }
    glEnableVertexAttribArray(kInstanceColor);
    glVertexAttribDivisor(kInstanceColor, 1);
    glEnableVertexAttribArray(kInstanceUv);
    glVertexAttribDivisor(kInstanceUv, 1);
    glBindVertexArray(0);
    vertexCount_ = vertices.size();
    indexCount_ = indices.size();
}

// The pointers are written into the vertex array bound at the time, so call bind() first. Column 2
// of the matrix starts 2 * 4 * 4 = 32 bytes into the instance.
void GpuMesh::bindInstances(GLuint buffer, std::size_t offset) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kInstanceModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offset + offsetof(InstanceData, model) + i * 4 * sizeof(float)));
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offset + offsetof(InstanceData, color)));
    glVertexAttribPointer(kInstanceUv, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offset + offsetof(InstanceData, uvTransform)));
}

void GpuMesh::drawInstanced(std::uint32_t firstIndex, std::uint32_t indexCount, int instances) const {
    // GL wants the start as a byte offset into the index buffer: first index 6 is byte 24.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                            Offset(firstIndex * sizeof(std::uint32_t)), instances);
}

} // namespace vt::gl
