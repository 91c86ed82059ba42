#include "SaveTextReader.h"

namespace game {

std::string SaveTextReader::ReadInt(const Json& v, int& out) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        const long long value = v.get<long long>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return "whole number " + Show(v) + " is out of range";
        out = static_cast<int>(value);
        return {};
    }
    if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return "whole number " + Show(v) + " is out of range";
        out = static_cast<int>(v.get<unsigned long long>());
        return {};
    }
    return "expected a whole number, found " + Show(v);
}

std::string SaveTextReader::ReadFloat(const Json& v, float& out) {
    float value = 0;
    // One conversion to float each: integers straight from their integer, fractions from the
    // exact double that ExactFloatJsonParser stored.
    if (v.is_number_unsigned())
        value = static_cast<float>(v.get<unsigned long long>());
    else if (v.is_number_integer())
        value = static_cast<float>(v.get<long long>());
    else if (v.is_number_float())
        value = static_cast<float>(v.get<double>());
    else
        return "expected a number, found " + Show(v);
    if (!std::isfinite(value)) return "number " + Show(v) + " is out of float range";
    out = value;
    return {};
}

std::string SaveTextReader::ReadFlags(const Json& v, std::vector<bool>& out) {
    if (!v.is_array()) return "expected an array of true/false, found " + Show(v);
    std::vector<bool> flags;
    flags.reserve(v.size());
    for (const Json& e : v) {
        if (!e.is_boolean()) return "expected only true or false, found " + Show(e);
        flags.push_back(e.get<bool>());
    }
    out = std::move(flags);
    return {};
}

std::string SaveTextReader::Show(const Json& v) {
    if (v.is_array()) return "an array of " + std::to_string(v.size());
    if (v.is_object()) return "an object";
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

void SaveTextReader::Report(const FieldPath* path, const std::string& what) {
    problems_.push_back("save field " + FieldPath::ToString(path) + ": " + what);
}

}  // namespace game
