#pragma once
// Field-registry support for two shapes the save record uses that the engine's registry does not
// cover by itself: list entries held by shared pointer (other parts keep the entry objects) and the
// per-slot flag array (std::vector<bool> hands out proxies, not bool&).

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

/// A plain record held by shared pointer: a JSON object of its fields; null is an error.
template <typename T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<HasDescribe<T>::value && !std::is_base_of_v<Asset, T> &&
                                                        !std::is_base_of_v<Object, T>>> {
    static void Read(const Json& v, std::shared_ptr<T>& out, FieldReadContext& ctx) {
        if (!v.is_object()) return ctx.Error("expected an object of fields, found " + fields_detail::Describe(v));
        out = std::make_shared<T>();
        ReadFields(v, *out, ctx);
    }
    /// Copies get their own entry object.
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CloneContext&) {
        d = s ? std::make_shared<T>(*s) : nullptr;
    }
};

/// Flag arrays: [true, false, ...].
template <>
struct FieldTraits<std::vector<bool>> {
    static void Read(const Json& v, std::vector<bool>& out, FieldReadContext& ctx) {
        if (!v.is_array()) return ctx.Error("expected an array of true/false, found " + fields_detail::Describe(v));
        std::vector<bool> flags;
        for (const Json& e : v) {
            if (!e.is_boolean()) return ctx.Error("expected true or false, found " + fields_detail::Describe(e));
            flags.push_back(e.get<bool>());
        }
        out = std::move(flags);
    }
    static void Copy(const std::vector<bool>& s, std::vector<bool>& d, const CloneContext&) { d = s; }
};

}  // namespace engine
