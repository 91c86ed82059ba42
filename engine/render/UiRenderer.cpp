#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace engine {

bool UiRenderer::Initialize() {
    shader_ = Shader::Create("UI", BuiltinShaders::kUiVertex, BuiltinShaders::kUiFragment);
    if (!shader_) return false;
    screenSizeLoc_ = shader_->UniformLocation("uScreenSize");
    textureLoc_ = shader_->UniformLocation("uTexture");
    geometry_.Create(
        sizeof(UiVertex),
        {{2, false, offsetof(UiVertex, x)}, {2, false, offsetof(UiVertex, u)}, {4, true, offsetof(UiVertex, color)}});
    return true;
}

int UiRenderer::Draw(const UiDrawList& list, int width, int height, const Texture& white) {
    if (!shader_ || list.empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_->Use();
    glUniform2f(screenSizeLoc_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(textureLoc_, 0);
    geometry_.Upload(list.vertices().data(), list.vertices().size() * sizeof(UiVertex), list.indices().data(),
                     list.indices().size());
    int calls = 0;
    for (const UiBatch& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped) {
            if (batch.clip.width <= 0 || batch.clip.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            auto x0 = static_cast<GLint>(std::floor(batch.clip.x)), y0 = static_cast<GLint>(std::floor(batch.clip.y));
            auto x1 = static_cast<GLint>(std::ceil(batch.clip.xMax())),
                 y1 = static_cast<GLint>(std::ceil(batch.clip.yMax()));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (!(batch.texture && batch.texture->Bind(0))) white.Bind(0);
        StreamingGeometry::DrawTriangles(batch.firstIndex, batch.indexCount);
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    StreamingGeometry::Unbind();
    return calls;
}

}  // namespace engine
