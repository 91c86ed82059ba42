#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xFFA500},  {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string_view Trim(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

enum class TagKind { None, OpenColor, CloseColor, Sprite };
struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    std::string_view sprite;
};

// Reads the tag whose body (between '<' and '>') is `body`.
Tag ReadTag(std::string_view body, bool anyColorOpen) {
    Tag tag;
    if (body == "/color") {
        if (anyColorOpen) tag.kind = TagKind::CloseColor;
        return tag;
    }
    if (body.substr(0, 6) == "color=") {
        if (auto c = RichText::ParseColor(Unquote(Trim(body.substr(6))))) {
            tag.kind = TagKind::OpenColor;
            tag.color = *c;
        }
        return tag;
    }
    if (body.substr(0, 7) == "sprite ") {
        std::string_view rest = Trim(body.substr(7));
        if (rest.substr(0, 5) == "name=") {
            std::string_view name = Unquote(Trim(rest.substr(5)));
            if (!name.empty() && name.find_first_of("\"' ") == std::string_view::npos) {
                tag.kind = TagKind::Sprite;
                tag.sprite = name;
            }
        }
    }
    return tag;
}

// Walks `markup`, calling text(run) for literal text and tag(Tag) for every recognised tag.
template <typename OnText, typename OnTag>
void Scan(std::string_view markup, OnText onText, OnTag onTag) {
    int open = 0;
    size_t runStart = 0;
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] != '<') continue;
        const size_t close = markup.find('>', i + 1);
        if (close == std::string_view::npos) break;
        const Tag tag = ReadTag(markup.substr(i + 1, close - i - 1), open > 0);
        if (tag.kind == TagKind::None) continue;
        if (i > runStart) onText(markup.substr(runStart, i - runStart));
        if (tag.kind == TagKind::OpenColor) ++open;
        if (tag.kind == TagKind::CloseColor) --open;
        onTag(tag);
        i = close;
        runStart = close + 1;
    }
    if (runStart < markup.size()) onText(markup.substr(runStart));
}

}  // namespace

namespace {
// A span's text that outgrows its room gets room for a line of a few words at once, so a label
// whose text grows bit by bit (a count, a timer) allocates once rather than at every step.
constexpr size_t kSpanRoom = 48;
void Append(std::string& text, std::string_view run) {
    const size_t wanted = text.size() + run.size();
    if (wanted > text.capacity()) text.reserve(std::max(wanted, kSpanRoom));
    text.append(run);
}
}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        for (const NamedColor& n : kNamedColors)
            if (EqualsIgnoreCase(value, n.name))
                return Color{((n.rgb >> 16) & 0xFF) / 255.0f, ((n.rgb >> 8) & 0xFF) / 255.0f, (n.rgb & 0xFF) / 255.0f,
                             1};
        return std::nullopt;
    }
    const std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    const bool shortForm = hex.size() <= 4;
    const size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t c = 0; c < count; ++c) {
        int hi, lo;
        if (shortForm) {
            hi = lo = HexDigit(hex[c]);
        } else {
            hi = HexDigit(hex[2 * c]);
            lo = HexDigit(hex[2 * c + 1]);
        }
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

void RichText::Parse(std::string_view markup, std::vector<RichTextSpan>& out) {
    // A label reparsed as its text changes (a countdown, a tip) reuses the spans, and their
    // strings' room, of its last parse: only a longer text than ever before allocates.
    size_t used = 0;
    auto next = [&]() -> RichTextSpan& {
        if (used == out.size()) out.emplace_back();
        RichTextSpan& span = out[used++];
        span.text.clear();
        span.color.reset();
        span.sprite.clear();
        return span;
    };
    // Open colours; kept between parses for the same reason (parsing never nests).
    static thread_local std::vector<Color> stack;
    stack.clear();
    Scan(
        markup,
        [&](std::string_view run) {
            std::optional<Color> color;
            if (!stack.empty()) color = stack.back();
            if (used > 0 && out[used - 1].sprite.empty() && out[used - 1].color == color) {
                Append(out[used - 1].text, run);
                return;
            }
            RichTextSpan& span = next();
            Append(span.text, run);
            span.color = color;
        },
        [&](const Tag& tag) {
            if (tag.kind == TagKind::OpenColor) stack.push_back(tag.color);
            if (tag.kind == TagKind::CloseColor) stack.pop_back();
            if (tag.kind == TagKind::Sprite) next().sprite.assign(tag.sprite);
        });
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(used), out.end());
}

std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    Scan(
        markup, [&](std::string_view run) { out.append(run); }, [](const Tag&) {});
    return out;
}

}  // namespace engine
