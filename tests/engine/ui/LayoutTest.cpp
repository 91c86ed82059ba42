#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class LayoutTest : public test::UiScene {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    /// A 600 × 400 box at the screen centre: x 660..1260, y 340..740.
    GameObject* box = MakeRect(canvas, "Box", {0, 0}, {600, 400});

    RectTransform* Child(const std::string& name, Vector2 size) {
        return MakeRect(box, name, {0, 0}, size)->GetComponent<RectTransform>();
    }
    static Rect R(RectTransform* rt) { return rt->WorldRect(); }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopAfterAnImmediateRebuild) {
    auto* group = box->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    RectTransform* a = Child("A", {100, 50});
    RectTransform* b = Child("B", {100, 30});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->GetComponent<RectTransform>());
    // Width controlled and expanded to the inner width; heights kept.
    ExpectRect(R(a), 670, 740 - 20 - 50, 580, 50);
    ExpectRect(R(b), 670, 740 - 20 - 50 - 5 - 30, 580, 30);
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 20 + 50 + 5 + 30);
}

TEST_F(LayoutTest, HorizontalGroupAlignsAndSharesSpace) {
    auto* group = box->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = Child("A", {100, 40});
    RectTransform* b = Child("B", {200, 80});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->GetComponent<RectTransform>());
    // 310 wide in a 600 box, centred: starts at 660 + 145.
    ExpectRect(R(a), 805, 520, 100, 40);
    ExpectRect(R(b), 915, 500, 200, 80);

    // Controlled and force-expanded widths share the whole box.
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    b->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 200;
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->GetComponent<RectTransform>());
    // Preferred 0 + 200 + spacing 10; the 390 left over splits evenly (flexible 1 each).
    EXPECT_NEAR(R(a).width, 195, 1e-3f);
    EXPECT_NEAR(R(b).width, 395, 1e-3f);
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenAreLeftOut) {
    auto* group = box->AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    RectTransform* a = Child("A", {100, 50});
    RectTransform* skipped = Child("Skipped", {100, 50});
    skipped->gameObject()->AddComponent<LayoutElement>()->ignoreLayoutValue = true;
    Child("Hidden", {100, 50})->gameObject()->SetActive(false);
    RectTransform* b = Child("B", {100, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->GetComponent<RectTransform>());
    EXPECT_NEAR(R(a).yMax(), 740, 1e-3f);
    EXPECT_NEAR(R(b).yMax(), 690, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsWithAFixedColumnCount) {
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child("Cell" + std::to_string(i), {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->GetComponent<RectTransform>());
    ExpectRect(R(cells[0]), 660, 690, 100, 50);
    ExpectRect(R(cells[2]), 880, 690, 100, 50);
    ExpectRect(R(cells[3]), 660, 635, 100, 50);
    EXPECT_FLOAT_EQ(grid->PreferredSize(0), 320);
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 105);

    grid->startCorner = GridCorner::UpperRight;
    grid->childAlignment = TextAnchor::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->GetComponent<RectTransform>());
    ExpectRect(R(cells[0]), 1260 - 100, 690, 100, 50);
}

TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->cellSize = {140, 50};
    grid->spacing = {10, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child("Cell" + std::to_string(i), {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->GetComponent<RectTransform>());
    // (600 + 10) / 150 = 4 columns.
    EXPECT_NEAR(R(cells[3]).x, 660 + 450, 1e-3f);
    EXPECT_NEAR(R(cells[4]).x, 660, 1e-3f);
    EXPECT_NEAR(R(cells[4]).yMax(), 690, 1e-3f);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithItsLayout) {
    GameObject* content = MakeRect(box, "Content", {0, 0}, {300, 10});
    auto* rt = content->GetComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 10});
    rt->SetAnchoredPosition({0, 0});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) MakeRect(content, "Row" + std::to_string(i), {0, 0}, {100, 60});
    Step();  // the per-frame layout pass does it too
    EXPECT_NEAR(rt->size().y, 240, 1e-3f);
    EXPECT_NEAR(rt->WorldRect().yMax(), 740, 1e-3f);
}

TEST_F(LayoutTest, TextReportsItsPreferredSize) {
    auto* group = box->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto* text = MakeWidget<Text>(box, "Label", {0, 0}, {10, 10});
    text->fontSize = 10;
    text->SetText("abcd");  // 20 wide, 10 tall with the test metrics
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->GetComponent<RectTransform>());
    ExpectRect(text->rectTransform()->WorldRect(), 660, 730, 20, 10);
}

TEST_F(LayoutTest, MarkersFromATemplateHavePositionsAtOnce) {
    // The HUD's progress bar: markers made in a loop, then one immediate rebuild, then read.
    auto* group = box->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = false;
    group->childForceExpandWidth = true;
    std::vector<RectTransform*> markers;
    for (int i = 0; i < 3; ++i) markers.push_back(Child("Marker" + std::to_string(i), {20, 20}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->GetComponent<RectTransform>());
    // Three cells of 200 each; a 20-wide marker sits at the left of its cell.
    EXPECT_NEAR(markers[0]->transform()->position().x, 660 + 10, 1e-3f);
    EXPECT_NEAR(markers[2]->transform()->position().x, 660 + 400 + 10, 1e-3f);
}

}  // namespace
}  // namespace engine
