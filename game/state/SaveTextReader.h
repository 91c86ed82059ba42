#pragma once
// Reads a parsed save text into a record as an overwrite: every key present replaces its field
// (a list key replaces the whole list), a missing key keeps the field's value, unknown keys are
// ignored. Each value's JSON type is checked first: a value of the wrong type is skipped with a
// problem line naming its field, and the rest still loads.

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "FieldPath.h"
#include "RecordTraits.h"
#include "engine/core/Fields.h"

namespace game {

/// Type-checked JSON-to-record reader for the save text.
class SaveTextReader {
public:
    using Json = nlohmann::json;

    /// Problem lines are appended to `problems`; the reader does not own it.
    explicit SaveTextReader(std::vector<std::string>& problems) : problems_(problems) {}

    /// Overwrites the fields of `record` whose keys `object` holds. `object` must be an object.
    template <VisitableRecord T>
    void ReadRecordInto(const Json& object, T& record, const FieldPath* path = nullptr) {
        FieldVisitor<T> visitor{*this, object, record, path};
        T::VisitFields(visitor);
    }

    /// Reads `v` into `out`. Empty on success; otherwise why `v` does not fit (out is unchanged).
    template <typename M>
    std::string ReadValue(const Json& v, M& out, const FieldPath* path) {
        if constexpr (std::is_same_v<M, bool>) {
            if (!v.is_boolean()) return "expected true or false, found " + Show(v);
            out = v.get<bool>();
        } else if constexpr (std::is_enum_v<M>) {
            int value = 0;
            if (std::string why = ReadInt(v, value); !why.empty()) return why;
            out = static_cast<M>(value);
        } else if constexpr (std::is_same_v<M, int>) {
            return ReadInt(v, out);
        } else if constexpr (std::is_same_v<M, float>) {
            return ReadFloat(v, out);
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (!v.is_string()) return "expected a string, found " + Show(v);
            out = v.get<std::string>();
        } else if constexpr (std::is_same_v<M, std::vector<bool>>) {
            return ReadFlags(v, out);
        } else if constexpr (IsVector<M>::value) {
            return ReadList(v, out, path);
        } else if constexpr (IsSharedPtr<M>::value) {
            using Record = typename M::element_type;
            if (!v.is_object()) return "expected an object, found " + Show(v);
            auto entry = std::make_shared<Record>();
            ReadRecordInto(v, *entry, path);
            out = std::move(entry);
        } else {
            static_assert(VisitableRecord<M>, "unsupported save field type");
            if (!v.is_object()) return "expected an object, found " + Show(v);
            ReadRecordInto(v, out, path);
        }
        return {};
    }

private:
    template <typename T>
    struct FieldVisitor {
        SaveTextReader& reader;
        const Json& object;
        T& record;
        const FieldPath* parent;
        template <typename M, typename C>
        void Field(std::string_view name, M C::*member) {
            auto it = object.find(name);
            if (it == object.end()) return;
            FieldPath here{parent, name, 0};
            std::string why = reader.ReadValue(*it, record.*member, &here);
            if (!why.empty()) reader.Report(&here, why + "; kept its value");
        }
    };

    /// Elements that do not fit are dropped; the others keep their order.
    template <typename E>
    std::string ReadList(const Json& v, std::vector<E>& out, const FieldPath* path) {
        if (!v.is_array()) return "expected an array, found " + Show(v);
        std::vector<E> items;
        items.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            FieldPath here{path, {}, i};
            E item{};
            std::string why = ReadValue(v[i], item, &here);
            if (why.empty())
                items.push_back(std::move(item));
            else
                Report(&here, why + "; entry dropped");
        }
        out = std::move(items);
        return {};
    }

    static std::string ReadInt(const Json& v, int& out);
    static std::string ReadFloat(const Json& v, float& out);
    /// Flags are positional (slot i), so one bad element rejects the whole array.
    static std::string ReadFlags(const Json& v, std::vector<bool>& out);
    /// A short description of `v`; containers are not printed, so any depth is safe.
    static std::string Show(const Json& v);
    void Report(const FieldPath* path, const std::string& what);

    std::vector<std::string>& problems_;
};

}  // namespace game
