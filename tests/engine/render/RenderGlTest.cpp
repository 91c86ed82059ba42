// Renders real frames under a display (Xvfb in CI) and checks pixels of the result. Every test
// writes its picture to the build folder, so a failure can be looked at.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "AllocationScope.h"
#include "GlContextChoice.h"
#include "TestOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/Window.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/RenderSystem.h"
#include "engine/render/components/StaticBatcher.h"
#include "engine/render/components/TextMesh.h"

using namespace engine;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
const Vector2 kScreen(kWidth, kHeight);

std::string OutputPath(const char* file) { return TestOutputPath(RENDER_TEST_OUTPUT_DIR, file); }

CameraState LookAt(Vector3 position, Vector3 target, float fov = 60.0f) {
    CameraState c;
    c.position = position;
    c.rotation = Quat::LookRotation(target - position);
    c.fieldOfView = fov;
    c.nearClipPlane = 0.1f;
    c.farClipPlane = 200.0f;
    return c;
}

/// Colour at a screen point (pixels from the bottom left) of a read-back image (rows from the top).
Color At(const Image& image, Vector2 screenPoint) {
    return image.GetPixel(static_cast<int>(screenPoint.x), image.height - 1 - static_cast<int>(screenPoint.y));
}

/// Pixels inside a screen rectangle that pass `test`.
int Count(const Image& image, const Rect& screenRect, const std::function<bool(const Color&)>& test) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(screenRect.y));
         y < std::min(image.height, static_cast<int>(screenRect.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(screenRect.x));
             x < std::min(image.width, static_cast<int>(screenRect.xMax())); ++x)
            n += test(image.GetPixel(x, image.height - 1 - y));
    return n;
}

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class RenderGlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenWindow(); }
    /// The suite's window and renderer, made anew: a new GL context, as after a context loss.
    static void OpenWindow() {
        renderer_.reset();
        window_.reset();
        WindowSettings settings;
        settings.title = "render tests";
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        settings.resizable = false;
        settings.gles = TestWantsGles();
        window_ = Window::Create(settings);
        if (!window_) return;
        renderer_ = std::make_unique<Renderer>();
        if (!renderer_->Initialize()) renderer_.reset();
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        ASSERT_NE(window_, nullptr)
            << "needs a display: run under xvfb-run -a -s \"-screen 0 1280x720x24\" (./test does)";
        ASSERT_NE(renderer_, nullptr) << "built-in shaders failed; see the log above";
        target_ = RenderTarget::Create(kWidth, kHeight);
        ASSERT_NE(target_, nullptr);
        frame_.scene = &scene_;
        frame_.environment.fog.mode = FogMode::Off;
    }

    /// A camera at the origin looking down +z over a solid background.
    void LookAlongZ(const Color& background) {
        frame_.camera = LookAt({0, 0, 0}, {0, 0, 1});
        frame_.camera.clearFlags = CameraClearFlags::SolidColor;
        frame_.camera.backgroundColor = background;
    }

    /// The frame drawn into the window with its 3D at `scale` of the window's size, read back from
    /// the window (then presented).
    Image CaptureWindowAtScale(float scale, const char* png) {
        GraphicsQuality q;
        q.renderScale = scale;
        renderer_->SetQuality(q);
        const glm::ivec2 size = window_->DrawableSize();
        renderer_->Render(frame_, size.x, size.y);
        const std::string path = OutputPath(png);
        EXPECT_TRUE(Screenshot::Capture(path));
        window_->Present();
        return Image::Load(path);
    }

    Image RenderToImage(const char* pngName) {
        renderer_->Render(frame_, kWidth, kHeight, target_.get());
        Image image = target_->ReadPixels();
        EXPECT_TRUE(image.WritePng(OutputPath(pngName)));
        return image;
    }

    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
    RenderList scene_;
    RenderFrame frame_;
};

std::unique_ptr<Window> RenderGlTest::window_;
std::unique_ptr<Renderer> RenderGlTest::renderer_;

}  // namespace

// --- a small scene: lit cube, ground, UI panel with Chinese text ------------------------------

class RenderSceneTest : public RenderGlTest {
protected:
    void SetUp() override {
        RenderGlTest::SetUp();
        if (HasFatalFailure()) return;
        font_ = Font::Default();
        ASSERT_NE(font_, nullptr);
        red_.SetColor(Color{0.9f, 0.15f, 0.1f, 1});
        grey_.SetColor(Color{0.7f, 0.7f, 0.7f, 1});
        cubeWorld_ = TRS({0, 0, 0}, Quat::Euler(0, 30, 0), Vector3(1.5f));
        scene_.Add(DrawItem{cube_.get(), &red_, nullptr, cubeWorld_});
        scene_.Add(DrawItem{ground_.get(), &grey_, nullptr, TRS({0, -0.75f, 0}, Quat::Identity(), Vector3(2.0f))});
        frame_.camera = LookAt({0, 2.2f, -4}, {0, 0, 0});
        frame_.light.rotation = Quat::Euler(50, 60, 0);
        frame_.light.shadowStrength = 0.8f;
        ui_.AddQuad(panelRect_, nullptr, Rect{0, 0, 1, 1}, panelColor_);
        textEnd_ = ui_.AddText(*font_, 32, textStart_, "孵化进度：50%", Color::White());
        frame_.ui = &ui_;
    }

    std::unique_ptr<Mesh> cube_ = MeshPrimitives::Cube();
    std::unique_ptr<Mesh> ground_ = MeshPrimitives::Plane();
    Material red_{ShaderKind::Lit, "Red"};
    Material grey_{ShaderKind::Lit, "Ground"};
    Matrix4x4 cubeWorld_{1.0f};
    std::shared_ptr<Font> font_;
    UiDrawList ui_;
    const Rect panelRect_{20, 20, 330, 70};
    const Color panelColor_{0.1f, 0.2f, 0.6f, 1.0f};
    const Vector2 textStart_{35, 42};
    Vector2 textEnd_{0.0f};
};

TEST_F(RenderSceneTest, CubePanelAndGlyphsAreWhereTheyShouldBe) {
    Image image = RenderToImage("render_scene.png");
    ASSERT_FALSE(image.empty());
    const CameraState& cam = frame_.camera;

    // The cube covers the point its centre projects to, and is red.
    Vector3 centre = CameraMath::WorldToScreenPoint(cam, kScreen, {0, 0, 0});
    Color c = At(image, centre);
    EXPECT_GT(c.r, 0.3f);
    EXPECT_GT(c.r, 2 * c.g);
    EXPECT_GT(c.r, 2 * c.b);
    // Lit by a high sun: the top face is brighter than the face towards the camera (this also
    // fails if back faces were drawn instead of front faces).
    Color top = At(image, CameraMath::WorldToScreenPoint(cam, kScreen, {0, 0.75f, 0}));
    Vector3 frontPoint = Vector3(cubeWorld_ * Vector4(0, -0.1f, -0.5f, 1));
    Color front = At(image, CameraMath::WorldToScreenPoint(cam, kScreen, frontPoint));
    EXPECT_GT(top.r, front.r + 0.1f) << "top " << top.r << " front " << front.r;
    // Sky above the horizon: the gradient, bluish.
    Color sky = At(image, {kWidth / 2.0f, kHeight - 3.0f});
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 0.7f);

    // The panel is drawn over the scene in its colour, away from the text.
    Color panel = At(image, {panelRect_.x + 4, panelRect_.y + 4});
    EXPECT_NEAR(panel.r, panelColor_.r, 0.02f);
    EXPECT_NEAR(panel.g, panelColor_.g, 0.02f);
    EXPECT_NEAR(panel.b, panelColor_.b, 0.02f);
    // Outside the panel, the scene.
    EXPECT_GT(std::abs(At(image, {panelRect_.xMax() + 5, panelRect_.y + 4}).b - panelColor_.b), 0.05f);

    // Every glyph of "孵化进度：50%" puts white ink inside its own quad, and none lands elsewhere
    // on the panel.
    auto white = [](const Color& p) { return p.r > 0.75f && p.g > 0.75f && p.b > 0.75f; };
    const auto& v = ui_.vertices();
    ASSERT_EQ(v.size(), 4u + 8u * 4u);
    int inkInQuads = 0;
    for (size_t q = 1; q < v.size() / 4; ++q) {
        Rect quad = Rect::MinMax(v[q * 4].x, v[q * 4].y, v[q * 4 + 2].x, v[q * 4 + 2].y);
        int ink = Count(image, quad, white);
        EXPECT_GT(ink, static_cast<int>(quad.width * quad.height * 0.08f)) << "glyph " << q;
        inkInQuads += ink;
    }
    EXPECT_EQ(Count(image, panelRect_, white), inkInQuads);
    Rect run = Rect::MinMax(textStart_.x, textStart_.y - 10, textEnd_.x, textStart_.y + 30);
    EXPECT_EQ(Count(image, Rect::MinMax(run.xMax() + 2, panelRect_.y, panelRect_.xMax(), panelRect_.yMax()), white), 0);
}

TEST_F(RenderSceneTest, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 3; ++i) renderer_->Render(frame_, kWidth, kHeight, target_.get());
    rendertest::AllocationScope scope;
    for (int i = 0; i < 3; ++i) {
        // The UI is refilled every frame, as the UI module does.
        ui_.Clear();
        ui_.AddQuad(panelRect_, nullptr, Rect{0, 0, 1, 1}, panelColor_);
        ui_.AddText(*font_, 32, textStart_, "孵化进度：50%", Color::White());
        renderer_->Render(frame_, kWidth, kHeight, target_.get());
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_GT(renderer_->stats().drawCalls, 3);
}

TEST_F(RenderSceneTest, WindowFramebufferCaptureWritesThePicture) {
    frame_.camera.clearFlags = CameraClearFlags::SolidColor;
    frame_.camera.backgroundColor = Color{0, 1, 0, 1};
    glm::ivec2 size = window_->DrawableSize();
    ASSERT_GT(size.x, 0);
    renderer_->Render(frame_, size.x, size.y);
    const std::string path = OutputPath("render_window_capture.png");
    ASSERT_TRUE(Screenshot::Capture(path));
    window_->Present();
    Image saved = Image::Load(path);
    ASSERT_EQ(saved.width, size.x);
    ASSERT_EQ(saved.height, size.y);
    Color corner = saved.GetPixel(size.x - 2, 1);  // top right: background, above the ground
    EXPECT_NEAR(corner.g, 1.0f, 0.01f);
    EXPECT_NEAR(corner.r, 0.0f, 0.01f);
    // The panel sits at the bottom left of the picture (rows of the file run top down).
    Color panel = saved.GetPixel(static_cast<int>(panelRect_.x) + 4, size.y - 1 - static_cast<int>(panelRect_.y) - 4);
    EXPECT_NEAR(panel.b, panelColor_.b, 0.02f);
}

TEST_F(RenderSceneTest, ASmallerSceneIsStretchedToTheWindowUnderAFullSizeUi) {
    frame_.camera.clearFlags = CameraClearFlags::SolidColor;
    frame_.camera.backgroundColor = Color{0, 1, 0, 1};
    const glm::ivec2 size = window_->DrawableSize();
    ASSERT_GT(size.x, 0);
    auto capture = [&](float scale, const char* png) { return CaptureWindowAtScale(scale, png); };
    const Image full = capture(1.0f, "render_scale_full.png");
    const Image half = capture(0.5f, "render_scale_half.png");
    renderer_->SetQuality(GraphicsQuality{});
    ASSERT_EQ(half.width, size.x);
    ASSERT_EQ(half.height, size.y);
    // The cube covers the same part of the window at either size.
    auto redPixels = [](const Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Color c = image.GetPixel(x, y);
                n += c.r > 0.4f && c.g < 0.3f && c.b < 0.3f;
            }
        return n;
    };
    const int redFull = redPixels(full), redHalf = redPixels(half);
    ASSERT_GT(redFull, 500);
    EXPECT_NEAR(redHalf, redFull, redFull * 0.1);
    // The panel keeps a one-pixel edge: the UI is drawn at the window's own size (file rows run top down).
    const int edgeX = static_cast<int>(panelRect_.x), row = size.y - 1 - static_cast<int>(panelRect_.y) - 10;
    EXPECT_NEAR(half.GetPixel(edgeX, row).b, panelColor_.b, 0.02f);
    EXPECT_GT(std::abs(half.GetPixel(edgeX - 1, row).b - panelColor_.b), 0.1f);  // the scene just outside
    EXPECT_NEAR(half.GetPixel(edgeX - 1, row).g, full.GetPixel(edgeX - 1, row).g, 0.05f);
}

TEST_F(RenderGlTest, SmallThingsDrawCoarserLevelsOrNothingAtAll) {
    std::shared_ptr<Mesh> ball(MeshPrimitives::Sphere(16, 12));
    std::shared_ptr<const Mesh> mid(MeshPrimitives::Sphere(10, 8)), coarse(MeshPrimitives::Sphere(6, 4));
    ball->SetLods({{mid, 0.08f}, {coarse, 0.025f}});
    auto cube = MeshPrimitives::Cube();
    Material white(ShaderKind::Lit);
    frame_.camera = LookAt({0, 0, -10}, {0, 0, 0});
    frame_.light.rotation = Quat::Euler(50, 30, 0);
    frame_.light.shadowStrength = 1.0f;
    struct Case {
        float ballDistance;
        const Mesh* drawn;
    };
    // Screen size of a unit ball (its box's half diagonal 0.87) at d metres: 0.87 / (d tan 30°).
    const Case cases[] = {{4.0f, ball.get()}, {25.0f, mid.get()}, {100.0f, coarse.get()}};
    for (const Case& c : cases) {
        scene_.Clear();
        scene_.Add(DrawItem{ball.get(), &white, nullptr, TRS({0, 0, c.ballDistance - 10.0f}, Quat::Identity(), Vector3(1))});
        RenderToImage("render_lod.png");
        EXPECT_EQ(renderer_->stats().trianglesDrawn, c.drawn->triangleCount()) << c.ballDistance;
        EXPECT_EQ(renderer_->stats().culledSmall, 0);
    }
    // A 2 cm cube 20 m away spans about half a pixel at 360 lines: neither drawn nor casting.
    scene_.Clear();
    scene_.Add(DrawItem{cube.get(), &white, nullptr, TRS({0, 0, 10}, Quat::Identity(), Vector3(0.02f))});
    scene_.Add(DrawItem{cube.get(), &white, nullptr, TRS({1, 0, 0}, Quat::Identity(), Vector3(1))});
    RenderToImage("render_small_culled.png");
    EXPECT_EQ(renderer_->stats().culledSmall, 1);
    EXPECT_EQ(renderer_->stats().trianglesDrawn, cube->triangleCount());
    EXPECT_EQ(renderer_->stats().shadowCasters, 1);
    // A coarser bias swaps levels nearer; a zero threshold draws the small cube too.
    GraphicsQuality q;
    q.lodBias = 0.5f;
    q.minScreenSize = 0.0f;
    renderer_->SetQuality(q);
    scene_.Add(DrawItem{ball.get(), &white, nullptr, TRS({0, 0, 30}, Quat::Identity(), Vector3(1))});  // 40 m: mid at bias 1
    RenderToImage("render_lod_bias.png");
    EXPECT_EQ(renderer_->stats().culledSmall, 0);
    EXPECT_EQ(renderer_->stats().trianglesDrawn, 2 * cube->triangleCount() + coarse->triangleCount());
    renderer_->SetQuality(GraphicsQuality{});
}

// --- shadows --------------------------------------------------------------------------------

TEST_F(RenderGlTest, CubeCastsAShadowOnTheGroundWhereTheLightPoints) {
    auto cube = MeshPrimitives::Cube();
    auto plane = MeshPrimitives::Plane();
    Material white(ShaderKind::Lit);
    scene_.Add(DrawItem{cube.get(), &white, nullptr, TRS({0, 2, 0}, Quat::Identity(), Vector3(1))});
    scene_.Add(DrawItem{plane.get(), &white, nullptr, Matrix4x4(1.0f)});
    frame_.camera = LookAt({0, 10, -0.01f}, {0, 0, 0});
    frame_.light.rotation = Quat::Euler(60, 90, 0);  // travels down and towards +X
    frame_.light.shadowStrength = 1.0f;
    const Vector3 dir = frame_.light.rotation * Vector3(0, 0, 1);
    const Vector3 shadowCentre = Vector3(0, 2, 0) + dir * (2.0f / -dir.y);
    const Vector3 shadowPx = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, shadowCentre);
    const Vector3 litPx = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {-2.5f, 0, 0});

    Image shadowed = RenderToImage("render_shadow.png");
    EXPECT_LT(Luma(At(shadowed, shadowPx)), 0.6f * Luma(At(shadowed, litPx)));

    // Every quality casts the same shadow unless it turns shadows off; the light can turn them off too.
    struct Case {
        const char* name;
        GraphicsQuality quality;
        bool shadow;
    };
    const Case cases[] = {{"hard", {true, 1024, ShadowFilter::Hard}, true},
                          {"small map", {true, 256, ShadowFilter::Soft}, true},
                          {"off", {false, 0, ShadowFilter::Soft}, false}};
    for (const Case& c : cases) {
        renderer_->SetQuality(c.quality);
        Image image = RenderToImage("render_shadow_quality.png");
        if (c.shadow)
            EXPECT_LT(Luma(At(image, shadowPx)), 0.6f * Luma(At(image, litPx))) << c.name;
        else
            EXPECT_NEAR(Luma(At(image, shadowPx)), Luma(At(image, litPx)), 0.03f) << c.name;
    }
    renderer_->SetQuality(GraphicsQuality{});
    frame_.light.shadows = false;
    Image unshadowed = RenderToImage("render_shadow_off.png");
    EXPECT_NEAR(Luma(At(unshadowed, shadowPx)), Luma(At(unshadowed, litPx)), 0.03f);
}

TEST_F(RenderGlTest, TexturedAndPlainMaterialsShareAFrame) {
    // Each draw gets the program for what it uses (a map or none, shadows or none); neighbours in one
    // frame must not leak their choice into each other.
    auto quad = MeshPrimitives::Quad();
    Material plain(ShaderKind::Unlit);
    plain.SetColor(Color{1, 0, 0, 1});
    Material mapped(ShaderKind::Unlit);
    mapped.SetMainTexture(Texture::Solid(Color{0, 1, 0, 1}, "Green"));
    Material tinted(ShaderKind::Unlit);
    tinted.SetMainTexture(Texture::Solid(Color{0, 0, 1, 1}, "Blue"));
    tinted.SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    scene_.Add(DrawItem{quad.get(), &plain, nullptr, TRS({-1.2f, 0, 3}, Quat::Identity(), Vector3(1))});
    scene_.Add(DrawItem{quad.get(), &mapped, nullptr, TRS({0, 0, 3}, Quat::Identity(), Vector3(1))});
    scene_.Add(DrawItem{quad.get(), &tinted, nullptr, TRS({1.2f, 0, 3}, Quat::Identity(), Vector3(1))});
    frame_.camera = LookAt({0, 0, 0}, {0, 0, 1});
    Image image = RenderToImage("render_textured_and_plain.png");
    const Color expected[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 0.5f, 1}};
    for (int i = 0; i < 3; ++i) {
        Vector3 px = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {-1.2f + 1.2f * i, 0, 3});
        Color c = At(image, px);
        EXPECT_NEAR(c.r, expected[i].r, 0.02f) << i;
        EXPECT_NEAR(c.g, expected[i].g, 0.02f) << i;
        EXPECT_NEAR(c.b, expected[i].b, 0.02f) << i;
    }
}

// --- texture pixels after the upload ---------------------------------------------------------

namespace {

Image GreenImage() {
    Image green;
    green.width = green.height = 4;
    green.pixels.resize(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) green.SetPixel(x, y, Color{0, 1, 0, 1});
    return green;
}

/// A green 4 × 4 PNG written to `path` and loaded from it as a file texture (decoded at first use).
std::shared_ptr<Texture> GreenFileTexture(const std::string& path) {
    EXPECT_TRUE(GreenImage().WritePng(path));
    return Texture::LoadPng(path);
}

}  // namespace

TEST_F(RenderGlTest, UploadedPixelsAreReleasedAndFileTexturesComeBackWithANewContext) {
    const std::string file = OutputPath("texture_reload_source.png");
    auto quad = MeshPrimitives::Quad();
    Material fromFile(ShaderKind::Unlit);
    fromFile.SetMainTexture(GreenFileTexture(file));
    ASSERT_NE(fromFile.mainTexture(), nullptr);
    Material fromMemory(ShaderKind::Unlit);
    fromMemory.SetMainTexture(Texture::FromImage(GreenImage(), "InMemoryGreen"));
    scene_.Add(DrawItem{quad.get(), &fromFile, nullptr, TRS({-0.6f, 0, 3}, Quat::Identity(), Vector3(1))});
    scene_.Add(DrawItem{quad.get(), &fromMemory, nullptr, TRS({0.6f, 0, 3}, Quat::Identity(), Vector3(1))});
    frame_.camera = LookAt({0, 0, 0}, {0, 0, 1});
    auto colourAt = [&](const Image& image, float x) {
        return At(image, CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {x, 0, 3}));
    };
    Image first = RenderToImage("render_texture_before_context_loss.png");
    EXPECT_NEAR(colourAt(first, -0.6f).g, 1.0f, 0.02f);
    EXPECT_NEAR(colourAt(first, 0.6f).g, 1.0f, 0.02f);
    // Uploaded: the CPU copies are gone (a released texture reads as clear).
    EXPECT_EQ(fromFile.mainTexture()->GetPixel(1, 1).a, 0.0f);
    EXPECT_EQ(fromMemory.mainTexture()->GetPixel(1, 1).a, 0.0f);

    ScopedLogCapture log;
    target_.reset();
    OpenWindow();
    ASSERT_NE(renderer_, nullptr);
    target_ = RenderTarget::Create(kWidth, kHeight);
    Image second = RenderToImage("render_texture_after_context_loss.png");
    // The file's texture is read again and drawn; the in-memory one has nothing to upload, says so
    // and falls back to the untextured look (the white default: the material colour alone).
    EXPECT_NEAR(colourAt(second, -0.6f).g, 1.0f, 0.02f);
    EXPECT_NEAR(colourAt(second, -0.6f).r, 0.0f, 0.02f);
    EXPECT_NEAR(colourAt(second, 0.6f).r, 1.0f, 0.02f);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Texture 'InMemoryGreen': its pixels were released with an earlier GL context"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Texture '" + file + "'"));
}

TEST_F(RenderGlTest, AFileTextureWhoseFileWentBadDrawsWhiteAfterANewContext) {
    const std::string file = OutputPath("texture_gone_bad.png");
    auto quad = MeshPrimitives::Quad();
    Material fromFile(ShaderKind::Unlit);
    fromFile.SetMainTexture(GreenFileTexture(file));
    ASSERT_NE(fromFile.mainTexture(), nullptr);
    scene_.Add(DrawItem{quad.get(), &fromFile, nullptr, TRS({0, 0, 3}, Quat::Identity(), Vector3(1))});
    frame_.camera = LookAt({0, 0, 0}, {0, 0, 1});
    const Vector2 centre = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {0, 0, 3});
    EXPECT_NEAR(At(RenderToImage("render_texture_gone_bad_before.png"), centre).g, 1.0f, 0.02f);
    // The file is damaged while the game runs, then the context is lost: the texture cannot come back.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a picture";
    ScopedLogCapture log;
    target_.reset();
    OpenWindow();
    ASSERT_NE(renderer_, nullptr);
    target_ = RenderTarget::Create(kWidth, kHeight);
    const Color c = At(RenderToImage("render_texture_gone_bad_after.png"), centre);
    EXPECT_NEAR(c.r, 1.0f, 0.02f);  // the white default: the material colour alone
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture '" + file + "': its pixels were released with an earlier GL context"));
}

// --- the egg's crack pattern ------------------------------------------------------------------

TEST_F(RenderGlTest, CrackPatternGrowsWithSlider) {
    auto egg = MeshPrimitives::Sphere(48, 32);
    Material shell(ShaderKind::Crackable, "EggShell");
    auto texture = Texture::Solid(Color{0.95f, 0.9f, 0.8f, 1}, "EggTexture");
    const float sliders[] = {0.0f, 0.25f, 0.5f, 1.0f};
    MaterialPropertyBlock blocks[4];
    for (int i = 0; i < 4; ++i) {
        blocks[i].SetTexture("_Main_Texture", texture);
        blocks[i].SetColor("_Break_Color", Color{0, 1, 0, 1});
        blocks[i].SetFloat("_Slider", sliders[i]);
        // The same egg (same object space) four times, so the patterns can be compared.
        scene_.Add(DrawItem{egg.get(), &shell, &blocks[i],
                            TRS({-3.3f + 2.2f * i, 0, 0}, Quat::Identity(), Vector3(2, 2.6f, 2))});
    }
    frame_.camera = LookAt({0, 0.5f, -7}, {0, 0, 0});
    frame_.light.shadows = false;
    Image image = RenderToImage("render_crack.png");
    auto crack = [](const Color& p) { return p.g > 0.6f && p.r < 0.35f && p.b < 0.35f; };
    int counts[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 c = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {-3.3f + 2.2f * i, 0, 0});
        counts[i] = Count(image, {c.x - 46, c.y - 66, 92, 132}, crack);  // one egg each
    }
    EXPECT_EQ(counts[0], 0) << "an egg at _Slider 0 is intact";
    EXPECT_GT(counts[1], 30);
    EXPECT_GT(counts[2], counts[1] + 30);
    EXPECT_GT(counts[3], counts[2] + 30);
}

// --- transparency, fog, particles, world text -------------------------------------------------

TEST_F(RenderGlTest, TransparentColourBlendsOverWhatIsBehind) {
    auto quad = MeshPrimitives::Quad();
    Material glass(ShaderKind::Transparent);
    glass.SetColor(Color{1, 0, 0, 0.5f});
    scene_.Add(DrawItem{quad.get(), &glass, nullptr, TRS({0, 0, 2}, Quat::Identity(), Vector3(4))});
    LookAlongZ(Color{0, 0, 1, 1});
    frame_.light.enabled = false;
    frame_.environment.ambientLight = Color::White();
    Image image = RenderToImage("render_transparent.png");
    Color c = At(image, {kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.g, 0.0f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    // The tile's fade: the same quad through a property block at alpha 0 leaves the background.
    MaterialPropertyBlock fade;
    fade.SetColor("_BaseColor", Color{1, 0, 0, 0});
    scene_.Clear();
    scene_.Add(DrawItem{quad.get(), &glass, &fade, TRS({0, 0, 2}, Quat::Identity(), Vector3(4))});
    c = At(RenderToImage("render_transparent_faded.png"), {kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_NEAR(c.b, 1.0f, 0.02f);
    EXPECT_NEAR(c.r, 0.0f, 0.02f);
}

TEST_F(RenderGlTest, MeshesBelowAndAboveSixteenBitIndicesDrawTheSameQuad) {
    // A red quad made of a mesh's last four vertices: small meshes send 16-bit indices, and one
    // past 65536 vertices must not have its indices cut to 16 bits (they would point at the filler).
    Material red(ShaderKind::Unlit);
    red.SetColor(Color{1, 0, 0, 1});
    LookAlongZ(Color{0, 0, 1, 1});
    for (const size_t vertexCount : {size_t{4}, size_t{65536}, size_t{65540}, size_t{70000}}) {
        std::vector<Vector3> vertices(vertexCount, Vector3(0, 50, 2));  // filler, far above the view
        const auto q = static_cast<uint32_t>(vertexCount - 4);
        vertices[q] = {-1, -1, 2}, vertices[q + 1] = {1, -1, 2}, vertices[q + 2] = {1, 1, 2}, vertices[q + 3] = {-1, 1, 2};
        Mesh mesh("many");
        mesh.SetVertices(std::move(vertices));
        mesh.SetTriangles({q, q + 2, q + 1, q, q + 3, q + 2, 0, 1, 2});
        scene_.Clear();
        scene_.Add(DrawItem{&mesh, &red, nullptr, Matrix4x4(1.0f)});
        Image image = RenderToImage("render_index_size.png");
        const Color c = At(image, {kWidth / 2.0f, kHeight / 2.0f});
        EXPECT_GT(c.r, 0.9f) << vertexCount;
        EXPECT_LT(c.b, 0.1f) << vertexCount;
        scene_.Clear();
    }
}

TEST_F(RenderGlTest, VertexColoursBrighterThanOneKeepTheirValue) {
    // Merged scenery carries its pieces' colours per vertex, packed small; a colour above 1 (a
    // dark material lit up by its tint) must not be cut to 1 on the way.
    Material quarter(ShaderKind::Unlit);
    quarter.SetColor(Color{0.25f, 0.25f, 0.25f, 1});
    LookAlongZ(Color{0, 0, 0, 1});
    struct Case {
        Color vertex;
        Color expected;
    };
    const Case cases[] = {{{1, 0.5f, 0, 1}, {0.25f, 0.125f, 0, 1}}, {{2, 3, 0.5f, 1}, {0.5f, 0.75f, 0.125f, 1}}};
    for (const Case& c : cases) {
        std::unique_ptr<Mesh> quad = MeshPrimitives::Quad();
        quad->SetColors(std::vector<Color>(quad->vertices().size(), c.vertex));
        scene_.Clear();
        scene_.Add(DrawItem{quad.get(), &quarter, nullptr, TRS({0, 0, 2}, Quat::Identity(), Vector3(4))});
        const Color got = At(RenderToImage("render_vertex_colour.png"), {kWidth / 2.0f, kHeight / 2.0f});
        EXPECT_NEAR(got.r, c.expected.r, 0.02f) << c.vertex.r;
        EXPECT_NEAR(got.g, c.expected.g, 0.02f) << c.vertex.g;
        EXPECT_NEAR(got.b, c.expected.b, 0.02f) << c.vertex.b;
        scene_.Clear();
    }
}

TEST_F(RenderGlTest, FogTurnsDistantSurfacesIntoTheFogColour) {
    auto quad = MeshPrimitives::Quad();
    Material unlit(ShaderKind::Unlit);
    unlit.SetColor(Color{1, 1, 0, 1});
    frame_.camera = LookAt({0, 0, 0}, {0, 0, 1});
    frame_.environment.fog = {FogMode::Linear, Color{0.2f, 0.3f, 0.4f, 1}, 10.0f, 30.0f, 0.0f};
    struct Case {
        float distance;
        float expectedFogShare;
    };
    for (Case k : {Case{5, 0.0f}, Case{20, 0.5f}, Case{40, 1.0f}}) {
        scene_.Clear();
        scene_.Add(
            DrawItem{quad.get(), &unlit, nullptr, TRS({0, 0, k.distance}, Quat::Identity(), Vector3(k.distance))});
        Color c = At(RenderToImage("render_fog.png"), {kWidth / 2.0f, kHeight / 2.0f});
        EXPECT_NEAR(c.r, 1.0f + (0.2f - 1.0f) * k.expectedFogShare, 0.03f) << k.distance;
        EXPECT_NEAR(c.b, 0.0f + 0.4f * k.expectedFogShare, 0.03f) << k.distance;
    }
}

TEST_F(RenderGlTest, ParticlesDrawAsCameraFacingQuadsAroundTheEmitter) {
    ParticleSettings s;
    s.rateOverTime = 0;
    s.bursts = {{0, 200, 1, 0}};
    s.startSpeed = {0, 0};
    s.startLifetime = {10, 10};
    s.startSize = {0.4f, 0.4f};
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 1.0f;
    s.startColor = Color{1, 0.8f, 0.1f, 1};
    ParticleSimulation sim(s);
    sim.Play();
    const Matrix4x4 emitter = TRS({0, 0, 6}, Quat::Identity(), Vector3(1));
    sim.Simulate(0.02f, emitter);
    ASSERT_EQ(sim.particleCount(), 200);
    scene_.Add(ParticleDraw{&sim, nullptr, ParticleBlend::Additive, 0});
    frame_.camera = LookAt({0, 0, 0}, {0, 0, 1});
    frame_.camera.clearFlags = CameraClearFlags::SolidColor;
    frame_.camera.backgroundColor = Color::Black();
    Image image = RenderToImage("render_particles.png");
    Vector3 c = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {0, 0, 6});
    // The ball of particles sits at the emitter; the screen away from it stays black.
    auto lit = [](const Color& p) { return p.r > 0.3f; };
    EXPECT_GT(Count(image, {c.x - 40, c.y - 40, 80, 80}, lit), 2000);
    EXPECT_EQ(Count(image, {0, 0, 120, 60}, lit), 0);
}

TEST_F(RenderGlTest, WorldTextFacesTheCameraAtItsPlace) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    WorldTextDraw sign;
    sign.font = font.get();
    sign.text = "出口";
    sign.fontSize = 64;
    sign.characterSize = 1.0f;
    sign.color = Color{1, 0, 0, 1};
    sign.localToWorld = TRS({2, 1, 8}, Quat::Euler(0, 70, 0), Vector3(1));  // turned away...
    sign.faceCamera = true;                                                 // ...but billboarded
    scene_.Add(sign);
    frame_.camera = LookAt({0, 0, 0}, {0, 0, 1});
    frame_.camera.clearFlags = CameraClearFlags::SolidColor;
    frame_.camera.backgroundColor = Color::Black();
    Image image = RenderToImage("render_world_text.png");
    auto red = [](const Color& p) { return p.r > 0.5f && p.g < 0.2f; };
    // Centred on its origin: two ems wide, one line tall.
    Vector3 lo = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {2 - 1.05f, 1 - 0.7f, 8});
    Vector3 hi = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {2 + 1.05f, 1 + 0.7f, 8});
    Rect block = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    int inside = Count(image, block, red);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(Count(image, {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, red), inside);
}

TEST_F(RenderGlTest, WorldTextKeepsTheWindowsResolutionOverAHalfSizeSceneAndHidesBehindIt) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    auto cube = MeshPrimitives::Cube();
    Material wallColour(ShaderKind::Unlit), boxColour(ShaderKind::Unlit);
    wallColour.SetColor(Color{0.2f, 0.2f, 0.2f, 1});
    boxColour.SetColor(Color{0.1f, 0.2f, 0.9f, 1});
    // A sign a few centimetres in front of a wall, its right end behind a box nearer the camera.
    scene_.Add(DrawItem{cube.get(), &wallColour, nullptr, TRS({0, 0, 5.1f}, Quat::Identity(), {4, 3, 0.1f})});
    scene_.Add(DrawItem{cube.get(), &boxColour, nullptr, TRS({0.3f, 0, 3}, Quat::Identity(), {0.5f, 0.5f, 0.5f})});
    WorldTextDraw sign;
    sign.font = font.get();
    sign.text = "返回主世界";
    sign.fontSize = 32;
    sign.characterSize = 0.25f;  // about 15 pixels tall
    sign.color = Color{1, 0, 0, 1};
    sign.localToWorld = TRS({0, 0, 5}, Quat::Identity(), Vector3(1));
    scene_.Add(sign);
    LookAlongZ(Color::Black());
    ASSERT_EQ(window_->DrawableSize(), glm::ivec2(kWidth, kHeight));
    int drawCalls[2] = {0, 0};
    auto capture = [&](float scale, const char* png) {
        Image image = CaptureWindowAtScale(scale, png);
        drawCalls[scale < 1.0f] = renderer_->stats().drawCalls;
        return image;
    };
    const Image full = capture(1.0f, "render_world_text_full.png");
    const Image half = capture(0.5f, "render_world_text_half.png");
    frame_.environment.fog = {FogMode::Linear, Color{0, 1, 0, 1}, 1.0f, 4.0f};  // the sign lies past its end
    const Image fogged = capture(0.5f, "render_world_text_fogged.png");
    frame_.environment.fog.mode = FogMode::Off;
    {
        rendertest::AllocationScope scope;
        for (int i = 0; i < 3; ++i) renderer_->Render(frame_, kWidth, kHeight);
        EXPECT_EQ(scope.count(), 0u);
    }
    window_->Present();
    renderer_->SetQuality(GraphicsQuality{});
    ASSERT_EQ(half.width, kWidth);
    EXPECT_EQ(drawCalls[1], drawCalls[0] + 1);  // the same draws and the stretch

    auto ink = [](const Color& p) { return p.r > 0.5f && p.g < 0.3f && p.b < 0.3f; };
    const Vector3 boxLo = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {0.05f, -0.25f, 2.75f});
    const Vector3 boxHi = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {0.55f, 0.25f, 2.75f});
    const Rect box = Rect::MinMax(boxLo.x, boxLo.y, boxHi.x, boxHi.y);
    const Vector3 signLo = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {-0.7f, -0.2f, 5});
    const Vector3 signHi = CameraMath::WorldToScreenPoint(frame_.camera, kScreen, {0.7f, 0.2f, 5});
    const Rect seen = Rect::MinMax(signLo.x, signLo.y, box.x - 3, signHi.y);  // clear of the box's edge
    ASSERT_GT(signHi.x, box.x + 10) << "the box must cover part of the sign";
    for (const Image* image : {&full, &half}) {
        EXPECT_GT(Count(*image, seen, ink), 150) << (image == &full ? "full" : "half");
        EXPECT_EQ(Count(*image, box, ink), 0) << (image == &full ? "full" : "half");
    }
    // Drawn at the window's resolution, the glyphs cover the same pixels as at full scale; drawn
    // into the half-size picture and stretched, their edges would move by whole pixels.
    int inkFull = 0, differing = 0;
    for (int y = static_cast<int>(seen.y); y < static_cast<int>(seen.yMax()); ++y)
        for (int x = static_cast<int>(seen.x); x < static_cast<int>(seen.xMax()); ++x) {
            const bool a = ink(full.GetPixel(x, kHeight - 1 - y)), b = ink(half.GetPixel(x, kHeight - 1 - y));
            inkFull += a;
            differing += a != b;
        }
    EXPECT_LE(differing, inkFull / 20) << differing << " of " << inkFull;
    // Fog reaches the text drawn over the scene as it does the wall behind it.
    EXPECT_EQ(Count(fogged, seen, ink), 0);
    EXPECT_GT(Count(fogged, seen, [](const Color& p) { return p.g > 0.9f && p.r < 0.1f; }), 1000);
}

// --- the render system over scene objects -----------------------------------------------------

TEST_F(RenderGlTest, RenderSystemDrawsTheLiveSceneObjectsAndSavesARequestedScreenshot) {
    Engine engine;
    RenderSystem system(window_.get(), renderer_.get());
    system.presentEachFrame = false;
    engine.AddSystem(&system);
    UiDrawList overlay;
    overlay.AddQuad(Rect{0, 0, 50, 50}, nullptr, Rect{0, 0, 1, 1}, Color{1, 1, 0, 1});
    system.SetOverlay(&overlay);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    cameraObject->transform()->SetPosition({0, 0, -5});
    GameObject::Create("Sun")->AddComponent<Light>()->shadows = false;
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->SetMesh(std::shared_ptr<Mesh>(MeshPrimitives::Cube()));
    auto* renderer = cube->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<Material>(ShaderKind::Unlit);
    renderer->sharedMaterial->SetColor(Color{1, 0, 0, 1});
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetPosition({0, 0, -1});  // in front of the cube, but on a layer the camera skips
    hidden->SetLayer(3);
    hidden->AddComponent<MeshFilter>()->SetMesh(std::shared_ptr<Mesh>(MeshPrimitives::Cube()));
    hidden->AddComponent<MeshRenderer>();
    camera->cullingMask.value = ~(1u << 3);

    const std::string path = OutputPath("render_system.png");
    std::filesystem::remove(path);
    system.RequestScreenshot(path);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(system.camerasDrawn(), 1);
    EXPECT_EQ(system.list().items().size(), 2u);
    Image saved = Image::Load(path);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.GetPixel(saved.width / 2, saved.height / 2), (Color{1, 0, 0, 1}));
    EXPECT_EQ(saved.GetPixel(10, saved.height - 10), (Color{1, 1, 0, 1}));  // overlay, bottom left
    EXPECT_EQ(saved.GetPixel(saved.width - 5, 5), Color::Black());

    // A disabled renderer is not drawn.
    renderer->SetEnabled(false);
    system.RequestScreenshot(path);
    engine.Frame(1.0f / 60.0f);
    saved = Image::Load(path);
    EXPECT_EQ(saved.GetPixel(saved.width / 2, saved.height / 2), Color::Black());
    // The window size reaches Camera for taps.
    EXPECT_EQ(Camera::screenSize(), Vector2(window_->Size()));

    // Steady frames allocate nothing, cameras to order included (a stable sort would take a buffer).
    GameObject::Create("Second Camera")->AddComponent<Camera>()->depth = -1;
    renderer->SetEnabled(true);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    {
        rendertest::AllocationScope scope;
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(scope.count(), 0u);
    }
    EXPECT_EQ(system.camerasDrawn(), 2);
    engine.RemoveSystem(&system);
}

TEST_F(RenderGlTest, StaticBatchesDrawTheSamePictureInFewerCallsAndCullPerCell) {
    Engine engine;
    RenderSystem system(window_.get(), renderer_.get());
    system.presentEachFrame = false;
    engine.AddSystem(&system);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->transform()->SetPosition({0, 4, -9});
    cameraObject->transform()->SetRotation(Quat::Euler(20, 0, 0));
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(Quat::Euler(50, 30, 0));
    std::shared_ptr<Mesh> cube(MeshPrimitives::Cube());
    std::shared_ptr<Mesh> sphere(MeshPrimitives::Sphere());
    std::vector<GameObject*> pieces;
    auto piece = [&](const char* name, const std::shared_ptr<Mesh>& mesh, Vector3 at, Vector3 scale, Color c, bool cast) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetRotation(Quat::Euler(0, at.x * 10, 0));
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetMesh(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterial = std::make_shared<Material>(ShaderKind::Lit);
        r->sharedMaterial->SetColor(c);
        r->castShadows = cast;
        pieces.push_back(go);
    };
    piece("Ground", cube, {0, -0.5f, 0}, {14, 1, 14}, Color{0.5f, 0.8f, 0.4f, 1}, false);
    for (int i = 0; i < 6; ++i)
        piece("Block", i % 2 ? sphere : cube, {-5.0f + 2 * i, 0.6f, 1.0f + (i % 3)}, {1, 1.2f, 1},
              Color{0.2f * i, 0.3f, 1 - 0.15f * i, 1}, true);
    // Behind the camera, cells away: its batch is culled as a whole.
    piece("Far", cube, {0, 0.5f, -StaticBatcher::kCellSize * 3}, {1, 1, 1}, Color{1, 0, 0, 1}, true);

    auto frame = [&](const char* png, int& drawCalls, int& culled) {
        const std::string path = OutputPath(png);
        system.RequestScreenshot(path);
        engine.Frame(1.0f / 60.0f);
        drawCalls = renderer_->stats().drawCalls;
        culled = renderer_->stats().culled;
        return Image::Load(path);
    };
    int loose = 0, batched = 0, looseCulled = 0, batchedCulled = 0;
    const Image before = frame("static_loose.png", loose, looseCulled);
    for (GameObject* go : pieces) go->SetStatic(true);
    const Image after = frame("static_batched.png", batched, batchedCulled);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.width, after.width);
    EXPECT_EQ(system.batcher().batchedRenderers(), static_cast<int>(pieces.size()));
    // Seven visible pieces and six shadow casters become three batches (ground, two cells of blocks).
    EXPECT_LT(batched, loose / 2);
    EXPECT_EQ(looseCulled, 1);
    EXPECT_EQ(batchedCulled, 1);  // the far cell's batch
    int differing = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const Color a = before.GetPixel(x, y), b = after.GetPixel(x, y);
            const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            differing += d > 2.5f / 255.0f;
        }
    EXPECT_LE(differing, before.width * before.height / 1000) << "batched frame differs from the loose one";

    // A hidden piece leaves the picture with its batch merged again.
    pieces[1]->SetActive(false);
    int hiddenCalls = 0, hiddenCulled = 0;
    const Image hidden = frame("static_hidden.png", hiddenCalls, hiddenCulled);
    int changed = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) changed += !(hidden.GetPixel(x, y) == after.GetPixel(x, y));
    EXPECT_GT(changed, 200);
    engine.RemoveSystem(&system);
}

// --- the window -------------------------------------------------------------------------------

TEST_F(RenderGlTest, MergedSceneryIsHeldByTheDriverAndMergedAgainForANewContext) {
    Engine engine;
    std::shared_ptr<Mesh> cube(MeshPrimitives::Cube());
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("Block");
        go->SetStatic(true);
        go->transform()->SetPosition({1.0f + 2.5f * i, 0, 0});  // one ground cell
        go->AddComponent<MeshFilter>()->SetMesh(cube);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterial = std::make_shared<Material>(ShaderKind::Lit);
        r->sharedMaterial->SetColor(Color{0.3f * i, 0.5f, 1.0f - 0.3f * i, 1});
    }
    StaticBatcher batcher;
    frame_.camera = LookAt({3.5f, 3, -8}, {3.5f, 0, 0});
    frame_.light.rotation = Quat::Euler(50, 30, 0);
    auto draw = [&](const char* png) {
        scene_.Clear();
        batcher.Gather(scene_);
        return RenderToImage(png);
    };
    const Image first = draw("static_arrays_first.png");
    ASSERT_EQ(batcher.Batches().size(), 1u);
    const Mesh& merged = batcher.Batches()[0]->mesh;
    EXPECT_TRUE(merged.vertices().empty());
    EXPECT_TRUE(merged.triangles().empty());
    EXPECT_EQ(merged.triangleCount(), 3 * cube->triangleCount());
    EXPECT_FALSE(merged.NeedsArrays());

    OpenWindow();  // a new context: the driver's copy is gone with the old one
    ASSERT_NE(renderer_, nullptr);
    target_ = RenderTarget::Create(kWidth, kHeight);
    ASSERT_NE(target_, nullptr);
    EXPECT_TRUE(merged.NeedsArrays());
    const Image again = draw("static_arrays_again.png");
    EXPECT_FALSE(merged.NeedsArrays());
    ASSERT_EQ(again.width, first.width);
    int differing = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) differing += !(first.GetPixel(x, y) == again.GetPixel(x, y));
    EXPECT_EQ(differing, 0);
    EXPECT_GT(Count(again, Rect{0, 0, kWidth, kHeight}, [](const Color& c) { return c.b > 0.5f && c.r < 0.3f; }), 100);
}

TEST_F(RenderGlTest, WindowTogglesFullscreenAndNotesCloseRequests) {
    EXPECT_FALSE(window_->IsFullscreen());
    EXPECT_FALSE(window_->IsMinimized());
    EXPECT_EQ(window_->DrawableSize(), glm::ivec2(kWidth, kHeight));
    window_->ToggleFullscreen();
    EXPECT_TRUE(window_->IsFullscreen());
    window_->ToggleFullscreen();
    EXPECT_FALSE(window_->IsFullscreen());
    // The window is shared by the suite: give it back at its size before the next test draws in it.
    // Without a window manager nothing restores the windowed size, and the X server applies the
    // change asynchronously.
    SDL_SetWindowSize(window_->handle(), kWidth, kHeight);
    for (int i = 0; i < 200 && window_->DrawableSize() != glm::ivec2(kWidth, kHeight); ++i) {
        SDL_PumpEvents();
        SDL_Delay(5);
    }
    EXPECT_EQ(window_->DrawableSize(), glm::ivec2(kWidth, kHeight));

    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    other.window.windowID = SDL_GetWindowID(window_->handle()) + 100;
    other.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(window_->HandleEvent(other));
    EXPECT_FALSE(window_->closeRequested());
    SDL_Event close = other;
    close.window.windowID = SDL_GetWindowID(window_->handle());
    EXPECT_TRUE(window_->HandleEvent(close));
    EXPECT_TRUE(window_->closeRequested());
}

TEST_F(RenderGlTest, TheContextIsTheKindAskedFor) {
    EXPECT_EQ(window_->isEs(), TestWantsGles());
    EXPECT_EQ(window_->glVersion().rfind("OpenGL ES 3.", 0) == 0, TestWantsGles()) << window_->glVersion();
}

TEST_F(RenderGlTest, OnlyOneWindowAtATimeAndShaderErrorsNameTheShader) {
    ScopedLogCapture log;
    EXPECT_EQ(Window::Create(WindowSettings{}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Window: a window is already open; close it before opening another"));
    EXPECT_EQ(Shader::Create("Broken", "void main() { gl_Position = vec4(0.0); }", "void main() { nonsense; }"),
              nullptr);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().text.rfind("Shader 'Broken': the fragment stage does not compile:", 0), 0u)
        << log.lines.back().text;
}
