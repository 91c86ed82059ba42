#pragma once
// A one-line text box edited with the keyboard (SDL text input, the on-screen keyboard on phones).

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

/// What may be typed. IntegerNumber: digits with an optional leading minus; DecimalNumber: also one point.
enum class InputContentType { Standard, IntegerNumber, DecimalNumber };

template <>
struct EnumNames<InputContentType> {
    static std::span<const std::pair<InputContentType, const char*>> Get() {
        static const std::pair<InputContentType, const char*> n[] = {
            {InputContentType::Standard, "Standard"},
            {InputContentType::IntegerNumber, "IntegerNumber"},
            {InputContentType::DecimalNumber, "DecimalNumber"}};
        return n;
    }
};

/// Clicking or selecting it starts editing; typing appends at the end, Backspace removes the last
/// character, Return (or selecting something else) ends the edit with onEndEdit, Escape restores
/// the text from before the edit and ends it. Text set from code is filtered by the content type
/// and the character limit too. The label shows the text; the placeholder shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    InputContentType contentType = InputContentType::Standard;
    /// Maximum characters (code points); 0 = no limit.
    int characterLimit = 0;
    bool readOnly = false;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value) { Set(value, true); }
    void SetTextWithoutNotify(std::string_view value) { Set(value, false); }
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(Fields<InputField>& f);

private:
    void Set(std::string_view value, bool notify);
    /// `value` with what the content type and the limit refuse removed.
    std::string Filter(std::string_view value) const;
    bool Accepts(const std::string& current, char32_t cp) const;
    void Append(std::string_view typed);
    void Backspace(int count);
    void UpdateLabel();

    std::string text_;
    std::string original_;
    bool focused_ = false;
    float caretTime_ = 0.0f;
};

}  // namespace engine
