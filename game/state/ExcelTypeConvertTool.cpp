#include "ExcelTypeConvertTool.h"

#include <array>
#include <cstdint>

#include "engine/core/Debug.h"

namespace GameConfig {

namespace {

// Unicode White_Space code points.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes the UTF-8 sequence of `length` bytes at `p`; a malformed one decodes as no white space.
char32_t Decode(const unsigned char* p, size_t length) {
    if (length == 1) return p[0] < 0x80 ? p[0] : 0xFFFD;
    char32_t c = p[0] & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (p[i] & 0x3F);
    }
    return c;
}

size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Length of the white space code point that starts `text`, or 0.
size_t LeadingSpace(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t length = SequenceLength(p[0]);
    if (length > text.size()) return 0;
    return IsWhiteSpace(Decode(p, length)) ? length : 0;
}

// Length of the white space code point that ends `text`, or 0.
size_t TrailingSpace(std::string_view text) {
    size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::string_view last = text.substr(start);
    const auto* p = reinterpret_cast<const unsigned char*>(last.data());
    if (SequenceLength(p[0]) != last.size()) return 0;
    return IsWhiteSpace(Decode(p, last.size())) ? last.size() : 0;
}

constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";  // U+FF0C

struct NamedColor {
    std::string_view name;
    engine::Color color;
};

const std::array<NamedColor, 12>& ColorNames() {
    static const std::array<NamedColor, 12> names = {{
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    }};
    return names;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Shared by both vector converters: cleaned text, its pieces, the size warning, the numbers.
template <size_t N>
std::array<float, N> ConvertVector(const std::string& data, const char* sizeError) {
    std::array<float, N> result{};
    if (ExcelTypeConvertTool::Trim(data).empty()) return result;
    std::string cleaned = data;
    ExcelTypeConvertTool::RemoveBracket(cleaned);
    ExcelTypeConvertTool::CheckDot(cleaned);
    const std::vector<std::string> pieces = ExcelTypeConvertTool::SplitPieces(cleaned);
    if (pieces.size() != N) engine::Debug::LogError("{0}{1}", sizeError, cleaned);
    if (pieces.size() < N)
        throw ExcelConvertError("\"" + data + "\" has " + std::to_string(pieces.size()) + " numbers, needs " +
                                std::to_string(N));
    for (size_t i = 0; i < N; ++i) result[i] = ExcelTypeConvertTool::ConvertBaseType<float>(pieces[i]);
    return result;
}

}  // namespace

std::string_view ExcelTypeConvertTool::Trim(std::string_view text) {
    while (!text.empty()) {
        size_t n = LeadingSpace(text);
        if (n == 0) break;
        text.remove_prefix(n);
    }
    while (!text.empty()) {
        size_t n = TrailingSpace(text);
        if (n == 0) break;
        text.remove_suffix(n);
    }
    return text;
}

std::vector<std::string> ExcelTypeConvertTool::SplitPieces(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        size_t end = comma == std::string_view::npos ? text.size() : comma;
        if (end > start) pieces.emplace_back(Trim(text.substr(start, end - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}

void ExcelTypeConvertTool::RemoveBracket(std::string& data) {
    std::string_view text = Trim(data);
    while (!text.empty() && (text.front() == '(' || text.front() == '{' || text.front() == '[')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ')' || text.back() == '}' || text.back() == ']')) text.remove_suffix(1);
    data = std::string(text);
}

void ExcelTypeConvertTool::CheckDot(std::string& data) {
    if (data.find(kFullWidthComma) == std::string::npos) return;
    std::string result;
    result.reserve(data.size());
    for (size_t at = 0; at < data.size();) {
        if (data.compare(at, kFullWidthComma.size(), kFullWidthComma) == 0) {
            result += ',';
            at += kFullWidthComma.size();
        } else {
            result += data[at++];
        }
    }
    data = std::move(result);
}

bool ExcelTypeConvertTool::ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    throw ExcelConvertError("\"" + std::string(text) + "\" is not true or false");
}

bool ExcelTypeConvertTool::TryParseWholeNumber(std::string_view text, long long& out) {
    if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ExcelTypeConvertTool::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool ExcelTypeConvertTool::TryParseHtmlColor(std::string_view text, engine::Color& out) {
    if (text.empty() || text.front() != '#') return false;
    const std::string_view hex = text.substr(1);
    const size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const size_t perChannel = n <= 4 ? 1 : 2;
    float channels[4] = {0, 0, 0, 1};
    for (size_t c = 0; c < n / perChannel; ++c) {
        int value = 0;
        for (size_t k = 0; k < perChannel; ++k) {
            int d = HexDigit(hex[c * perChannel + k]);
            if (d < 0) return false;
            value = value * 16 + d;
        }
        if (perChannel == 1) value *= 17;  // #F00 means #FF0000
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

engine::Color ExcelTypeConvertTool::CovertColorType(const std::string& data) {
    const engine::Color black{0, 0, 0, 1};
    if (Trim(data).empty()) return black;
    std::string text = ToLowerAscii(Trim(data));
    for (const NamedColor& named : ColorNames())
        if (text == named.name) return named.color;
    engine::Color html;
    if (TryParseHtmlColor(text, html)) return html;

    RemoveBracket(text);
    CheckDot(text);
    const std::vector<std::string> pieces = SplitPieces(text);
    if (pieces.size() < 3) return black;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < pieces.size() && i < 4; ++i) {
        if (!TryParseFloat(std::string_view(pieces[i]), channels[i])) {
            engine::Debug::LogError("颜色数值解析失败：{0}", data);
            return black;
        }
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

engine::Vector2 ExcelTypeConvertTool::CovertVector2Type(const std::string& data) {
    const auto v = ConvertVector<2>(data, "Vector2类型值不对");
    return {v[0], v[1]};
}

engine::Vector3 ExcelTypeConvertTool::CovertVector3Type(const std::string& data) {
    const auto v = ConvertVector<3>(data, "Vector3类型值不对");
    return {v[0], v[1], v[2]};
}

}  // namespace GameConfig
