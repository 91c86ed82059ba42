#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/packing.hpp>

#include "engine/core/Debug.h"
#include "engine/render/GpuContext.h"

namespace engine {

namespace {

// Interleaved layout shared with the built-in shaders: location 0 position, 1 normal, 2 uv, and
// for meshes that carry colours (merged scenery) 3 colour. The driver holds every vertex of the
// course, so what needs less than a float goes up smaller: normals as half floats (merged normals
// keep their length, see the batcher), colours as bytes, or half floats when one is brighter than 1.
struct PackedVertex {
    float px, py, pz;
    uint16_t n[4];  // half floats; the fourth pads to 4-byte alignment
    float u, v;
};
static_assert(sizeof(PackedVertex) == 28);

enum class ColorPacking { None, Bytes, Halves };

size_t ColorBytes(ColorPacking packing) {
    return packing == ColorPacking::Bytes ? 4 : packing == ColorPacking::Halves ? 8 : 0;
}

ColorPacking ColorPackingFor(const std::vector<Color>& colors) {
    if (colors.empty()) return ColorPacking::None;
    for (const Color& c : colors)
        if (!(c.r >= 0.0f && c.r <= 1.0f && c.g >= 0.0f && c.g <= 1.0f && c.b >= 0.0f && c.b <= 1.0f))
            return ColorPacking::Halves;
    return ColorPacking::Bytes;
}

// A buffer of `bytes` made for `target` and mapped for writing: meshes pack straight into the
// driver's storage, so a mesh first seen mid-game (a far batch's coarse level, a piece coming into
// view) costs no allocation of ours. Null (after logging) when the driver will not map it; an
// empty buffer is made and needs no mapping.
void* MapNewBuffer(GLenum target, GLsizeiptr bytes, const std::string& mesh, const char* what) {
    glBufferData(target, bytes, nullptr, GL_STATIC_DRAW);
    if (bytes == 0) return nullptr;
    void* out = glMapBufferRange(target, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (!out) Debug::LogError("Mesh '{0}': the driver would not map its {1} buffer; not drawn", mesh, what);
    return out;
}

uint8_t UnitByte(float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); }

void SetAttributes(size_t stride, ColorPacking colors) {
    const auto s = static_cast<GLsizei>(stride);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(PackedVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_HALF_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(PackedVertex, n)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(PackedVertex, u)));
    if (colors == ColorPacking::None) {
        glDisableVertexAttribArray(3);
        return;
    }
    glEnableVertexAttribArray(3);
    auto* at = reinterpret_cast<void*>(sizeof(PackedVertex));
    if (colors == ColorPacking::Bytes)
        glVertexAttribPointer(3, 3, GL_UNSIGNED_BYTE, GL_TRUE, s, at);
    else
        glVertexAttribPointer(3, 3, GL_HALF_FLOAT, GL_FALSE, s, at);
}

}  // namespace

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::SetLods(std::vector<Lod> lods) {
    lods_.clear();
    float previous = 1e30f;
    for (auto& lod : lods) {
        if (!lod.mesh || lod.mesh.get() == this || !(lod.below < previous) || !(lod.below > 0.0f)) {
            Debug::LogWarning("Mesh '{0}': a detail level without a mesh or out of order is left out", name_);
            continue;
        }
        previous = lod.below;
        lods_.push_back(std::move(lod));
    }
}

const Mesh& Mesh::ForScreenSize(float screenSize) const {
    const Mesh* chosen = this;
    for (const auto& lod : lods_) {
        if (!(screenSize < lod.below)) break;
        chosen = lod.mesh.get();
    }
    return *chosen;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    MarkChanged();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    MarkChanged();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    triangles_ = std::move(triangles);
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // The unnormalised cross product weights each face by its area.
        Vector3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (auto& n : sums) n = Normalize(n);
    SetNormals(std::move(sums));
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = Vector3(0.0f);
        return;
    }
    boundsMin_ = boundsMax_ = vertices_[0];
    for (const auto& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v);
        boundsMax_ = glm::max(boundsMax_, v);
    }
}

bool Mesh::IsValid() const {
    if (triangles_.size() % 3 != 0) return false;
    if (!normals_.empty() && normals_.size() != vertices_.size()) return false;
    if (!uv_.empty() && uv_.size() != vertices_.size()) return false;
    if (!colors_.empty() && colors_.size() != vertices_.size()) return false;
    return std::all_of(triangles_.begin(), triangles_.end(), [&](uint32_t i) { return i < vertices_.size(); });
}

void Mesh::ReleaseGpu() const {
    if (vao_ != 0 && GpuContext::IsCurrent() && gpuGeneration_ == GpuContext::Generation()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    gpuIndexCount_ = 0;
}

bool Mesh::BindForDraw() const {
    if (!GpuContext::IsCurrent()) return false;
    if (vao_ != 0 && gpuGeneration_ != GpuContext::Generation()) {
        vao_ = vbo_ = ibo_ = 0;  // made under a context that is gone
        gpuStale_ = true;
    }
    if (gpuStale_) {
        gpuStale_ = false;
        if (!IsValid()) {
            if (!invalidLogged_)
                Debug::LogError("Mesh '{0}': indices out of range or arrays of different lengths; not drawn", name_);
            invalidLogged_ = true;
            ReleaseGpu();
            return false;
        }
        if (vao_ == 0) {
            glGenVertexArrays(1, &vao_);
            glGenBuffers(1, &vbo_);
            glGenBuffers(1, &ibo_);
            gpuGeneration_ = GpuContext::Generation();
        }
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const ColorPacking colorPacking = ColorPackingFor(colors_);
        const size_t stride = sizeof(PackedVertex) + ColorBytes(colorPacking);
        const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * stride);
        auto* out = static_cast<unsigned char*>(MapNewBuffer(GL_ARRAY_BUFFER, bytes, name_, "vertex"));
        if (!out && bytes > 0) {
            gpuIndexCount_ = 0;
            return false;
        }
        for (size_t i = 0; i < vertices_.size(); ++i) {
            const Vector3 n = normals_.empty() ? Vector3(0.0f) : normals_[i];
            const Vector2 t = uv_.empty() ? Vector2(0.0f) : uv_[i];
            const PackedVertex v{vertices_[i].x,
                                 vertices_[i].y,
                                 vertices_[i].z,
                                 {glm::packHalf1x16(n.x), glm::packHalf1x16(n.y), glm::packHalf1x16(n.z), 0},
                                 t.x,
                                 t.y};
            unsigned char* at = out + i * stride;
            std::memcpy(at, &v, sizeof(v));
            if (colorPacking == ColorPacking::Bytes) {
                const uint8_t c[4] = {UnitByte(colors_[i].r), UnitByte(colors_[i].g), UnitByte(colors_[i].b), 255};
                std::memcpy(at + sizeof(v), c, sizeof(c));
            } else if (colorPacking == ColorPacking::Halves) {
                const uint16_t c[4] = {glm::packHalf1x16(colors_[i].r), glm::packHalf1x16(colors_[i].g),
                                       glm::packHalf1x16(colors_[i].b), 0};
                std::memcpy(at + sizeof(v), c, sizeof(c));
            }
        }
        if (out) glUnmapBuffer(GL_ARRAY_BUFFER);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // Most meshes, merged scenery included, have fewer vertices than 16 bits can count: their
        // indices go up at half the size.
        gpuShortIndices_ = vertices_.size() <= 65536;
        if (gpuShortIndices_) {
            const auto indexBytes = static_cast<GLsizeiptr>(triangles_.size() * sizeof(uint16_t));
            auto* shorts = static_cast<uint16_t*>(MapNewBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBytes, name_, "index"));
            if (!shorts && indexBytes > 0) {
                gpuIndexCount_ = 0;
                return false;
            }
            for (size_t i = 0; i < triangles_.size(); ++i) shorts[i] = static_cast<uint16_t>(triangles_[i]);
            if (shorts) glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(uint32_t)),
                         triangles_.data(), GL_STATIC_DRAW);
        }
        SetAttributes(stride, colorPacking);
        gpuIndexCount_ = static_cast<int>(triangles_.size());
        // The coarser levels go up with the mesh, so walking away from it later uploads nothing.
        for (const auto& lod : lods_) lod.mesh->BindForDraw();
    }
    if (vao_ == 0 || gpuIndexCount_ == 0) return false;
    glBindVertexArray(vao_);
    return true;
}

bool Mesh::UploadAndReleaseArrays() {
    if (arraysReleased_) return !NeedsArrays();
    if (!BindForDraw()) return false;
    releasedVertexCount_ = vertexCount();
    releasedTriangleCount_ = triangleCount();
    releasedHasColors_ = !colors_.empty();
    // Swapped with empty vectors, not cleared: clear() would keep the memory.
    std::vector<Vector3>().swap(vertices_);
    std::vector<Vector3>().swap(normals_);
    std::vector<Vector2>().swap(uv_);
    std::vector<Color>().swap(colors_);
    std::vector<uint32_t>().swap(triangles_);
    arraysReleased_ = true;
    return true;
}

bool Mesh::NeedsArrays() const {
    return arraysReleased_ && (vao_ == 0 || gpuGeneration_ != GpuContext::Generation());
}

void Mesh::DrawBound() const {
    glDrawElements(GL_TRIANGLES, gpuIndexCount_, gpuShortIndices_ ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
