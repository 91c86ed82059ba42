#include "ExactFloatJsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/JsonText.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Builds the document iteratively, like nlohmann's own DOM parser, but with exact floats.
class ExactFloatBuilder : public nlohmann::json_sax<Json> {
public:
    explicit ExactFloatBuilder(Json& root) : root_(root) {}

    bool null() override { return Put(nullptr) != nullptr; }
    bool boolean(bool value) override { return Put(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return Put(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Put(value) != nullptr; }
    bool number_float(number_float_t value, const string_t& text) override {
        float exact = 0;
        auto result = std::from_chars(text.data(), text.data() + text.size(), exact);
        if (result.ec == std::errc() && result.ptr == text.data() + text.size())
            return Put(static_cast<double>(exact)) != nullptr;
        return Put(value) != nullptr;
    }
    bool string(string_t& value) override { return Put(std::move(value)) != nullptr; }
    bool binary(binary_t&) override { return false; }  // JSON text has no binary values
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        numberOverflow = ex.id == 406;
        return false;
    }

    std::string error;
    bool tooDeep = false;
    /// A number beyond double range (1e400): the library stops the whole parse there.
    bool numberOverflow = false;

private:
    // Containers on the stack only receive children while they are innermost, so the pointers
    // to them stay valid.
    template <typename V>
    Json* Put(V&& value) {
        if (stack_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(Json(std::forward<V>(value)));
            return &top.back();
        }
        Json& slot = top[key_];
        slot = Json(std::forward<V>(value));
        return &slot;
    }
    bool Open(Json container) {
        // A save nested past the limit is not one this game wrote; refusing it keeps the
        // recursive readers after the parse within the stack.
        if (stack_.size() >= static_cast<std::size_t>(engine::kMaxJsonDepth)) {
            tooDeep = true;
            return false;
        }
        Json* placed = Put(std::move(container));
        stack_.push_back(placed);
        return true;
    }
    bool Close() {
        if (!stack_.empty()) stack_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> stack_;
    string_t key_;
};

// The same text with every number beyond double range written as the largest power of ten
// that fits, so that one such value costs its own field (readers reject it as out of range) and
// not the whole save.
std::string CapOverflowingNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            out += c;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && std::string_view("0123456789.eE+-").find(text[end]) != std::string_view::npos) ++end;
        const std::string number(text.substr(i, end - i));
        const double value = std::strtod(number.c_str(), nullptr);
        out += std::isinf(value) ? (value < 0 ? "-1e308" : "1e308") : number;
        i = end;
    }
    return out;
}

bool ParseOnce(std::string_view text, ExactFloatBuilder& builder) {
    try {
        return Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true);
    } catch (const nlohmann::json::exception& ex) {
        builder.error = ex.what();
        return false;
    }
}

}  // namespace

bool ExactFloatJsonParser::Parse(std::string_view text, nlohmann::json& out, std::string* error) {
    Json document;
    ExactFloatBuilder builder(document);
    bool ok = ParseOnce(text, builder);
    if (!ok && builder.numberOverflow) {
        document = Json();
        ExactFloatBuilder again(document);
        const std::string capped = CapOverflowingNumbers(text);
        ok = ParseOnce(capped, again);
        if (!ok) {
            builder.error = again.error;
            builder.tooDeep = again.tooDeep;
        }
    }
    if (!ok) {
        if (builder.tooDeep) builder.error = engine::JsonTooDeepError(text);
        if (error) *error = builder.error.empty() ? "not JSON" : builder.error;
        return false;
    }
    out = std::move(document);
    return true;
}

}  // namespace game
