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

void JsonTextWriter::AppendQuoted(std::string_view value) {
    // Keys and most texts are plain ASCII and are copied as they are; anything else goes through
    // nlohmann's escaping, which also repairs broken UTF-8.
    bool plain = true;
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out_ += '"';
        out_ += value;
        out_ += '"';
        return;
    }
    out_ += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
