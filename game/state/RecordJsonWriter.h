#pragma once
// Writes any record that lists its fields (VisitFields) as JSON, keys in declaration order.
// Used for the save text (enums as numbers) and for the shipped data assets (enums by name).

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "FieldPath.h"
#include "JsonTextWriter.h"
#include "RecordTraits.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace game {

/// How enumeration fields are written.
enum class EnumStyle {
    Number,      ///< the member's value (the save text)
    MemberName,  ///< the member's name, or the value when it names no member (data assets)
};

/// Record-to-JSON writer over a JsonTextWriter.
class RecordJsonWriter {
public:
    /// `problems` (optional) receives one line per value that has no JSON form (NaN, infinity,
    /// a null list entry); such values are written as null.
    RecordJsonWriter(JsonTextWriter& out, EnumStyle enumStyle, std::vector<std::string>* problems = nullptr)
        : out_(out), enumStyle_(enumStyle), problems_(problems) {}

    /// Writes `record` as an object of its fields.
    template <VisitableRecord T>
    void WriteRecord(const T& record, const FieldPath* path = nullptr) {
        out_.BeginObject();
        FieldVisitor<T> visitor{*this, record, path};
        T::VisitFields(visitor);
        out_.EndObject();
    }

    /// Writes one value of a supported field type.
    template <typename M>
    void WriteValue(const M& value, const FieldPath* path) {
        if constexpr (std::is_same_v<M, bool>) {
            out_.Bool(value);
        } else if constexpr (std::is_enum_v<M>) {
            WriteEnum(value);
        } else if constexpr (std::is_integral_v<M>) {
            out_.Int(static_cast<long long>(value));
        } else if constexpr (std::is_same_v<M, float>) {
            if (!out_.Float(value)) Report(path, "is not a finite number; written as null");
        } else if constexpr (std::is_same_v<M, std::string>) {
            out_.String(value);
        } else if constexpr (std::is_same_v<M, engine::Color>) {
            WriteFloats({value.r, value.g, value.b, value.a}, path);
        } else if constexpr (std::is_same_v<M, engine::Vector2>) {
            WriteFloats({value.x, value.y}, path);
        } else if constexpr (std::is_same_v<M, engine::Vector3>) {
            WriteFloats({value.x, value.y, value.z}, path);
        } else if constexpr (std::is_same_v<M, std::vector<bool>>) {
            out_.BeginArray();
            for (bool flag : value) out_.Bool(flag);
            out_.EndArray();
        } else if constexpr (IsVector<M>::value) {
            out_.BeginArray();
            for (size_t i = 0; i < value.size(); ++i) {
                FieldPath item{path, {}, i};
                WriteValue(value[i], &item);
            }
            out_.EndArray();
        } else if constexpr (IsSharedPtr<M>::value) {
            if (value) {
                WriteValue(*value, path);
            } else {
                out_.Null();
                Report(path, "is a missing entry; written as null");
            }
        } else {
            static_assert(VisitableRecord<M>, "unsupported field type");
            WriteRecord(value, path);
        }
    }

private:
    template <typename T>
    struct FieldVisitor {
        RecordJsonWriter& writer;
        const T& record;
        const FieldPath* parent;
        template <typename M, typename C>
        void Field(std::string_view name, M C::*member) {
            FieldPath here{parent, name, 0};
            writer.out_.Key(name);
            writer.WriteValue(record.*member, &here);
        }
    };

    template <typename E>
    void WriteEnum(E value) {
        if (enumStyle_ == EnumStyle::MemberName)
            for (const auto& [member, name] : engine::EnumNames<E>::Get())
                if (member == value) return out_.String(name);
        out_.Int(static_cast<long long>(value));
    }

    void WriteFloats(std::initializer_list<float> values, const FieldPath* path) {
        out_.BeginArray();
        for (float v : values)
            if (!out_.Float(v)) Report(path, "holds a value that is not a finite number; written as null");
        out_.EndArray();
    }

    void Report(const FieldPath* path, std::string_view what) {
        if (problems_) problems_->push_back(FieldPath::ToString(path) + " " + std::string(what));
    }

    JsonTextWriter& out_;
    EnumStyle enumStyle_;
    std::vector<std::string>* problems_;
};

}  // namespace game
