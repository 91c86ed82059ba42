#include "engine/render/components/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"

namespace engine {

namespace {

glm::ivec2 CellOf(const Mesh& mesh, const Matrix4x4& m) {
    const Vector3 centre = Vector3(m * Vector4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
    return {static_cast<int>(std::floor(centre.x / StaticBatcher::kCellSize)),
            static_cast<int>(std::floor(centre.z / StaticBatcher::kCellSize))};
}

/// How a material looks where it could be baked into vertex colours; `colored` false for a mapped one.
struct Look {
    bool colored = true;
    Color color = Color::White();
    Vector4 emission{0.0f};
};

Look LookOf(const Material* material) {
    Look look;
    if (!material) return look;
    const PropertySet& p = material->properties();
    if (const auto* map = p.Find(ShaderProperty::BaseMap, PropertyType::Texture); map && map->texture) {
        look.colored = false;
        return look;
    }
    look.color = material->color();
    if (const auto* e = p.Find(ShaderProperty::EmissionColor, PropertyType::Color)) look.emission = e->value;
    return look;
}

DrawItem ItemOf(MeshRenderer& r, const Mesh& mesh) {
    DrawItem item;
    item.mesh = &mesh;
    item.material = r.drawnMaterial();
    item.properties = r.HasPropertyBlock() ? &r.propertyBlock() : nullptr;
    item.localToWorld = r.transform()->localToWorldMatrix();
    item.layer = r.gameObject()->layer();
    item.castShadows = r.castShadows;
    item.receiveShadows = r.receiveShadows;
    return item;
}

}  // namespace

void StaticBatcher::Clear() {
    for (auto& batch : batches_)
        for (auto& member : batch->members) {
            member.renderer->batch_ = nullptr;
            member.renderer->batchIndex_ = -1;
        }
    batches_.clear();
}

StaticBatcher::~StaticBatcher() { Clear(); }

void StaticBatcher::Leave(MeshRenderer* r) {
    StaticBatch* batch = r->batch_;
    if (!batch) return;
    auto& members = batch->members;
    const auto index = static_cast<size_t>(r->batchIndex_);
    members[index] = members.back();
    members[index].renderer->batchIndex_ = static_cast<int>(index);
    members.pop_back();
    batch->dirty = true;
    r->batch_ = nullptr;
    r->batchIndex_ = -1;
}

bool StaticBatcher::Batchable(MeshRenderer* r) {
    if (r->batchRefused_ || !r->gameObject()->isStatic() || r->HasPropertyBlock() || r->instance_) return false;
    // Blended draws are sorted back to front one by one, and the egg shell's crack is per object.
    const ShaderKind kind = r->sharedMaterial ? r->sharedMaterial->shader() : ShaderKind::Lit;
    if (kind != ShaderKind::Lit && kind != ShaderKind::Unlit) return false;
    const Mesh& mesh = *r->filter()->sharedMesh;
    // Scaled to nothing draws nothing on its own, and an invalid mesh is refused by the draw: the
    // renderer keeps both cases, so neither is merged.
    const glm::mat3 basis(r->transform()->localToWorldMatrix());
    if (std::abs(glm::determinant(basis)) < 1e-12f || !mesh.IsValid() || mesh.triangleCount() == 0) {
        r->batchRefused_ = true;
        return false;
    }
    return true;
}

bool StaticBatcher::StillMatches(MeshRenderer* r) {
    const StaticBatch& batch = *r->batch_;
    const StaticBatch::Member& member = batch.members[static_cast<size_t>(r->batchIndex_)];
    if (member.mesh != r->filter()->sharedMesh.get() || member.material != r->sharedMaterial.get() || r->instance_ ||
        r->HasPropertyBlock() || batch.castShadows != r->castShadows || batch.receiveShadows != r->receiveShadows ||
        batch.layer != r->gameObject()->layer() || !r->gameObject()->isStatic())
        return false;
    if (member.localToWorld != r->transform()->localToWorldMatrix()) {
        Debug::LogWarning("StaticBatcher: static object \"{0}\" moved; it is drawn on its own from now on",
                          r->gameObject()->name());
        r->batchRefused_ = true;
        return false;
    }
    if (batch.colored) {
        const Look look = LookOf(member.material);
        if (!look.colored || !(look.color == member.color) || look.emission != batch.emission) {
            r->batchRefused_ = true;
            return false;
        }
    }
    return true;
}

void StaticBatcher::Join(MeshRenderer* r) {
    const Mesh* mesh = r->filter()->sharedMesh.get();
    const Matrix4x4& m = r->transform()->localToWorldMatrix();
    const glm::ivec2 cell = CellOf(*mesh, m);
    const Material* material = r->sharedMaterial.get();
    const Look look = LookOf(material);
    const ShaderKind kind = material ? material->shader() : ShaderKind::Lit;
    StaticBatch* batch = nullptr;
    for (auto& b : batches_) {
        const bool sameLook = look.colored ? b->colored && b->kind == kind && b->emission == look.emission
                                           : !b->colored && b->source == r->sharedMaterial;
        if (sameLook && b->castShadows == r->castShadows && b->receiveShadows == r->receiveShadows &&
            b->layer == r->gameObject()->layer() && b->cell == cell) {
            batch = b.get();
            break;
        }
    }
    if (!batch) {
        batches_.push_back(std::make_unique<StaticBatch>());
        batch = batches_.back().get();
        batch->colored = look.colored;
        batch->kind = kind;
        batch->emission = look.emission;
        if (look.colored) {
            batch->material = std::make_shared<Material>(kind, "StaticBatch");
            batch->material->SetColor(ShaderProperty::BaseColor, Color::White());
            batch->material->SetColor(ShaderProperty::EmissionColor,
                                      Color{look.emission.x, look.emission.y, look.emission.z, look.emission.w});
        } else {
            batch->source = r->sharedMaterial;
            batch->material = r->sharedMaterial;
        }
        batch->castShadows = r->castShadows;
        batch->receiveShadows = r->receiveShadows;
        batch->layer = r->gameObject()->layer();
        batch->cell = cell;
    }
    r->batch_ = batch;
    r->batchIndex_ = static_cast<int>(batch->members.size());
    batch->members.push_back({r, mesh, m, material, look.color});
    batch->dirty = true;
}

namespace {

// The mesh a member contributes at a detail level: its own, or its `level`-th coarser stand-in
// (its coarsest when it has fewer).
const Mesh& AtLevel(const Mesh& mesh, size_t level) {
    if (level == 0 || mesh.lods().empty()) return mesh;
    return *mesh.lods()[std::min(level, mesh.lods().size()) - 1].mesh;
}

void MergeInto(Mesh& out, const StaticBatch& batch, size_t level) {
    size_t vertexCount = 0, indexCount = 0;
    for (const auto& member : batch.members) {
        const Mesh& mesh = AtLevel(*member.mesh, level);
        vertexCount += mesh.vertices().size();
        indexCount += mesh.triangles().size();
    }
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    vertices.reserve(vertexCount);
    normals.reserve(vertexCount);
    uv.reserve(vertexCount);
    if (batch.colored) colors.reserve(vertexCount);
    triangles.reserve(indexCount);
    for (const auto& member : batch.members) {
        const Mesh& mesh = AtLevel(*member.mesh, level);
        const Matrix4x4& m = member.localToWorld;
        // The same normal matrix the mesh shader would apply, unnormalised as it interpolates them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        const auto base = static_cast<uint32_t>(vertices.size());
        for (size_t i = 0; i < mesh.vertices().size(); ++i) {
            vertices.push_back(Vector3(m * Vector4(mesh.vertices()[i], 1.0f)));
            normals.push_back(mesh.normals().empty() ? Vector3(0.0f) : normalMatrix * mesh.normals()[i]);
            uv.push_back(mesh.uv().empty() ? Vector2(0.0f) : mesh.uv()[i]);
        }
        if (batch.colored) colors.insert(colors.end(), mesh.vertices().size(), member.color);
        for (uint32_t index : mesh.triangles()) triangles.push_back(base + index);
    }
    out.SetVertices(std::move(vertices));
    out.SetNormals(std::move(normals));
    out.SetUV(std::move(uv));
    out.SetColors(std::move(colors));
    out.SetTriangles(std::move(triangles));
}

float WorldRadius(const Mesh& mesh, const Matrix4x4& m) {
    const Vector3 half = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
    return glm::length(glm::abs(Vector3(m[0])) * half.x + glm::abs(Vector3(m[1])) * half.y +
                       glm::abs(Vector3(m[2])) * half.z);
}

}  // namespace

void StaticBatcher::Merge(StaticBatch& batch) {
    MergeInto(batch.mesh, batch, 0);
    // A batch spans a whole cell, so it stays large on screen long after its pieces have become
    // small: its coarser levels swap every piece at once, at the batch size where the largest
    // piece with detail levels would swap on its own. The piece may stand up to the batch's radius
    // nearer than the batch's centre, hence the radius in the denominator (a 60° view assumed).
    constexpr size_t kMaxLevels = 3;
    size_t levels = 0;
    float largest[kMaxLevels] = {};     // the largest piece's radius among those with level k
    float pieceBelow[kMaxLevels] = {};  // where such pieces swap to level k on their own
    for (const auto& member : batch.members) {
        const auto& lods = member.mesh->lods();
        const size_t n = std::min(lods.size(), kMaxLevels);
        levels = std::max(levels, n);
        const float r = WorldRadius(*member.mesh, member.localToWorld);
        for (size_t k = 0; k < n; ++k) {
            largest[k] = std::max(largest[k], r);
            pieceBelow[k] = std::max(pieceBelow[k], lods[k].below);
        }
    }
    std::vector<Mesh::Lod> chain;
    const float batchRadius = glm::length((batch.mesh.boundsMax() - batch.mesh.boundsMin()) * 0.5f);
    constexpr float kTanHalfView = 0.57735f;
    batch.coarse.resize(levels);
    for (size_t k = 0; k < levels; ++k) {
        if (!batch.coarse[k]) batch.coarse[k] = std::make_shared<Mesh>("StaticBatch LOD" + std::to_string(k + 1));
        MergeInto(*batch.coarse[k], batch, k + 1);
        float below = batchRadius / (batchRadius * kTanHalfView + largest[k] / pieceBelow[k]);
        // A coarser level never takes over before the finer one (its pieces may be smaller).
        if (!chain.empty()) below = std::min(below, chain.back().below * 0.999f);
        chain.push_back({batch.coarse[k], below});
    }
    batch.mesh.SetLods(std::move(chain));
    batch.dirty = false;
    // Uploaded at once and the merged arrays freed, batch by batch: the course's scenery is then
    // held once (by the driver) instead of twice, and never all twice at the same moment.
    if (GpuContext::IsCurrent()) {
        for (auto& level : batch.coarse) level->UploadAndReleaseArrays();
        batch.mesh.UploadAndReleaseArrays();
    }
}

bool StaticBatcher::LostItsArrays(const StaticBatch& batch) {
    if (batch.mesh.NeedsArrays()) return true;
    for (const auto& level : batch.coarse)
        if (level->NeedsArrays()) return true;
    return false;
}

void StaticBatcher::Gather(RenderList& list, bool batching) {
    if (!batching && !batches_.empty()) Clear();
    joining_.clear();
    batchedRenderers_ = 0;
    for (MeshRenderer* r : MeshRenderer::Live()) {
        MeshFilter* filter = r->filter();
        if (!filter || !filter->sharedMesh) {
            Leave(r);
            continue;
        }
        if (r->batch_) {
            if (StillMatches(r)) {
                ++batchedRenderers_;
                continue;
            }
            Leave(r);
        }
        if (batching && Batchable(r)) {
            joining_.push_back(r);
            continue;
        }
        list.Add(ItemOf(*r, *filter->sharedMesh));
    }
    for (MeshRenderer* r : joining_) Join(r);
    batchedRenderers_ += static_cast<int>(joining_.size());
    auto& batches = batches_;
    for (size_t i = 0; i < batches.size();) {
        StaticBatch& batch = *batches[i];
        if (batch.members.empty()) {
            batches[i] = std::move(batches.back());
            batches.pop_back();
            continue;
        }
        if (batch.dirty || LostItsArrays(batch)) Merge(batch);
        DrawItem item;
        item.mesh = &batch.mesh;
        item.material = batch.material.get();
        item.layer = batch.layer;
        item.castShadows = batch.castShadows;
        item.receiveShadows = batch.receiveShadows;
        list.Add(item);
        ++i;
    }
}

}  // namespace engine
