#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

using RectTransformTest = test::UiScene;

void ExpectVec(Vector3 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreen) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto corners = canvas->GetComponent<RectTransform>()->GetWorldCorners();
    ExpectVec(corners[0], {0, 0});
    ExpectVec(corners[2], {1920, 1080});
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* rt = MakeRect(canvas, "Panel", {0, 0}, {200, 100})->GetComponent<RectTransform>();
    // Anchored to the top-right corner, pivot at its own top-right, 10 units in from both edges.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({-10, -10});
    auto c = rt->GetWorldCorners();
    ExpectVec(c[0], {1920 - 210, 1080 - 110});
    ExpectVec(c[2], {1910, 1070});

    // Stretched horizontally with 20-unit margins: the width follows the parent.
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({-40, 100});
    rt->SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(rt->rect().width, 1880.0f);
    ExpectVec(rt->GetWorldCorners()[0], {20, 490});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* rt = MakeRect(canvas, "Avatar", {50, 0}, {10, 10})->GetComponent<RectTransform>();
    Transform* t = rt->transform();
    t->SetLocalPosition(t->localPosition() - Vector3(30, 0, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(20, 0));
    t->SetPosition({960, 600, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 60));
    // A later layout pass keeps the moved position.
    Step();
    EXPECT_NEAR(t->position().y, 600.0f, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsLayoutValuesWhenLocalValuesAreKept) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* left = MakeRect(canvas, "Left", {-400, 0}, {300, 300});
    GameObject* right = MakeRect(canvas, "Right", {400, 0}, {300, 300});
    auto* item = MakeRect(left, "Item", {10, 20}, {50, 50})->GetComponent<RectTransform>();
    item->transform()->SetParent(right->transform(), false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, 20));
    Step();
    EXPECT_NEAR(item->transform()->position().x, 960 + 400 + 10, 1e-3f);
}

TEST_F(RectTransformTest, ScaledCanvasKeepsProportionsFromTheStartWhateverTheComponentOrder) {
    input.SetScreenSize({1280, 720});
    for (bool scalerFirst : {true, false}) {
        GameObject* canvas = GameObject::Create(scalerFirst ? "ScalerFirst" : "CanvasFirst");
        if (scalerFirst) canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        if (!scalerFirst) canvas->AddComponent<CanvasScaler>();
        auto* rt = MakeRect(canvas, "Button", {0, 0}, {192, 108})->GetComponent<RectTransform>();
        // Start-up code (Awake, Start) reads positions before the first frame ends.
        EXPECT_NEAR(rt->WorldRect().width, 128.0f, 1e-3f) << canvas->name();
        Object::Destroy(canvas);
    }
    Step();
    GameObject* canvas = GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    auto* rt = MakeRect(canvas, "Button", {0, 0}, {192, 108})->GetComponent<RectTransform>();
    Step();
    const Rect r = rt->WorldRect();
    EXPECT_NEAR(r.width, 128.0f, 1e-3f);
    EXPECT_NEAR(r.height, 72.0f, 1e-3f);
    EXPECT_NEAR(r.center().x, 640.0f, 1e-3f);
    EXPECT_TRUE(rt->ContainsWorldPoint({640, 360}));
    EXPECT_FALSE(rt->ContainsWorldPoint({640 + 70, 360}));

    // Wider than the reference: matching the height keeps heights, matching the width keeps widths.
    scaler->matchWidthOrHeight = 1;
    EXPECT_NEAR(scaler->ScaleFor({2560, 1080}), 1.0f, 1e-5f);
    scaler->matchWidthOrHeight = 0;
    EXPECT_NEAR(scaler->ScaleFor({2560, 1080}), 2560.0f / 1920.0f, 1e-5f);
    scaler->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler->ScaleFor({3840, 1080}), std::sqrt(2.0f), 1e-5f);
}

TEST_F(RectTransformTest, ExpandKeepsTheReferenceCanvasOnEveryScreenShape) {
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = 1;
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    // Phones wider than the reference scale by their height, tablets by their width: the canvas
    // is never narrower than 1920 nor lower than 1080 units, so a 16:9 layout never overlaps.
    const struct {
        Vector2 screen;
        float scale;
    } cases[] = {{{2400, 1080}, 1.0f},          {{2340, 1080}, 1.0f},          {{1920, 1080}, 1.0f},
                 {{1280, 720}, 720.0f / 1080},   {{2560, 1600}, 2560.0f / 1920}, {{2048, 1536}, 2048.0f / 1920},
                 {{1080, 2400}, 1080.0f / 1920}};
    for (const auto& c : cases) {
        const float scale = scaler.ScaleFor(c.screen);
        EXPECT_NEAR(scale, c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_GE(c.screen.x / scale, 1920.0f - 0.01f);
        EXPECT_GE(c.screen.y / scale, 1080.0f - 0.01f);
    }
    scaler.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    EXPECT_NEAR(scaler.ScaleFor({2048, 1536}), 1536.0f / 1080, 1e-5f);  // by height: 1440 units wide
}

TEST_F(RectTransformTest, RootCanvasesLayOutInsideTheSafeArea) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 1;
    auto* corner = MakeRect(canvas, "Corner", {0, 0}, {100, 100})->GetComponent<RectTransform>();
    corner->SetAnchors({0, 0}, {0, 0});
    corner->SetPivot({0, 0});
    input.SetScreenSize({2400, 1080});
    ui.SetSafeAreaInsets({.left = 120, .right = 80});
    Step();
    EXPECT_NEAR(corner->WorldRect().x, 120.0f, 1e-3f);  // the button starts beside the notch
    EXPECT_NEAR(canvas->GetComponent<RectTransform>()->WorldRect().xMax(), 2400.0f - 80, 1e-3f);
    EXPECT_NEAR(corner->WorldRect().width, 100.0f, 1e-3f);  // the height still sets the scale

    // A bad inset may take at most half of a side, shared by the two edges.
    const Rect squeezed = Canvas::SafeArea({2400, 1080}, {.left = 3000, .right = 1000, .bottom = -50});
    EXPECT_NEAR(squeezed.x, 900.0f, 1e-3f);
    EXPECT_NEAR(squeezed.width, 1200.0f, 1e-3f);
    EXPECT_EQ(squeezed.y, 0.0f);
    EXPECT_EQ(squeezed.height, 1080.0f);
    ui.SetSafeAreaInsets({});
    Step();
    EXPECT_NEAR(corner->WorldRect().x, 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, InsetFromParentEdges) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* box = MakeRect(canvas, "Box", {0, 0}, {400, 200});
    auto* rt = MakeRect(box, "Child", {0, 0}, {1, 1})->GetComponent<RectTransform>();
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 30);
    const Rect r = rt->WorldRect();
    EXPECT_NEAR(r.x, 960 - 200 + 10, 1e-3f);
    EXPECT_NEAR(r.yMax(), 540 + 100 - 20, 1e-3f);
    EXPECT_NEAR(r.width, 50, 1e-3f);
    EXPECT_NEAR(r.height, 30, 1e-3f);
}

}  // namespace
}  // namespace engine
