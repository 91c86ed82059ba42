#include "engine/render/WorldQuadBatch.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr int kSceneDepthUnit = 1;
}

bool WorldQuadBatch::Initialize(bool sceneDepth) {
    sceneDepth_ = sceneDepth;
    const std::string defines = sceneDepth ? "#define SCENE_DEPTH 1\n" : "";
    shader_ = Shader::Create(sceneDepth ? "WorldQuadsOverScene" : "WorldQuads", BuiltinShaders::kQuadVertex,
                             defines + BuiltinShaders::kQuadFragment);
    if (!shader_) return false;
    sceneDepthLoc_ = shader_->UniformLocation("uSceneDepth");
    sceneScaleLoc_ = shader_->UniformLocation("uSceneScale");
    sceneMaxLoc_ = shader_->UniformLocation("uSceneMax");
    viewProjLoc_ = shader_->UniformLocation("uViewProj");
    textureLoc_ = shader_->UniformLocation("uTexture");
    roundLoc_ = shader_->UniformLocation("uRoundDots");
    cameraLoc_ = shader_->UniformLocation("uCameraPos");
    fogModeLoc_ = shader_->UniformLocation("uFogMode");
    fogColorLoc_ = shader_->UniformLocation("uFogColor");
    fogParamsLoc_ = shader_->UniformLocation("uFogParams");
    geometry_.Create(
        sizeof(Vertex),
        {{3, false, offsetof(Vertex, x)}, {2, false, offsetof(Vertex, u)}, {4, true, offsetof(Vertex, color)}});
    return true;
}

void WorldQuadBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void WorldQuadBatch::AddQuad(const Vector3 (&corners)[4], const Rect& uv, uint32_t color, const Texture* texture,
                             ParticleBlend blend) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend)
        batches_.push_back({texture, blend, static_cast<uint32_t>(indices_.size()), 0});
    const auto base = static_cast<uint32_t>(vertices_.size());
    const float us[4] = {uv.x, uv.xMax(), uv.xMax(), uv.x};
    const float vs[4] = {uv.y, uv.y, uv.yMax(), uv.yMax()};
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, corners[i].y, corners[i].z, us[i], vs[i], color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount += 6;
}

int WorldQuadBatch::Draw(const Matrix4x4& viewProj, const Vector3& cameraPos, const FogUniforms& fog,
                         const Texture& white, const SceneDepth* sceneDepth) {
    if (!shader_ || vertices_.empty()) return 0;
    if (sceneDepth_ && (!sceneDepth || sceneDepth->texture == 0 || sceneDepth->width <= 0 || sceneDepth->height <= 0))
        return 0;
    if (sceneDepth_)
        glDisable(GL_DEPTH_TEST);  // the picture drawn into has no depth of the scene; the shader tests
    else
        glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // quads may be seen from either side (signs, turning particles)
    glEnable(GL_BLEND);
    shader_->Use();
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(textureLoc_, 0);
    glUniform3f(cameraLoc_, cameraPos.x, cameraPos.y, cameraPos.z);
    glUniform1i(fogModeLoc_, fog.mode);
    glUniform3f(fogColorLoc_, fog.color.x, fog.color.y, fog.color.z);
    glUniform3f(fogParamsLoc_, fog.params.x, fog.params.y, fog.params.z);
    if (sceneDepth_) {
        glActiveTexture(GL_TEXTURE0 + kSceneDepthUnit);
        glBindTexture(GL_TEXTURE_2D, sceneDepth->texture);
        glUniform1i(sceneDepthLoc_, kSceneDepthUnit);
        glUniform2f(sceneScaleLoc_, sceneDepth->scale.x, sceneDepth->scale.y);
        glUniform2i(sceneMaxLoc_, sceneDepth->width - 1, sceneDepth->height - 1);
    }
    geometry_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex), indices_.data(), indices_.size());
    int calls = 0;
    for (const Batch& b : batches_) {
        if (b.blend == ParticleBlend::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bool textured = b.texture && b.texture->Bind(0);
        if (!textured) white.Bind(0);
        glUniform1i(roundLoc_, b.texture ? 0 : 1);
        StreamingGeometry::DrawTriangles(b.firstIndex, b.indexCount);
        ++calls;
    }
    StreamingGeometry::Unbind();
    if (sceneDepth_) {
        // Unbound again: the next frame draws into that depth, which must not be a bound texture then.
        glActiveTexture(GL_TEXTURE0 + kSceneDepthUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace engine
