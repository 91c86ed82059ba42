#include "GalleryBuilder.h"

#include "engine/controls/TouchButton.h"
#include "engine/controls/TouchPad.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSet.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

using namespace engine;

namespace sample {
namespace {

const Color kPanel{0.15f, 0.18f, 0.24f, 0.92f};
const Color kButton{0.95f, 0.62f, 0.18f, 1.0f};
const Color kLight{0.92f, 0.92f, 0.95f, 1.0f};
const Color kDark{0.1f, 0.1f, 0.12f, 1.0f};

/// A child rectangle centred `centre` units from its parent's centre.
RectTransform* Rect_(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

/// Stretches `rt` over its parent with `inset` units of margin.
void Fill(RectTransform* rt, float inset = 0) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    rt->SetAnchoredPosition({0, 0});
}

UiImage* Box(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color color) {
    auto* img = Rect_(parent, name, centre, size)->gameObject()->AddComponent<UiImage>();
    img->color = color;
    return img;
}

Text* Label(GameObject* parent, const std::string& text, int fontSize, Color color,
            TextAnchor align = TextAnchor::MiddleCenter) {
    RectTransform* rt = Rect_(parent, "Text", {0, 0}, {0, 0});
    Fill(rt);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->raycastTarget = false;  // the widget under the label takes the touch
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size,
                   const std::string& caption) {
    UiImage* img = Box(parent, name, centre, size, kButton);
    auto* b = img->gameObject()->AddComponent<Button>();
    Label(img->gameObject(), caption, 34, kDark);
    return b;
}

Toggle* MakeTab(GameObject* group, const std::string& caption) {
    UiImage* img = Box(group, caption, {0, 0}, {160, 70}, {0.3f, 0.35f, 0.45f, 1});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    UiImage* mark = Box(img->gameObject(), "Selected", {0, -30}, {140, 8}, kButton);
    mark->raycastTarget = false;
    t->graphic = mark;
    Label(img->gameObject(), caption, 30, kLight);
    t->SetGroup(group->GetComponent<ToggleGroup>());
    return t;
}

void BuildButtonsAndToggles(GameObject* column, Gallery& g) {
    g.okButton = MakeButton(column, "OkButton", {-130, 200}, {220, 80}, "确定");
    g.disabledButton = MakeButton(column, "DisabledButton", {130, 200}, {220, 80}, "不可用");
    g.disabledButton->interactable = false;

    RectTransform* tabs = Rect_(column, "Tabs", {0, 90}, {520, 80});
    tabs->gameObject()->AddComponent<ToggleGroup>();
    auto* row = tabs->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    const char* captions[] = {"背包", "商店", "设置"};
    for (int i = 0; i < 3; ++i) g.tabs[i] = MakeTab(tabs->gameObject(), captions[i]);
    g.tabs[0]->SetIsOn(true);

    UiImage* box = Box(column, "MusicToggle", {-200, -10}, {60, 60}, kLight);
    g.music = box->gameObject()->AddComponent<Toggle>();
    UiImage* check = Box(box->gameObject(), "Checkmark", {0, 0}, {40, 40}, {0.2f, 0.7f, 0.3f, 1});
    check->raycastTarget = false;
    g.music->graphic = check;
    g.music->SetIsOn(true);
    RectTransform* musicLabel = Rect_(column, "MusicLabel", {20, -10}, {320, 60});
    Label(musicLabel->gameObject(), "音乐 <color=#8FD18F>开</color> / <color=#D18F8F>关</color>", 32, kLight,
          TextAnchor::MiddleLeft);
}

void BuildSliderAndInput(GameObject* column, Gallery& g) {
    UiImage* track = Box(column, "Volume", {0, -110}, {440, 24}, {0.35f, 0.35f, 0.4f, 1});
    RectTransform* fillArea = Rect_(track->gameObject(), "Fill Area", {0, 0}, {0, 0});
    Fill(fillArea);
    UiImage* fill = Box(fillArea->gameObject(), "Fill", {0, 0}, {0, 0}, kButton);
    fill->raycastTarget = false;
    RectTransform* handleArea = Rect_(track->gameObject(), "Handle Area", {0, 0}, {0, 0});
    Fill(handleArea);
    UiImage* handle = Box(handleArea->gameObject(), "Handle", {0, 0}, {36, 20}, kLight);
    handle->rectTransform()->SetSizeDelta({36, 20});
    g.volume = track->gameObject()->AddComponent<Slider>();
    g.volume->fillRect = fill->rectTransform();
    g.volume->handleRect = handle->rectTransform();
    g.volume->SetMaxValue(10);
    g.volume->SetWholeNumbers(true);
    g.volume->SetValue(3);

    UiImage* field = Box(column, "CountField", {0, -210}, {320, 72}, kLight);
    Text* text = Label(field->gameObject(), "", 34, kDark);
    UiImage* placeholder = Box(field->gameObject(), "Placeholder", {0, 0}, {300, 60}, {0, 0, 0, 0});
    placeholder->raycastTarget = false;
    Label(placeholder->gameObject(), "输入数量", 30, {0.5f, 0.5f, 0.55f, 1});
    g.count = field->gameObject()->AddComponent<InputField>();
    g.count->textComponent = text;
    g.count->placeholder = placeholder;
    g.count->contentType = InputContentType::IntegerNumber;
    g.count->characterLimit = 6;
}

void BuildList(GameObject* canvas, Gallery& g) {
    UiImage* viewport = Box(canvas, "ListView", {0, 60}, {440, 560}, kPanel);
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Rect_(viewport->gameObject(), "Content", {0, 0}, {0, 100});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 100});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {10, 10, 10, 10};
    column->spacing = 8;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    const char* rarity[] = {"<color=white>普通</color>", "<color=green>稀有</color>", "<color=purple>史诗</color>",
                            "<color=red>传说</color>", "<color=yellow>神话</color>"};
    for (int i = 0; i < 15; ++i) {
        UiImage* row =
            Box(content->gameObject(), "Row" + std::to_string(i), {0, 0}, {400, 64}, {0.25f, 0.28f, 0.36f, 1});
        Label(row->gameObject(), "第 " + std::to_string(i + 1) + " 项 · " + rarity[i % 5], 30, kLight);
    }
    g.list = viewport->gameObject()->AddComponent<ScrollRect>();
    g.list->content = content;
    g.list->horizontal = false;
}

void BuildRightColumn(GameObject* canvas, Gallery& g) {
    RectTransform* grid = Rect_(canvas, "Grid", {620, 320}, {340, 230});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 100};
    layout->spacing = {10, 10};
    layout->constraint = GridConstraint::FixedColumnCount;
    layout->constraintCount = 3;
    const Color cells[] = {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.3f, 0.5f, 0.9f, 1},
                           {0.9f, 0.8f, 0.2f, 1}, {0.7f, 0.3f, 0.8f, 1}, {0.3f, 0.8f, 0.8f, 1}};
    for (int i = 0; i < 6; ++i) Box(grid->gameObject(), "Cell" + std::to_string(i), {0, 0}, {1, 1}, cells[i]);

    UiImage* bar = Box(canvas, "ProgressBack", {620, 150}, {420, 40}, {0.3f, 0.3f, 0.35f, 1});
    g.progress = Box(bar->gameObject(), "Progress", {0, 0}, {420, 40}, {0.3f, 0.8f, 0.4f, 1});
    g.progress->type = ImageType::Filled;
    g.progress->fillAmount = 0.6f;
    g.progress->raycastTarget = false;
    Label(bar->gameObject(), "孵化进度：60%", 28, kDark);

    RectTransform* rich = Rect_(canvas, "RichText", {620, 60}, {520, 60});
    Label(rich->gameObject(),
          "<color=yellow>神话</color>·<color=red>传说</color>·<color=purple>史诗</color> <sprite name=\"STAR\">", 36,
          kLight);

    UiImage* locked = Box(canvas, "LockedPanel", {620, -70}, {420, 140}, kPanel);
    auto* group = locked->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.4f;
    group->interactable = false;
    MakeButton(locked->gameObject(), "LockedButton", {0, 0}, {240, 80}, "已锁定");
}

void BuildControls(GameObject* canvas, Gallery& g) {
    // The touch pad lies under everything on the right half; the widgets above it take their touches.
    g.pad = Rect_(canvas, "TouchPad", {480, 0}, {960, 1080})->gameObject()->AddComponent<TouchPad>();
    g.pad->transform()->SetAsFirstSibling();

    RectTransform* area = Rect_(canvas, "Joystick", {-700, -330}, {500, 420});
    UiImage* ring = Box(area->gameObject(), "Background", {0, 0}, {240, 240}, {1, 1, 1, 0.25f});
    UiImage* knob = Box(ring->gameObject(), "Handle", {0, 0}, {100, 100}, {1, 1, 1, 0.8f});
    g.joystick = area->gameObject()->AddComponent<VirtualJoystick>();
    g.joystick->background = ring->rectTransform();
    g.joystick->handle = knob->rectTransform();
    g.joystick->deadZone = 0.1f;

    UiImage* jump = Box(canvas, "JumpBtn", {760, -360}, {170, 170}, {0.95f, 0.62f, 0.18f, 0.85f});
    jump->gameObject()->AddComponent<TouchButton>()->buttonName = "JumpBtn";
    Label(jump->gameObject(), "跳", 60, kDark);
}

}  // namespace

Vector2 CentreOf(const GameObject* go) {
    const auto* rt = go->GetComponent<RectTransform>();
    return rt ? rt->WorldRect().center() : Vector2(0.0f);
}

Gallery BuildGallery() {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto stars = std::make_shared<SpriteSet>();
    stars->Add("STAR", Sprite::FromTexture(Texture::Solid({1.0f, 0.85f, 0.2f, 1}, "star")));
    SpriteSet::SetDefault(stars);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<Canvas>();
    Box(canvas, "Backdrop", {0, 0}, {1920, 1080}, {0.08f, 0.09f, 0.12f, 1})->raycastTarget = false;

    Gallery g;
    RectTransform* title = Rect_(canvas, "Title", {0, 480}, {1200, 90});
    Label(title->gameObject(), "界面组件示例", 56, kLight);
    UiImage* column = Box(canvas, "Widgets", {-640, 160}, {560, 560}, kPanel);
    BuildButtonsAndToggles(column->gameObject(), g);
    BuildSliderAndInput(column->gameObject(), g);
    BuildList(canvas, g);
    BuildRightColumn(canvas, g);
    BuildControls(canvas, g);

    RectTransform* status = Rect_(canvas, "Status", {0, -500}, {1860, 60});
    g.status = Label(status->gameObject(), "", 28, kLight);
    return g;
}

}  // namespace sample
