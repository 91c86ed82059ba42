#include "engine/render/components/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/StaticBatcher.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    LiveRegistry<MeshRenderer>::Remove(this);
    StaticBatcher::Leave(this);
}

void MeshRenderer::OnDisable() {
    LiveRegistry<MeshRenderer>::Remove(this);
    StaticBatcher::Leave(this);
}

Material* MeshRenderer::material() {
    if (!instance_) {
        // An own copy is for changing this object alone: it can no longer share a merged mesh.
        StaticBatcher::Leave(this);
        instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        instance_->SetName(instance_->name() + " (Instance)");
    }
    return instance_.get();
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    if (!block_.isEmpty()) StaticBatcher::Leave(this);
}

MeshFilter* MeshRenderer::filter() {
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_.get();
}

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    Behaviour::Describe(f);
    f.Field("material", &MeshRenderer::sharedMaterial, "sharedMaterial");
    f.Field("castShadows", &MeshRenderer::castShadows);
    f.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace engine
