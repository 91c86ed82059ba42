#pragma once
// Triangle mesh data in game space (left-handed), with a lazily made GPU copy.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

/// Positions, normals, uvs and triangle indices. Front faces wind clockwise seen from outside (the
/// left-handed convention): for a triangle (a, b, c), Cross(b - a, c - a) points out of the surface.
/// Not copyable (it may own GPU buffers); share it through pointers.
class Mesh : public Asset {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// The arrays as last set (local space).
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    /// Per-vertex colours that multiply the material's base colour (rgb); empty for none. Merged
    /// static geometry carries its pieces' material colours here.
    const std::vector<Color>& colors() const { return colors_; }
    /// Three indices per triangle.
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    /// Replacing arrays marks the GPU copy stale. Normals and uvs may be empty (zero filled at upload)
    /// or must match the vertex count.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    void SetTriangles(std::vector<uint32_t> triangles);
    /// Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    /// Recomputes the local bounding box from the vertices (the setters do this for vertices too).
    void RecalculateBounds();
    /// Local bounding box corners (culling and shadow fitting use them).
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }
    int vertexCount() const { return arraysReleased_ ? releasedVertexCount_ : static_cast<int>(vertices_.size()); }
    int triangleCount() const {
        return arraysReleased_ ? releasedTriangleCount_ : static_cast<int>(triangles_.size() / 3);
    }

    /// Whether the vertices carry colours (still known after UploadAndReleaseArrays).
    bool hasVertexColors() const { return arraysReleased_ ? releasedHasColors_ : !colors_.empty(); }

    /// For meshes made only to be drawn (merged scenery): uploads now and, when that worked, frees the
    /// arrays; the GPU copy, the bounds and the counts stay. False, arrays kept, without a current
    /// context. Setting arrays again brings them back.
    bool UploadAndReleaseArrays();
    /// True when the arrays were freed and the GPU copy belongs to no current context (a new
    /// context after a loss): whoever made the mesh must set its arrays again before it can draw.
    bool NeedsArrays() const;

    /// A coarser stand-in, drawn while the mesh's bounds cover less than `below` of the screen's
    /// height (the fraction their diameter spans). Far and small things then cost few triangles.
    struct Lod {
        std::shared_ptr<const Mesh> mesh;
        float below = 0.0f;
    };
    /// Finest first: each level's `below` must be smaller than the one before it; levels out of
    /// order or without a mesh are dropped (logged).
    void SetLods(std::vector<Lod> lods);
    const std::vector<Lod>& lods() const { return lods_; }
    /// This mesh or the coarsest level whose `below` the screen size is under.
    const Mesh& ForScreenSize(float screenSize) const;

    /// True when every index is in range, the index count is a multiple of 3 and the optional arrays
    /// match the vertex count. Drawing an invalid mesh logs once and draws nothing.
    bool IsValid() const;

    /// Renderer side: uploads if stale (needs a current context) and binds the vertex array.
    /// Returns false when there is nothing to draw.
    bool BindForDraw() const;
    /// Renderer side: issues the indexed draw of all triangles (after BindForDraw).
    void DrawBound() const;

private:
    void MarkChanged() {
        gpuStale_ = true;
        arraysReleased_ = false;
    }
    void ReleaseGpu() const;

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    std::vector<Lod> lods_;
    Vector3 boundsMin_{0.0f};
    Vector3 boundsMax_{0.0f};

    mutable uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    mutable uint32_t gpuGeneration_ = 0;
    mutable int gpuIndexCount_ = 0;
    mutable bool gpuShortIndices_ = false;  ///< the uploaded indices are 16-bit
    mutable bool gpuStale_ = true;
    mutable bool invalidLogged_ = false;
    bool arraysReleased_ = false;
    int releasedVertexCount_ = 0, releasedTriangleCount_ = 0;
    bool releasedHasColors_ = false;
};

}  // namespace engine
