// Renderer: one frame from a RenderFrame.
//
// Sections:
//   programs     built-in shader variants and their uniform locations
//   culling      frustum planes, visible lists sorted per pass
//   shadows      depth pass of the directional light
//   meshes       per-draw uniforms from material and property block
//   sky, quads   background gradient; particles and world text
//   frame        the order of passes

#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Font.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/Utf8.h"

namespace engine {

// --- programs --------------------------------------------------------------------------------

struct Renderer::MeshProgram {
    std::unique_ptr<Shader> shader;
    bool lit = false;
    int model = -1, normalMatrix = -1, viewProj = -1, baseMapST = -1, baseMap = -1, baseColor = -1, emission = -1;
    int cameraPos = -1, fogColor = -1, fogParams = -1;
    int lightDir = -1, lightColor = -1, ambient = -1, shadowMap = -1, lightViewProj = -1, shadowStrength = -1,
        shadowNormalOffset = -1;
    int breakColor = -1, slider = -1;
};

namespace {

constexpr int kBaseMapUnit = 0;
constexpr int kShadowUnit = 1;

// Indexed by ShaderKind.
struct VariantInfo {
    const char* name;
    const char* defines;
    bool lit;
};
constexpr VariantInfo kVariants[] = {
    {"Lit", "#define LIT 1\n", true},
    {"Unlit", "", false},
    {"Transparent", "#define LIT 1\n#define TRANSPARENT 1\n", true},
    {"Crackable", "#define LIT 1\n#define CRACK 1\n", true},
};
constexpr int kKinds = 4;
constexpr int kFogModes = 4;

// A program slot: kind, then whether a map is sampled, whether shadows are received, whether the
// mesh has vertex colours, the fog mode.
constexpr int ProgramSlot(int kind, bool map, bool shadows, bool colors, int fog) {
    return (((kind * 2 + (map ? 1 : 0)) * 2 + (shadows ? 1 : 0)) * 2 + (colors ? 1 : 0)) * kFogModes + fog;
}
constexpr int kProgramSlots = kKinds * 2 * 2 * 2 * kFogModes;

const Material& DefaultMaterial() {
    static const Material material(ShaderKind::Lit, "Default");
    return material;
}

const PropertySet::Entry* FindProperty(const DrawItem& item, int id, PropertyType type) {
    if (item.properties)
        if (const auto* e = item.properties->properties().Find(id, type)) return e;
    return item.material->properties().Find(id, type);
}

/// The texture a draw samples as its base map: the egg shell's main texture first, else the base map.
const Texture* FindMap(const DrawItem& item) {
    if (item.material->shader() == ShaderKind::Crackable)
        if (const auto* e = FindProperty(item, ShaderProperty::MainTexture, PropertyType::Texture))
            if (e->texture) return e->texture.get();
    const auto* e = FindProperty(item, ShaderProperty::BaseMap, PropertyType::Texture);
    return e ? e->texture.get() : nullptr;
}

Vector4 FindVector(const DrawItem& item, int id, PropertyType type, Vector4 fallback) {
    const auto* e = FindProperty(item, id, type);
    return e ? e->value : fallback;
}

void SetColor3(int location, const Color& c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (emptyVao_ != 0 && GpuContext::IsCurrent() && generation_ == GpuContext::Generation())
        glDeleteVertexArrays(1, &emptyVao_);
}

Renderer::MeshProgram* Renderer::Program(int slot) {
    auto& p = programs_[static_cast<size_t>(slot)];
    if (p) return p->shader ? p.get() : nullptr;
    p = std::make_unique<MeshProgram>();
    const int fog = slot % kFogModes;
    const bool colors = (slot / kFogModes) % 2 != 0;
    const bool shadows = (slot / (kFogModes * 2)) % 2 != 0;
    const bool map = (slot / (kFogModes * 4)) % 2 != 0;
    const VariantInfo& v = kVariants[slot / (kFogModes * 8)];
    std::string defines = v.defines;
    if (map) defines += "#define MAP 1\n";
    if (colors) defines += "#define VERTEX_COLOR 1\n";
    if (shadows && v.lit) defines += "#define SHADOWS 1\n";
    defines += "#define FOG_MODE " + std::to_string(fog) + "\n";
    // A failed compile is logged once by Shader; the slot stays empty and its draws are skipped.
    p->shader = Shader::Create(v.name, defines + BuiltinShaders::kMeshVertex, defines + BuiltinShaders::kMeshFragment);
    if (!p->shader) return nullptr;
    const Shader& s = *p->shader;
    p->lit = v.lit;
    p->model = s.UniformLocation("uModel");
    p->normalMatrix = s.UniformLocation("uNormalMatrix");
    p->viewProj = s.UniformLocation("uViewProj");
    p->baseMapST = s.UniformLocation("uBaseMapST");
    p->baseMap = s.UniformLocation("uBaseMap");
    p->baseColor = s.UniformLocation("uBaseColor");
    p->emission = s.UniformLocation("uEmission");
    p->cameraPos = s.UniformLocation("uCameraPos");
    p->fogColor = s.UniformLocation("uFogColor");
    p->fogParams = s.UniformLocation("uFogParams");
    p->lightDir = s.UniformLocation("uLightDir");
    p->lightColor = s.UniformLocation("uLightColor");
    p->ambient = s.UniformLocation("uAmbient");
    p->shadowMap = s.UniformLocation("uShadowMap");
    p->lightViewProj = s.UniformLocation("uLightViewProj");
    p->shadowStrength = s.UniformLocation("uShadowStrength");
    p->shadowNormalOffset = s.UniformLocation("uShadowNormalOffset");
    p->breakColor = s.UniformLocation("uBreakColor");
    p->slider = s.UniformLocation("uSlider");
    return p.get();
}

bool Renderer::Initialize() {
    initialized_ = false;
    if (!GpuContext::IsCurrent()) {
        Debug::LogError("Renderer: no GL context; open the window before initialising the renderer");
        return false;
    }
    programs_.clear();
    programs_.resize(kProgramSlots);
    // The plain lit program is built now: it proves the mesh shaders compile on this driver.
    if (!Program(ProgramSlot(static_cast<int>(ShaderKind::Lit), false, false, false, 0))) return false;
    shadowShader_ = Shader::Create("ShadowDepth", BuiltinShaders::kShadowVertex, BuiltinShaders::kShadowFragment);
    skyShader_ = Shader::Create("Sky", BuiltinShaders::kSkyVertex, BuiltinShaders::kSkyFragment);
    stretchShader_ = Shader::Create("Stretch", BuiltinShaders::kStretchVertex, BuiltinShaders::kStretchFragment);
    if (!shadowShader_ || !skyShader_ || !stretchShader_ || !ui_.Initialize() || !quads_.Initialize() ||
        !textsOverScene_.Initialize(true))
        return false;
    stretchSceneLoc_ = stretchShader_->UniformLocation("uScene");
    shadowModelLoc_ = shadowShader_->UniformLocation("uModel");
    shadowViewProjLoc_ = shadowShader_->UniformLocation("uLightViewProj");
    skyInvViewProjLoc_ = skyShader_->UniformLocation("uInvViewProj");
    skyCameraLoc_ = skyShader_->UniformLocation("uCameraPos");
    skyTopLoc_ = skyShader_->UniformLocation("uSkyTop");
    skyHorizonLoc_ = skyShader_->UniformLocation("uSkyHorizon");
    skyBottomLoc_ = skyShader_->UniformLocation("uSkyBottom");
    skyExponentLoc_ = skyShader_->UniformLocation("uSkyExponent");
    generation_ = GpuContext::Generation();
    glGenVertexArrays(1, &emptyVao_);  // core profiles draw only with a vertex array bound
    white_ = Texture::Solid(Color::White(), "White");
    white_->SetKeepPixels(true);
    initialized_ = true;
    return true;
}

// --- culling ---------------------------------------------------------------------------------

namespace {

/// Planes (normal, offset) of a clip matrix, pointing inwards (Gribb and Hartmann).
void ExtractPlanes(const Matrix4x4& m, std::array<Vector4, 6>& planes) {
    Vector4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = Vector4(m[0][i], m[1][i], m[2][i], m[3][i]);
    planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
}

/// World box of a mesh's local bounds under `m`: centre and half extents.
void WorldBox(const Mesh& mesh, const Matrix4x4& m, Vector3& centre, Vector3& extents) {
    Vector3 c = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    Vector3 e = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
    centre = Vector3(m * Vector4(c, 1.0f));
    glm::mat3 a(m);
    extents = glm::abs(a[0]) * e.x + glm::abs(a[1]) * e.y + glm::abs(a[2]) * e.z;
}

bool BoxOutside(const std::array<Vector4, 6>& planes, const Vector3& c, const Vector3& e) {
    for (const auto& p : planes) {
        float r = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return true;
    }
    return false;
}

bool LayerVisible(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer & 1u) != 0; }

}  // namespace

float Renderer::ScreenSize(const CameraState& camera, const Vector3& centre, const Vector3& extents) {
    const float radius = glm::length(extents);
    if (camera.orthographic) return radius / std::max(camera.orthographicSize, 1e-6f);
    const float distance = glm::length(centre - camera.position);
    if (distance <= radius) return 1e9f;  // the camera is inside: as large as it gets
    return radius / (distance * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad));
}

const Mesh* Renderer::DetailToDraw(const Mesh& mesh, const CameraState& camera, const Vector3& centre,
                                   const Vector3& extents) const {
    const float screen = ScreenSize(camera, centre, extents);
    if (screen < quality_.minScreenSize) return nullptr;
    return &mesh.ForScreenSize(screen * quality_.lodBias);
}

void Renderer::CollectVisible(const RenderFrame& frame, const Matrix4x4& viewProj) {
    opaque_.clear();
    transparent_.clear();
    if (!frame.scene) return;
    ExtractPlanes(viewProj, frustum_);
    const int fog = std::clamp(static_cast<int>(frame.environment.fog.mode), 0, kFogModes - 1);
    const Vector3 forward = frame.camera.rotation * Vector3(0, 0, 1);
    const auto& items = frame.scene->items();
    for (uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.mesh || !LayerVisible(frame.camera.cullingMask, item.layer)) continue;
        Vector3 centre, extents;
        WorldBox(*item.mesh, item.localToWorld, centre, extents);
        if (BoxOutside(frustum_, centre, extents)) {
            ++stats_.culled;
            continue;
        }
        const Mesh* detail = DetailToDraw(*item.mesh, frame.camera, centre, extents);
        if (!detail) {
            ++stats_.culledSmall;
            continue;
        }
        const Mesh& mesh = *detail;
        const Material& material = item.material ? *item.material : DefaultMaterial();
        DrawItem resolved = item;
        resolved.material = &material;
        const bool receives = shadowsThisFrame_ && item.receiveShadows;
        const int slot = ProgramSlot(static_cast<int>(material.shader()), FindMap(resolved) != nullptr, receives,
                                     mesh.hasVertexColors(), fog);
        Visible v{glm::dot(centre - frame.camera.position, forward), i, slot, &mesh};
        (material.IsTransparent() ? transparent_ : opaque_).push_back(v);
    }
    // Opaque by program then front to back (fill rate is what software GL runs short of);
    // transparent back to front so blending composes.
    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        return a.program != b.program ? a.program < b.program : a.depth < b.depth;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Visible& a, const Visible& b) { return a.depth > b.depth; });
}

// --- shadows ---------------------------------------------------------------------------------

void Renderer::RenderShadows(const RenderFrame& frame, float aspect) {
    shadowsThisFrame_ = false;
    const auto& light = frame.light;
    if (!frame.scene || !quality_.shadows || !light.enabled || !light.shadows || light.shadowStrength <= 0.0f) return;
    const int wanted = quality_.shadowMapSize > 0 ? quality_.shadowMapSize : frame.environment.shadowMapSize;
    int size = 1;
    while (size < std::clamp(wanted, 256, 4096)) size <<= 1;
    if (!shadowMap_.Ensure(size, quality_.shadowFilter == ShadowFilter::Soft)) return;
    lightViewProj_ = ShadowMap::FitLightViewProj(frame.camera, aspect, light.rotation, frame.environment.shadowDistance,
                                                 size, shadowTexelWorld_);
    std::array<Vector4, 6> lightPlanes;
    ExtractPlanes(lightViewProj_, lightPlanes);
    shadowMap_.BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Faces turned away from the light are skipped: half the triangles to bin, and software GL
    // spends most of a shadow pass binning. Open meshes therefore cast only from their front side.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    shadowShader_->Use();
    glUniformMatrix4fv(shadowViewProjLoc_, 1, GL_FALSE, &lightViewProj_[0][0]);
    for (const auto& item : frame.scene->items()) {
        if (!item.mesh || !item.castShadows || !LayerVisible(frame.camera.cullingMask, item.layer)) continue;
        if (item.material && item.material->IsTransparent()) continue;
        Vector3 centre, extents;
        WorldBox(*item.mesh, item.localToWorld, centre, extents);
        if (BoxOutside(lightPlanes, centre, extents)) continue;
        // A caster too small to see from the camera throws a shadow as small.
        const Mesh* mesh = DetailToDraw(*item.mesh, frame.camera, centre, extents);
        if (!mesh || !mesh->BindForDraw()) continue;
        glUniformMatrix4fv(shadowModelLoc_, 1, GL_FALSE, &item.localToWorld[0][0]);
        mesh->DrawBound();
        ++stats_.shadowCasters;
        stats_.shadowTriangles += mesh->triangleCount();
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowsThisFrame_ = true;
}

// --- meshes ----------------------------------------------------------------------------------

void Renderer::SetFrameUniforms(const MeshProgram& p, const RenderFrame& frame) const {
    // Uniforms a variant compiled out have location -1, which GL ignores.
    const auto& env = frame.environment;
    glUniform3f(p.cameraPos, frame.camera.position.x, frame.camera.position.y, frame.camera.position.z);
    SetColor3(p.fogColor, env.fog.color);
    glUniform3f(p.fogParams, env.fog.startDistance, env.fog.endDistance, env.fog.density);
    glUniform1i(p.baseMap, kBaseMapUnit);
    if (!p.lit) return;
    const Vector3 dir = Normalize(frame.light.rotation * Vector3(0, 0, 1));
    glUniform3f(p.lightDir, dir.x, dir.y, dir.z);
    SetColor3(p.lightColor, frame.light.color, frame.light.enabled ? frame.light.intensity : 0.0f);
    SetColor3(p.ambient, env.ambientLight);
    glUniform1i(p.shadowMap, kShadowUnit);
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, &lightViewProj_[0][0]);
    glUniform1f(p.shadowNormalOffset, shadowTexelWorld_ * 1.5f);
    glUniform1f(p.shadowStrength, lastShadowStrength_);
}

void Renderer::DrawOne(const MeshProgram& p, const DrawItem& item, const Mesh& mesh) {
    const glm::mat3 basis(item.localToWorld);
    if (std::abs(glm::determinant(basis)) < 1e-12f) return;  // scaled to nothing: invisible
    if (!mesh.BindForDraw()) return;
    const Material& material = item.material ? *item.material : DefaultMaterial();
    DrawItem resolved = item;
    resolved.material = &material;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(basis));
    glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.localToWorld[0][0]);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    Vector4 base = FindVector(resolved, ShaderProperty::BaseColor, PropertyType::Color, Vector4(1.0f));
    glUniform4f(p.baseColor, base.x, base.y, base.z, base.w);
    Vector4 st = FindVector(resolved, ShaderProperty::BaseMapST, PropertyType::Vector, Vector4(1, 1, 0, 0));
    glUniform4f(p.baseMapST, st.x, st.y, st.z, st.w);
    Vector4 emission = FindVector(resolved, ShaderProperty::EmissionColor, PropertyType::Color, Vector4(0.0f));
    glUniform3f(p.emission, emission.x, emission.y, emission.z);
    if (material.shader() == ShaderKind::Crackable) {
        Vector4 crack =
            FindVector(resolved, ShaderProperty::BreakColor, PropertyType::Color, Vector4(0.1f, 0.05f, 0.0f, 1.0f));
        glUniform4f(p.breakColor, crack.x, crack.y, crack.z, crack.w);
        glUniform1f(p.slider, FindVector(resolved, ShaderProperty::Slider, PropertyType::Float, Vector4(0.0f)).x);
    }
    if (p.baseMap >= 0) {
        const Texture* map = FindMap(resolved);
        if (!(map && map->Bind(kBaseMapUnit))) white_->Bind(kBaseMapUnit);
    }
    mesh.DrawBound();
    ++stats_.drawCalls;
    stats_.trianglesDrawn += mesh.triangleCount();
}

void Renderer::DrawMeshes(const RenderFrame& frame, const std::vector<Visible>& list, bool transparent) {
    if (list.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // game meshes wind clockwise seen from the front (left-handed convention)
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowsThisFrame_ ? shadowMap_.depthTexture() : 0);
    int current = -1;
    MeshProgram* p = nullptr;
    const auto& items = frame.scene->items();
    for (const Visible& v : list) {
        if (v.program != current) {
            current = v.program;
            p = Program(v.program);
            if (!p) continue;
            p->shader->Use();
            glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, &viewProj_[0][0]);
            SetFrameUniforms(*p, frame);
        }
        if (p) DrawOne(*p, items[v.index], *v.mesh);
    }
    glDepthMask(GL_TRUE);
}

// --- sky, quads ------------------------------------------------------------------------------

void Renderer::DrawSky(const RenderFrame& frame, const Matrix4x4& viewProj) {
    const SkyGradient& sky = frame.environment.sky;
    const Matrix4x4 inverse = glm::inverse(viewProj);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // only where nothing was drawn: the cleared depth is the far plane
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyShader_->Use();
    glUniformMatrix4fv(skyInvViewProjLoc_, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(skyCameraLoc_, frame.camera.position.x, frame.camera.position.y, frame.camera.position.z);
    SetColor3(skyTopLoc_, sky.top);
    SetColor3(skyHorizonLoc_, sky.horizon);
    SetColor3(skyBottomLoc_, sky.bottom);
    glUniform1f(skyExponentLoc_, std::max(sky.exponent, 0.01f));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void Renderer::AddParticles(const ParticleDraw& draw, const CameraState& camera) {
    const ParticleSimulation& sim = *draw.simulation;
    const Vector3 right = camera.rotation * Vector3(1, 0, 0);
    const Vector3 up = camera.rotation * Vector3(0, 1, 0);
    const Rect fullUv{0, 0, 1, 1};
    for (const Particle& p : sim.particles()) {
        const Vector3 centre = sim.WorldPosition(p);
        const float half = sim.SizeOf(p) * 0.5f;
        const float a = p.rotation * Mathf::Deg2Rad;
        const Vector3 r = (right * std::cos(a) + up * std::sin(a)) * half;
        const Vector3 u = (up * std::cos(a) - right * std::sin(a)) * half;
        const Vector3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
        quads_.AddQuad(corners, fullUv, UiDrawList::PackColor(sim.ColorOf(p)), draw.texture, draw.blend);
    }
}

void Renderer::AddWorldText(WorldQuadBatch& batch, const WorldTextDraw& draw, const CameraState& camera) {
    Font& font = *draw.font;
    const int size = Font::ClampSize(draw.fontSize);
    const float unitsPerPixel = draw.characterSize / static_cast<float>(size);
    const Matrix4x4& m = draw.localToWorld;
    const Vector3 origin(m[3]);
    Vector3 right = Vector3(m[0]) * unitsPerPixel;
    Vector3 up = Vector3(m[1]) * unitsPerPixel;
    if (draw.faceCamera) {
        right = camera.rotation * Vector3(glm::length(Vector3(m[0])) * unitsPerPixel, 0, 0);
        up = camera.rotation * Vector3(0, glm::length(Vector3(m[1])) * unitsPerPixel, 0);
    }
    const Vector2 block = font.MeasureText(draw.text, size);
    const float lineHeight = font.LineHeight(size);
    const float ascent = font.Ascent(size);
    const uint32_t color = UiDrawList::PackColor(draw.color);
    float baseline = -ascent + block.y * (1.0f - draw.pivot.y);
    size_t lineStart = 0;
    while (lineStart <= draw.text.size()) {
        size_t lineEnd = draw.text.find('\n', lineStart);
        std::string_view line = draw.text.substr(
            lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
        // Each line sits within the block the way the pivot sits: left, centred or right.
        float pen = -draw.pivot.x * block.x + (block.x - font.MeasureLine(line, size)) * draw.pivot.x;
        const Font::Glyph* previous = nullptr;
        for (size_t pos = 0; pos < line.size();) {
            const Font::Glyph& g = font.GetRenderGlyph(Utf8::Next(line, pos), size);
            if (previous) pen += font.Kerning(*previous, g, size);
            previous = &g;
            if (g.texture) {
                const Vector3 corners[4] = {origin + right * (pen + g.x0) + up * (baseline + g.y0),
                                            origin + right * (pen + g.x1) + up * (baseline + g.y0),
                                            origin + right * (pen + g.x1) + up * (baseline + g.y1),
                                            origin + right * (pen + g.x0) + up * (baseline + g.y1)};
                batch.AddQuad(corners, g.uv, color, g.texture, ParticleBlend::Alpha);
            }
            pen += g.advance;
        }
        if (lineEnd == std::string_view::npos) break;
        baseline -= lineHeight;
        lineStart = lineEnd + 1;
    }
}

namespace {

WorldQuadBatch::FogUniforms QuadFog(const FogSettings& fog) {
    return {static_cast<int>(fog.mode), Vector3(fog.color.r, fog.color.g, fog.color.b),
            Vector3(fog.startDistance, fog.endDistance, fog.density)};
}

bool TextVisible(const WorldTextDraw& t, const CameraState& camera) {
    return t.font && !t.text.empty() && LayerVisible(camera.cullingMask, t.layer);
}

}  // namespace

void Renderer::DrawQuads(const RenderFrame& frame, const Matrix4x4& viewProj, bool textsApart) {
    if (!frame.scene) return;
    quads_.Clear();
    for (const auto& p : frame.scene->particles())
        if (p.simulation && LayerVisible(frame.camera.cullingMask, p.layer)) AddParticles(p, frame.camera);
    if (!textsApart)
        for (const auto& t : frame.scene->texts())
            if (TextVisible(t, frame.camera)) AddWorldText(quads_, t, frame.camera);
    stats_.drawCalls += quads_.Draw(viewProj, frame.camera.position, QuadFog(frame.environment.fog), *white_);
}

void Renderer::DrawTextsOverScene(const RenderFrame& frame, const RenderTarget& scene, int width, int height) {
    if (!frame.scene) return;
    textsOverScene_.Clear();
    for (const auto& t : frame.scene->texts())
        if (TextVisible(t, frame.camera)) AddWorldText(textsOverScene_, t, frame.camera);
    if (textsOverScene_.empty()) return;
    const WorldQuadBatch::SceneDepth depth{
        scene.depthTexture(), scene.width(), scene.height(),
        Vector2(static_cast<float>(scene.width()) / static_cast<float>(width),
                static_cast<float>(scene.height()) / static_cast<float>(height))};
    stats_.drawCalls +=
        textsOverScene_.Draw(viewProj_, frame.camera.position, QuadFog(frame.environment.fog), *white_, &depth);
}

// --- frame -----------------------------------------------------------------------------------

const RenderTarget* Renderer::SceneTarget(const RenderFrame& frame, int width, int height, const RenderTarget* target) {
    const float scale = std::clamp(quality_.renderScale, 0.25f, 1.0f);
    const bool paintsEverything = frame.camera.clearFlags == CameraClearFlags::Skybox ||
                                  frame.camera.clearFlags == CameraClearFlags::SolidColor;
    if (target || scale >= 0.999f || !paintsEverything) return nullptr;
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    if (!sceneTarget_ || !sceneTarget_->belongsToCurrentContext() || sceneTarget_->width() != w ||
        sceneTarget_->height() != h) {
        sceneTarget_.reset();  // before making the next: a window resize must not hold two
        sceneTarget_ = RenderTarget::Create(w, h);
    }
    return sceneTarget_.get();
}

void Renderer::StretchToWindow(const RenderTarget& scene, int width, int height) {
    // Drawn as a textured triangle rather than blitted: the driver's blit sets up machinery of its
    // own for a scaled copy (about 4 MB under software GL) that a plain draw does not need.
    // At exactly twice the size every scene pixel becomes a 2 × 2 block, sharp and a sixth cheaper
    // than filtering; other sizes filter so the steps do not wander.
    const bool doubled = scene.width() * 2 == width && scene.height() * 2 == height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    stretchShader_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
    const GLint filter = doubled ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1i(stretchSceneLoc_, 0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
}

void Renderer::Render(const RenderFrame& frame, int width, int height, const RenderTarget* target) {
    stats_ = {};
    if (!initialized_ || !GpuContext::IsCurrent() || width <= 0 || height <= 0) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    viewProj_ =
        CameraMath::ViewProjection(frame.camera, Vector2(static_cast<float>(width), static_cast<float>(height)));
    lastShadowStrength_ = std::clamp(frame.light.shadowStrength, 0.0f, 1.0f);

    // Shadows first: whether the map exists this frame decides the programs the visible lists sort by.
    RenderShadows(frame, aspect);
    CollectVisible(frame, viewProj_);

    const RenderTarget* scene = SceneTarget(frame, width, height, target);
    const RenderTarget* drawn = scene ? scene : target;
    glBindFramebuffer(GL_FRAMEBUFFER, drawn ? drawn->framebuffer() : 0);
    glViewport(0, 0, scene ? scene->width() : width, scene ? scene->height() : height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color& bg = frame.camera.clearFlags == CameraClearFlags::Skybox ? frame.environment.sky.horizon
                                                                          : frame.camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    switch (frame.camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky fills every pixel the opaque pass leaves at the far plane, so the colour
            // clear would only be overwritten (a full-screen write software GL pays for).
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    DrawMeshes(frame, opaque_, false);
    if (frame.camera.clearFlags == CameraClearFlags::Skybox) DrawSky(frame, viewProj_);
    DrawMeshes(frame, transparent_, true);
    // Below full scale world text is drawn after the stretch, at the window's own size: signs a
    // few pixels tall are unreadable at half of it.
    DrawQuads(frame, viewProj_, scene != nullptr);
    if (scene) {
        StretchToWindow(*scene, width, height);
        ++stats_.drawCalls;
        DrawTextsOverScene(frame, *scene, width, height);
    }
    if (frame.ui) stats_.drawCalls += ui_.Draw(*frame.ui, width, height, *white_);

    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
