#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

class InputFieldTest : public test::UiScene {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    InputField* field = nullptr;
    Text* label = nullptr;
    UiImage* placeholder = nullptr;
    std::vector<std::string> ended;

    InputFieldTest() {
        auto* bg = MakeWidget<UiImage>(canvas, "NumInputField", {0, 0}, {300, 60});
        label = MakeWidget<Text>(bg->gameObject(), "Text", {0, 0}, {280, 50});
        placeholder = MakeWidget<UiImage>(bg->gameObject(), "Placeholder", {0, 0}, {280, 50});
        field = bg->gameObject()->AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onEndEdit.AddListener(
            this, [this](const std::string& s) { ended.push_back(s); }, field);
    }
    // The engine lives in the base and outlasts `ended`; its teardown deselects the field, which ends the edit.
    ~InputFieldTest() override { engine.Shutdown(); }
    void Type(const std::string& s) {
        input.InjectText(s);
        Step();
    }
    void Press(SDL_Scancode key) {
        input.InjectKey(key, true);
        input.InjectKey(key, false);
        Step();
    }
};

TEST_F(InputFieldTest, IntegerFieldTakesDigitsAndALeadingMinusOnly) {
    field->contentType = InputContentType::IntegerNumber;
    Tap({960, 540});
    ASSERT_TRUE(field->isFocused());
    Type("-1a2.3");
    EXPECT_EQ(field->text(), "-123");
    Type("-");
    EXPECT_EQ(field->text(), "-123");
    EXPECT_EQ(label->text(), "-123");
    field->SetText("4x5");  // text from code is filtered as well
    EXPECT_EQ(field->text(), "45");
}

TEST_F(InputFieldTest, ReturnEndsTheEditWithTheText) {
    Tap({960, 540});
    Type("你好");
    Press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field->text(), "你");
    Press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"你"}));
    Type("x");  // no longer editing
    EXPECT_EQ(field->text(), "你");
}

TEST_F(InputFieldTest, EscapeRestoresTheTextFromBeforeTheEdit) {
    field->SetText("99");
    Tap({960, 540});
    Type("1");
    EXPECT_EQ(field->text(), "991");
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(field->text(), "99");
    EXPECT_EQ(ended, (std::vector<std::string>{"99"}));
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    Tap({960, 540});
    Type("7");
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"7"}));
}

TEST_F(InputFieldTest, PlaceholderShowsWhileEmptyAndLimitHolds) {
    field->characterLimit = 3;
    Step();
    EXPECT_TRUE(placeholder->enabled());
    Tap({960, 540});
    Type("abcdef");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_FALSE(placeholder->enabled());
}

TEST_F(InputFieldTest, NotInteractableDoesNotFocus) {
    field->interactable = false;
    Tap({960, 540});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(InputFieldTest, EndEditListenerCanRewriteTheText) {
    // The bag's count field: a number above the stack size is limited to it.
    field->contentType = InputContentType::IntegerNumber;
    std::vector<std::string> seenByLater;
    field->onEndEdit.AddListener(&ended, [this](const std::string& s) {
        if (std::stoi(s) > 4) field->SetText("4");
    });
    field->onEndEdit.AddListener(&seenByLater, [&](const std::string& s) { seenByLater.push_back(s); });
    Tap({960, 540});
    Type("99");
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(field->text(), "4");
    EXPECT_EQ(seenByLater, (std::vector<std::string>{"99"}));
}

}  // namespace
}  // namespace engine
