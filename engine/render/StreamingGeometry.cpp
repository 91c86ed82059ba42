#include "engine/render/StreamingGeometry.h"

#include <epoxy/gl.h>

#include "engine/render/GpuContext.h"

namespace engine {

StreamingGeometry::~StreamingGeometry() {
    if (vao_ == 0 || !GpuContext::IsCurrent() || generation_ != GpuContext::Generation()) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void StreamingGeometry::Create(size_t stride, std::initializer_list<Attribute> attributes) {
    generation_ = GpuContext::Generation();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    GLuint location = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.components, a.unitBytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                              a.unitBytes ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(a.offset));
        ++location;
    }
    glBindVertexArray(0);
}

void StreamingGeometry::Upload(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount) {
    glBindVertexArray(vao_);
    // Orphaning the buffers each frame lets the driver hand back fresh storage instead of stalling.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices,
                 GL_STREAM_DRAW);
}

void StreamingGeometry::DrawTriangles(uint32_t first, uint32_t count) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
}

void StreamingGeometry::Unbind() { glBindVertexArray(0); }

}  // namespace engine
