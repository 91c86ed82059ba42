#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "engine/render/components/RenderEnvironment.h"
#include "engine/render/components/RenderSystem.h"
#include "engine/render/components/TextMesh.h"

using namespace engine;

namespace {

/// A Resources folder of its own with a texture, a mesh and two materials.
class RenderComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("render_components_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Resources/Textures/Egg");
        std::filesystem::create_directories(root_ / "Resources/Mesh");
        std::filesystem::create_directories(root_ / "Resources/Materials");
        Resources::SetAssetRoot(root_.string());
        Resources::UnloadUnusedAssets();
        RegisterAssetLoaders();
        RegisterRenderTypes();
        Image image;
        image.width = image.height = 4;
        image.pixels.assign(64, 200);
        ASSERT_TRUE(image.WritePng((root_ / "Resources/Textures/Egg/egg01.png").string()));
        Write("Resources/Mesh/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        Write("Resources/Materials/Egg.mat",
              R"({"shader": "Crackable", "color": [1, 1, 1, 1], "colors": {"_Break_Color": "#FF8800"},
                  "floats": {"_Slider": 0.25}, "textures": {"_Main_Texture": "Textures/Egg/egg01"}})");
        Write("Resources/Materials/Bad.mat", R"({"shader": "Standard", "colour": [1, 0, 0]})");
    }
    void TearDown() override {
        Resources::UnloadUnusedAssets();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
    std::filesystem::path root_;
};

}  // namespace

TEST_F(RenderComponentsTest, SceneFilesReadEveryRenderComponent) {
    Engine engine;
    const char* text = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
       "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.5, "farClipPlane": 300,
                       "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1], "cullingMask": [0, 5]}]},
      {"name": "Sun", "rotation": [50, -30, 0],
       "components": [{"type": "Light", "intensity": 1.2, "shadows": false, "color": "#FFEEDD"}]},
      {"name": "Egg", "layer": 5,
       "components": [{"type": "MeshFilter", "mesh": "Mesh/tri"},
                      {"type": "MeshRenderer", "material": "Materials/Egg", "castShadows": false}]},
      {"name": "Sparks",
       "components": [{"type": "ParticleSystem", "blend": "Additive",
                       "main": {"duration": 2, "looping": false, "startLifetime": [0.5, 1], "startSpeed": 3,
                                "shape": "Sphere", "bursts": [{"time": 0, "count": 12}],
                                "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]}}]},
      {"name": "Sign", "components": [{"type": "TextMesh", "text": "出口", "anchor": "LowerLeft", "faceCamera": true}]},
      {"name": "Environment",
       "components": [{"type": "RenderEnvironment", "fogMode": "Linear", "fogEndDistance": 120, "shadowDistance": 30}]}
    ]})";
    ASSERT_TRUE(LoadSceneText(engine.activeScene(), text, "render.json"));

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->cullingMask.value, (1u << 0) | (1u << 5));
    CameraState state = camera->State();
    EXPECT_EQ(state.position, Vector3(0, 2, -10));
    EXPECT_EQ(state.nearClipPlane, 0.5f);

    ASSERT_NE(Light::Sun(), nullptr);
    EXPECT_FALSE(Light::Sun()->State().shadows);
    EXPECT_NEAR(Light::Sun()->State().color.g, 0xEE / 255.0f, 1e-6f);

    auto* egg = GameObject::Find("Egg");
    ASSERT_NE(egg, nullptr);
    auto* renderer = egg->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer->filter(), nullptr);
    ASSERT_NE(renderer->filter()->sharedMesh, nullptr);
    EXPECT_EQ(renderer->filter()->sharedMesh->triangleCount(), 1);
    ASSERT_NE(renderer->sharedMaterial, nullptr);
    EXPECT_EQ(renderer->sharedMaterial->shader(), ShaderKind::Crackable);
    EXPECT_EQ(renderer->sharedMaterial->GetFloat("_Slider"), 0.25f);
    EXPECT_NEAR(renderer->sharedMaterial->GetColor("_Break_Color").g, 0x88 / 255.0f, 1e-6f);
    ASSERT_NE(renderer->sharedMaterial->GetTexture("_Main_Texture"), nullptr);
    EXPECT_EQ(renderer->sharedMaterial->GetTexture("_Main_Texture")->width(), 4);
    EXPECT_FALSE(renderer->castShadows);

    auto* sparks = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_EQ(sparks->blend, ParticleBlend::Additive);
    EXPECT_EQ(sparks->main().startLifetime.min, 0.5f);
    EXPECT_EQ(sparks->main().startSpeed.max, 3.0f);
    EXPECT_EQ(sparks->main().shape, ParticleShape::Sphere);
    ASSERT_EQ(sparks->main().bursts.size(), 1u);
    EXPECT_EQ(sparks->main().bursts[0].count, 12);
    EXPECT_EQ(sparks->main().colorOverLifetime.Evaluate(0.5f).a, 0.5f);
    EXPECT_TRUE(sparks->isPlaying());  // playOnAwake

    auto* sign = GameObject::Find("Sign")->GetComponent<TextMesh>();
    EXPECT_EQ(sign->text, "出口");
    EXPECT_EQ(sign->Draw().pivot, Vector2(0, 0));
    EXPECT_TRUE(sign->Draw().faceCamera);

    ASSERT_NE(RenderEnvironment::Current(), nullptr);
    EnvironmentSettings env = RenderEnvironment::Current()->Settings();
    EXPECT_EQ(env.fog.mode, FogMode::Linear);
    EXPECT_EQ(env.fog.endDistance, 120.0f);
    EXPECT_EQ(env.shadowDistance, 30.0f);
}

TEST_F(RenderComponentsTest, BadMaterialFilesFailWholeAndSayWhy) {
    ScopedLogCapture log;
    EXPECT_EQ(Resources::Load<Material>("Materials/Bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Material '" + (root_ / "Resources/Materials/Bad.mat").string() +
                                                  "': unknown key \"colour\""));
    EXPECT_EQ(ParseMaterialFile("[1, 2]", "list.mat"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Material 'list.mat': not a JSON object"));
    EXPECT_EQ(ParseMaterialFile(R"({"textures": {"_BaseMap": "Textures/None"}})", "missing.mat"), nullptr);
    EXPECT_EQ(ParseMaterialFile(R"({"floats": {"_Slider": "high"}})", "type.mat"), nullptr);
    auto ok = ParseMaterialFile(R"({"shader": "Transparent", "color": [1, 0, 0, 0.5]})", "ok.mat");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->IsTransparent());
    EXPECT_EQ(ok->color().a, 0.5f);
}

TEST_F(RenderComponentsTest, LiveListsFollowEnableActivationAndDestroy) {
    Engine engine;
    GameObject* go = GameObject::Create("Tile");
    go->AddComponent<MeshFilter>();
    auto* r = go->AddComponent<MeshRenderer>();
    auto count = [&] { return std::count(MeshRenderer::Live().begin(), MeshRenderer::Live().end(), r); };
    EXPECT_EQ(count(), 1);
    r->SetEnabled(false);
    EXPECT_EQ(count(), 0);
    r->SetEnabled(true);
    go->SetActive(false);
    EXPECT_EQ(count(), 0);
    go->SetActive(true);
    EXPECT_EQ(count(), 1);
    Object::Destroy(go);
    engine.Frame(0.02f);
    EXPECT_EQ(MeshRenderer::Live().size(), 0u);
}

TEST_F(RenderComponentsTest, PropertyBlocksAreCopiedAndMaterialInstancesAreOwnCopies) {
    Engine engine;
    auto shared = std::make_shared<Material>(ShaderKind::Lit, "Ground");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->sharedMaterial = rb->sharedMaterial = shared;

    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", Color{1, 1, 1, 0.5f});
    ra->SetPropertyBlock(block);
    block.SetColor("_BaseColor", Color{1, 1, 1, 0.1f});  // not applied again: no effect on the renderer
    EXPECT_EQ(ra->propertyBlock().GetColor("_BaseColor").a, 0.5f);
    MaterialPropertyBlock readBack;
    ra->GetPropertyBlock(readBack);
    EXPECT_EQ(readBack.GetColor("_BaseColor").a, 0.5f);
    EXPECT_FALSE(rb->HasPropertyBlock());

    ra->material()->SetColor(Color{0, 1, 0, 1});
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(ra->drawnMaterial()->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(rb->drawnMaterial(), shared.get());
    EXPECT_EQ(ra->material(), ra->material());
}

TEST_F(RenderComponentsTest, HeadlessFramesSimulateParticlesAndDeactivationClearsThem) {
    Engine engine;
    RenderSystem system(nullptr, nullptr);
    engine.AddSystem(&system);
    GameObject* go = GameObject::Create("Splinters");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().rateOverTime = 0;
    ps->main().bursts = {{0.0f, 8, 1, 0.0f}};
    ps->main().startLifetime = {0.5f, 0.5f};
    ps->main().looping = false;
    ps->main().duration = 0.2f;
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    engine.Frame(0.1f);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Stop();
    ps->Restart();
    engine.Frame(0.1f);
    EXPECT_EQ(ps->particleCount(), 8);
    for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    engine.Frame(0.1f);
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    engine.RemoveSystem(&system);
}

TEST_F(RenderComponentsTest, CameraConversionsUseTheTransformAndScreenSize) {
    Engine engine;
    GameObject* go = GameObject::Create("Cam");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    go->transform()->SetPosition({0, 5, -5});
    go->transform()->SetRotation(Quat::Euler(45, 0, 0));
    Camera::SetScreenSize({800, 600});
    EXPECT_EQ(Camera::main(), cam);
    Vector3 screen = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(screen.x, 400, 1e-2f);
    EXPECT_NEAR(screen.y, 300, 1e-2f);
    EXPECT_NEAR(screen.z, std::sqrt(50.0f), 1e-3f);
    Ray ray = cam->ScreenPointToRay({400, 300, 0});
    EXPECT_NEAR(ray.direction.y, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(ray.direction.z, std::sqrt(0.5f), 1e-4f);
    ScopedLogCapture log;
    Camera::SetScreenSize({0, 600});
    EXPECT_EQ(Camera::screenSize(), Vector2(800, 600));
    EXPECT_EQ(log.lines.size(), 1u);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera::SetScreenSize({1920, 1080});
}
