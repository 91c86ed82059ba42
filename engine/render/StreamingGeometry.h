#pragma once
// A vertex array with one vertex and one index buffer that are refilled every frame (UI, world quads).

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace engine {

/// Owns its GL objects; made and used with the window's context current. Dropped without GL calls
/// when that context has gone (see GpuContext).
class StreamingGeometry {
public:
    /// One vertex attribute: `components` floats, or four bytes read as 0..1 when `unitBytes`.
    struct Attribute {
        int components;
        bool unitBytes;
        size_t offset;
    };

    StreamingGeometry() = default;
    ~StreamingGeometry();
    StreamingGeometry(const StreamingGeometry&) = delete;
    StreamingGeometry& operator=(const StreamingGeometry&) = delete;

    /// Makes the objects; attribute i is at location i.
    void Create(size_t stride, std::initializer_list<Attribute> attributes);
    /// Binds the vertex array and replaces both buffers' contents; stays bound until `Unbind`.
    void Upload(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount);
    /// Draws `count` indices from `first` as triangles; between Upload and Unbind.
    static void DrawTriangles(uint32_t first, uint32_t count);
    static void Unbind();

private:
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
