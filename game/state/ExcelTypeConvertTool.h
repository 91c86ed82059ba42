#pragma once
// Converts the text of a spreadsheet cell into a field value of a table row.
//
// Blank means empty or only white space. Every converter trims Unicode white space (U+3000 too)
// from each piece it converts. List-like cells separate elements with ASCII commas (full-width
// commas are accepted) and skip empty pieces.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "ExcelConvertError.h"
#include "RecordTraits.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace GameConfig {

/// Static cell converters used by the table import.
class ExcelTypeConvertTool {
public:
    /// Blank: 0, false or an empty string. Otherwise the trimmed text as T: decimal numbers with a
    /// point (finite; an exponent is accepted), true/false in any letter case, or the text itself.
    /// Throws ExcelConvertError when the text does not convert.
    template <typename T>
    static T ConvertBaseType(const std::string& data) {
        const std::string_view text = Trim(data);
        if (text.empty()) return T{};
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text);
        } else if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(text);
        } else if constexpr (std::is_integral_v<T>) {
            return ParseInteger<T>(text);
        } else {
            static_assert(std::is_floating_point_v<T>, "ConvertBaseType: a number, bool or string type");
            return ParseFloat<T>(text);
        }
    }

    /// Blank: the member with value 0. Otherwise a member name (letter case ignored) or a whole
    /// number; anything else quietly gives the member with value 0.
    template <typename T>
    static T ConvertEnumType(const std::string& data) {
        static_assert(std::is_enum_v<T>);
        const std::string_view text = Trim(data);
        if (text.empty()) return static_cast<T>(0);
        for (const auto& [member, name] : engine::EnumNames<T>::Get())
            if (EqualsIgnoreCase(text, name)) return member;
        long long number = 0;
        if (TryParseWholeNumber(text, number) && number >= INT32_MIN && number <= INT32_MAX)
            return static_cast<T>(number);
        return static_cast<T>(0);
    }

    /// T is the array type (std::vector<E>). Blank: no array. Brackets only: an empty array.
    /// Otherwise each piece converted as ConvertBaseType<E>.
    template <typename T>
    static std::optional<T> ConvertArrayType(const std::string& data) {
        static_assert(game::IsVector<T>::value, "ConvertArrayType: T is a std::vector");
        if (Trim(data).empty()) return std::nullopt;
        std::string text = data;
        RemoveBracket(text);
        CheckDot(text);
        return ConvertPieces<typename T::value_type>(text);
    }

    /// A list of T. Blank or "[]": empty. Otherwise each piece converted as ConvertBaseType<T>.
    template <typename T>
    static std::vector<T> ConvertListType(const std::string& data) {
        if (Trim(data).empty() || Trim(data) == "[]") return {};
        std::string text = data;
        RemoveBracket(text);
        CheckDot(text);
        return ConvertPieces<T>(text);
    }

    /// A colour name, an HTML colour (#RGB, #RRGGBB, #RGBA, #RRGGBBAA) or "r,g,b[,a]" in 0..1.
    /// Blank, fewer than three numbers, or numbers that do not parse: opaque black (the last logs
    /// "颜色数值解析失败：" with the cell text).
    static engine::Color CovertColorType(const std::string& data);
    /// "(x,y)"; blank: (0, 0). Not exactly two pieces logs "Vector2类型值不对"; fewer than two or a
    /// piece that is no number throws ExcelConvertError.
    static engine::Vector2 CovertVector2Type(const std::string& data);
    /// "(x,y,z)"; blank: (0, 0, 0). As CovertVector2Type with "Vector3类型值不对".
    static engine::Vector3 CovertVector3Type(const std::string& data);

    /// In place: trimmed, then every leading "(", "{", "[" and trailing ")", "}", "]" removed.
    static void RemoveBracket(std::string& data);
    /// In place: full-width commas (U+FF0C) become ASCII commas.
    static void CheckDot(std::string& data);

    /// `text` without leading and trailing Unicode white space.
    static std::string_view Trim(std::string_view text);
    /// The non-empty pieces between ASCII commas, each trimmed (a piece of only spaces stays, as blank).
    static std::vector<std::string> SplitPieces(std::string_view text);

private:
    template <typename E>
    static std::vector<E> ConvertPieces(const std::string& text) {
        std::vector<E> result;
        if (Trim(text).empty()) return result;
        for (const std::string& piece : SplitPieces(text)) result.push_back(ConvertBaseType<E>(piece));
        return result;
    }

    template <typename T>
    static T ParseInteger(std::string_view text) {
        std::string_view digits = text;
        if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
        T value{};
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (result.ec == std::errc::result_out_of_range)
            throw ExcelConvertError("\"" + std::string(text) + "\" is out of range for a whole number");
        if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
            throw ExcelConvertError("\"" + std::string(text) + "\" is not a whole number");
        return value;
    }

    template <typename T>
    static T ParseFloat(std::string_view text) {
        T value{};
        if (!TryParseFloat(text, value)) throw ExcelConvertError("\"" + std::string(text) + "\" is not a number");
        return value;
    }

    /// Decimal text only: no "inf" or "nan", no hexadecimal, a finite result.
    template <typename T>
    static bool TryParseFloat(std::string_view text, T& out) {
        std::string_view digits = text;
        if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
        if (digits.empty() || digits.find_first_not_of("0123456789.-+eE") != std::string_view::npos) return false;
        T value{};
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return false;
        out = value;
        return true;
    }

    static bool ParseBool(std::string_view text);
    static bool TryParseWholeNumber(std::string_view text, long long& out);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool TryParseHtmlColor(std::string_view text, engine::Color& out);
};

}  // namespace GameConfig
