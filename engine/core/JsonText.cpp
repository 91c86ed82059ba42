#include "JsonText.h"

#include <fmt/format.h>

namespace engine {
namespace {

// nlohmann's own DOM builder behind a depth count; returning false from a callback ends the parse.
class DepthLimitedBuilder : public nlohmann::json_sax<Json> {
public:
    explicit DepthLimitedBuilder(Json& root) : dom_(root, false) {}

    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    bool key(string_t& v) override { return dom_.key(v); }
    bool start_object(std::size_t n) override { return Open() && dom_.start_object(n); }
    bool start_array(std::size_t n) override { return Open() && dom_.start_array(n); }
    bool end_object() override {
        --depth_;
        return dom_.end_object();
    }
    bool end_array() override {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        return false;
    }

    std::string error;
    bool tooDeep = false;

private:
    bool Open() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int depth_ = 0;
};

// Where the first bracket past the limit stands, so the message points into the file.
std::size_t FirstTooDeepBracket(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if ((c == '[' || c == '{') && ++depth > kMaxJsonDepth) {
            return at;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

std::string JsonTooDeepError(std::string_view text) {
    return fmt::format("nested deeper than {} levels (at byte {})", kMaxJsonDepth, FirstTooDeepBracket(text));
}

bool ParseJsonText(std::string_view text, Json& out, std::string& error) {
    Json document;
    DepthLimitedBuilder builder(document);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true);
    } catch (const nlohmann::json::exception& ex) {
        builder.error = ex.what();
    }
    if (ok) {
        out = std::move(document);
        return true;
    }
    if (builder.tooDeep) {
        error = JsonTooDeepError(text);
    } else {
        error = builder.error.empty() ? "not valid JSON" : builder.error;
    }
    return false;
}

}  // namespace engine
