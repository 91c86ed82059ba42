#include "JsonTextWriter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace game {

void JsonTextWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!needComma_.empty()) {
        if (needComma_.back()) out_ += ',';
        needComma_.back() = true;
    }
    FlushNewline();
}

void JsonTextWriter::FlushNewline() {
    if (pendingIndent_ < 0) return;
    out_ += '\n';
    out_.append(static_cast<size_t>(pendingIndent_), ' ');
    pendingIndent_ = -1;
}

namespace {

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned char min1 = 0x80, max1 = 0xBF;
        if (b0 < 0x80) {
            length = 1;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0) min1 = 0xA0;
            if (b0 == 0xED) max1 = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0) min1 = 0x90;
            if (b0 == 0xF4) max1 = 0x8F;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            const unsigned char lo = k == 1 ? min1 : 0x80, hi = k == 1 ? max1 : 0xBF;
            if (b < lo || b > hi) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

void JsonTextWriter::AppendQuoted(std::string_view value) {
    // Valid UTF-8 is escaped here, in place, exactly as nlohmann's dump escapes it (so saves stay
    // free of allocations once the buffer has grown); broken UTF-8 goes through nlohmann, which
    // repairs it with U+FFFD.
    if (!IsValidUtf8(value)) {
        out_ += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\r':
                out_ += "\\r";
                break;
            default:
                if (byte < 0x20) {
                    out_ += "\\u00";
                    out_ += kHex[byte >> 4];
                    out_ += kHex[byte & 0xF];
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

void JsonTextWriter::Open(char bracket) {
    BeforeValue();
    out_ += bracket;
    needComma_.push_back(false);
}

void JsonTextWriter::Close(char bracket) {
    if (!needComma_.empty()) needComma_.pop_back();
    FlushNewline();
    out_ += bracket;
}

void JsonTextWriter::Reset() {
    out_.clear();
    needComma_.clear();
    afterKey_ = false;
    pendingIndent_ = -1;
}

void JsonTextWriter::BeginObject() { Open('{'); }
void JsonTextWriter::EndObject() { Close('}'); }
void JsonTextWriter::BeginArray() { Open('['); }
void JsonTextWriter::EndArray() { Close(']'); }

void JsonTextWriter::Key(std::string_view name) {
    BeforeValue();
    AppendQuoted(name);
    out_ += ':';
    afterKey_ = true;
}

void JsonTextWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
}

void JsonTextWriter::Int(long long value) {
    BeforeValue();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonTextWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonTextWriter::Null() {
    BeforeValue();
    out_ += "null";
}

bool JsonTextWriter::Float(float value) {
    if (!std::isfinite(value)) {
        Null();
        return false;
    }
    BeforeValue();
    out_ += FormatFloat(value);
    return true;
}

std::string JsonTextWriter::FormatFloat(float value) {
    // "-0" would read back as the integer 0 and lose its sign.
    if (value == 0 && std::signbit(value)) return "-0.0";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void JsonTextWriter::Newline(int indent) { pendingIndent_ = indent > 0 ? indent : 0; }

}  // namespace game
