#include "engine/ui/TextMetrics.h"

#include "engine/core/Debug.h"
#include "engine/ui/RenderHeaders.h"

namespace engine {

namespace {
TextMetrics* gOverride = nullptr;
}  // namespace

bool IsWideCharacter(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

void TextMetrics::SetOverride(TextMetrics* metrics) { gOverride = metrics; }
TextMetrics* TextMetrics::Override() { return gOverride; }

TextMetrics& TextMetrics::Default() {
    if (gOverride) return *gOverride;
    static std::unique_ptr<TextMetrics> fallback = []() -> std::unique_ptr<TextMetrics> {
        if (auto font = Font::Default()) return std::make_unique<FontTextMetrics>(std::move(font));
        Debug::LogError(
            "UI text: no CJK font is installed (install fonts-wqy-microhei); text is laid out but not drawn");
        return std::make_unique<FixedTextMetrics>();
    }();
    return *fallback;
}

FontTextMetrics::FontTextMetrics(std::shared_ptr<Font> font) : font_(std::move(font)) {}

float FontTextMetrics::Advance(char32_t cp, int size) { return font_->GetGlyph(cp, size).advance; }

float FontTextMetrics::Kerning(char32_t left, char32_t right, int size) {
    const Font::Glyph& l = font_->GetGlyph(left, size);
    const Font::Glyph& r = font_->GetGlyph(right, size);
    return font_->Kerning(l, r, size);
}

float FontTextMetrics::Ascent(int size) { return font_->Ascent(size); }
float FontTextMetrics::Descent(int size) { return font_->Descent(size); }
float FontTextMetrics::LineHeight(int size) { return font_->LineHeight(size); }

float FixedTextMetrics::Advance(char32_t cp, int size) {
    return static_cast<float>(size) * (IsWideCharacter(cp) ? wideRatio : advanceRatio);
}

}  // namespace engine
