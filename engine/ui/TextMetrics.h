#pragma once
// Glyph measurements for laying out UI text, with or without a real font.

#include <memory>

namespace engine {

class Font;

/// Sizes are in pixels per em (the Text's font size); results in the same units.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(char32_t cp, int size) = 0;
    /// Extra advance between two neighbours (usually 0 or negative).
    virtual float Kerning(char32_t /*left*/, char32_t /*right*/, int /*size*/) { return 0.0f; }
    virtual float Ascent(int size) = 0;
    /// Negative: how far glyphs reach below the baseline.
    virtual float Descent(int size) = 0;
    /// Baseline to baseline.
    virtual float LineHeight(int size) = 0;
    /// The font drawn with these measurements; null when glyphs cannot be drawn.
    virtual Font* font() { return nullptr; }

    /// What texts without their own font measure with: the override when one is set, else the
    /// system's CJK font, else (no font installed; logged once) a fixed-advance stand-in.
    static TextMetrics& Default();
    /// Tests use fixed metrics so that layout numbers do not depend on the installed font. Not owned.
    static void SetOverride(TextMetrics* metrics);
    static TextMetrics* Override();
};

/// Measures with a loaded font (what the renderer draws with).
class FontTextMetrics final : public TextMetrics {
public:
    explicit FontTextMetrics(std::shared_ptr<Font> font);
    float Advance(char32_t cp, int size) override;
    float Kerning(char32_t left, char32_t right, int size) override;
    float Ascent(int size) override;
    float Descent(int size) override;
    float LineHeight(int size) override;
    Font* font() override { return font_.get(); }

private:
    std::shared_ptr<Font> font_;
};

/// Every glyph `advanceRatio` × size wide (CJK characters `wideRatio` × size); ascent 0.8, descent
/// −0.2 and line height 1.2 times the size. Deterministic, for tests and fontless machines.
class FixedTextMetrics final : public TextMetrics {
public:
    float advanceRatio = 0.5f;
    float wideRatio = 1.0f;
    float Advance(char32_t cp, int size) override;
    float Ascent(int size) override { return 0.8f * static_cast<float>(size); }
    float Descent(int size) override { return -0.2f * static_cast<float>(size); }
    float LineHeight(int size) override { return 1.2f * static_cast<float>(size); }
};

/// True for ideographs, kana, Hangul, CJK punctuation and full-width forms: lines may break around them.
bool IsWideCharacter(char32_t cp);

}  // namespace engine
