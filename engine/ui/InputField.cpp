#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RenderHeaders.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::Describe(Fields<InputField>& f) {
    Selectable::Describe(f);
    f.Field("text", &InputField::text_);
    f.Field("textComponent", &InputField::textComponent);
    f.Field("placeholder", &InputField::placeholder);
    f.Field("contentType", &InputField::contentType);
    f.Field("characterLimit", &InputField::characterLimit);
    f.Field("readOnly", &InputField::readOnly);
}

bool InputField::Accepts(const std::string& current, char32_t cp) const {
    if (cp < 0x20 || cp == 0x7F) return false;  // control characters never go into a one-line field
    if (characterLimit > 0 && Utf8::CountCodePoints(current) >= static_cast<size_t>(characterLimit)) return false;
    switch (contentType) {
        case InputContentType::Standard:
            return true;
        case InputContentType::IntegerNumber:
            return (cp >= '0' && cp <= '9') || (cp == '-' && current.empty());
        case InputContentType::DecimalNumber:
            if (cp >= '0' && cp <= '9') return true;
            if (cp == '-') return current.empty();
            return cp == '.' && current.find('.') == std::string::npos;
    }
    return false;
}

std::string InputField::Filter(std::string_view value) const {
    std::string out;
    for (size_t pos = 0; pos < value.size();) {
        const size_t start = pos;
        const char32_t cp = Utf8::Next(value, pos);
        if (Accepts(out, cp)) out.append(value.substr(start, pos - start));
    }
    return out;
}

void InputField::Set(std::string_view value, bool notify) {
    std::string filtered = Filter(value);
    if (filtered == text_) return;
    text_ = std::move(filtered);
    UpdateLabel();
    if (!notify) return;
    // Listeners may set the text again; each of them sees the value this change made.
    const std::string changed = text_;
    onValueChanged.Invoke(changed);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) label->SetText(text_);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    caretTime_ = 0.0f;
    if (InputSystem* input = InputSystem::Current()) input->SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (InputSystem* input = InputSystem::Current()) input->SetTextInputActive(false);
    if (Text* label = textComponent.get()) label->SetCaretVisible(false);
    const std::string finished = text_;  // a listener typically rewrites the text (clamping a count)
    onEndEdit.Invoke(finished);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::Append(std::string_view typed) {
    std::string next = text_;
    for (size_t pos = 0; pos < typed.size();) {
        const size_t start = pos;
        const char32_t cp = Utf8::Next(typed, pos);
        if (Accepts(next, cp)) next.append(typed.substr(start, pos - start));
    }
    Set(next, true);
}

void InputField::Backspace(int count) {
    std::string next = text_;
    for (int i = 0; i < count && !next.empty(); ++i) {
        // Back up over UTF-8 continuation bytes to the start of the last code point.
        size_t cut = next.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
        next.erase(cut);
    }
    Set(next, true);
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    if (Input::GetKeyDown(SDL_SCANCODE_ESCAPE)) {
        Set(original_, true);
        DeactivateInputField();
        return;
    }
    if (!readOnly) {
        if (!Input::inputString().empty()) Append(Input::inputString());
        if (int n = Input::GetKeyPressCount(SDL_SCANCODE_BACKSPACE)) Backspace(n);
    }
    if (Input::GetKeyDown(SDL_SCANCODE_RETURN) || Input::GetKeyDown(SDL_SCANCODE_KP_ENTER)) {
        DeactivateInputField();
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    text_ = Filter(text_);
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    Text* label = textComponent.get();
    if (!label) return;
    if (!focused_) return;
    // The caret blinks at two flashes per second.
    caretTime_ += Time::unscaledDeltaTime();
    label->SetCaretVisible(std::fmod(caretTime_, 1.0f) < 0.5f);
}

}  // namespace engine
