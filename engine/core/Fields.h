#pragma once
// The designer-set field registry. Every component (and every plain record used inside one)
// lists its fields once:
//
//   static void Describe(engine::Fields<Rope>& f) {
//       Behaviour::Describe(f);                      // base fields first
//       f.Field("length", &Rope::length);
//       f.Field("segmentCount", &Rope::segmentCount, "segments");   // old name still read
//   }
//
// The scene loader reads fields from JSON with these entries; Instantiate copies them and
// remaps references into the copied tree. Runtime-only members are simply not listed.

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "AnimationCurve.h"
#include "Asset.h"
#include "Math.h"
#include "Object.h"

namespace engine {

using Json = nlohmann::json;

/// What reading a field may need from the file being loaded. Implemented by the scene loader.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    /// Reports bad data; the loader prefixes the file and object path and fails the load.
    virtual void Error(const std::string& message) = 0;
    /// Resolves an object path of this file once every object exists. `assign` returns false when the object lacks what
    /// the field needs.
    virtual void ResolveLater(const std::string& path, std::function<bool(Object* gameObject)> assign) = 0;
    /// Loads an asset by resource path; null (after an Error) when missing.
    virtual std::shared_ptr<Asset> LoadAsset(std::type_index type, const std::string& path) = 0;
};

/// Source-to-copy object map used while instantiating.
class CloneContext {
public:
    void Map(const Object* source, Object* copy) { map_[source] = copy; }
    /// The copy of `source` when it lies in the copied tree; otherwise `source` itself.
    Object* Remap(Object* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? source : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// Enum member names for reading by name: specialise `EnumNames<E>::Get()` to return the pairs.
template <typename E>
struct EnumNames {
    static std::span<const std::pair<E, const char*>> Get() { return {}; }
};

template <typename T, typename = void>
struct FieldTraits;  // Read(const Json&, T&, FieldReadContext&), Copy(const T&, T&, const CloneContext&)

template <typename T>
struct Fields;

/// One registered field, type-erased. `object` points at the exact type that registered it.
struct FieldInfo {
    std::string name;
    std::string alias;
    std::function<void(void* object, const Json& value, FieldReadContext& ctx)> read;
    std::function<void(const void* source, void* copy, const CloneContext& ctx)> copy;
};

template <typename T, typename = void>
struct HasDescribe : std::false_type {};
template <typename T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<Fields<T>&>()))>> : std::true_type {};

/// The field list of type `Self`, built by `Self::Describe`.
template <typename Self>
struct Fields {
    /// Registers `member` (of Self or one of its bases) under `name`, also read under `alias`.
    template <typename M, typename C>
    Fields& Field(std::string name, M C::*member, std::string alias = {}) {
        static_assert(std::is_base_of_v<C, Self> || std::is_same_v<C, Self>);
        M Self::*m = member;
        FieldInfo info;
        info.name = std::move(name);
        info.alias = std::move(alias);
        info.read = [m](void* object, const Json& value, FieldReadContext& ctx) {
            FieldTraits<M>::Read(value, static_cast<Self*>(object)->*m, ctx);
        };
        info.copy = [m](const void* source, void* copy, const CloneContext& ctx) {
            FieldTraits<M>::Copy(static_cast<const Self*>(source)->*m, static_cast<Self*>(copy)->*m, ctx);
        };
        list.push_back(std::move(info));
        return *this;
    }
    std::vector<FieldInfo> list;

    /// The cached list for Self (built once).
    static const std::vector<FieldInfo>& Of() {
        static const std::vector<FieldInfo> cached = [] {
            Fields<Self> f;
            if constexpr (HasDescribe<Self>::value) Self::Describe(f);
            return std::move(f.list);
        }();
        return cached;
    }
};

/// Reads every listed field of `object` present in `json` (an object); unknown keys are errors.
template <typename T>
void ReadFields(const Json& json, T& object, FieldReadContext& ctx);
void ReadFieldList(const std::vector<FieldInfo>& fields, const Json& json, void* object, FieldReadContext& ctx,
                   std::span<const std::string_view> ignoredKeys = {});

// --- traits for the supported field types ---------------------------------------------------

namespace fields_detail {
std::string Describe(const Json& v);
bool ReadFloatArray(const Json& v, float* out, size_t n, FieldReadContext& ctx, const char* what);
}  // namespace fields_detail

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& v, T& out, FieldReadContext& ctx) {
        if (!v.is_number()) {
            ctx.Error("expected a number, found " + fields_detail::Describe(v));
            return;
        }
        if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer() && !v.is_number_unsigned()) {
                ctx.Error("expected a whole number, found " + fields_detail::Describe(v));
                return;
            }
        }
        out = v.get<T>();
    }
    static void Copy(const T& s, T& d, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<bool> {
    static void Read(const Json& v, bool& out, FieldReadContext& ctx) {
        if (!v.is_boolean()) return ctx.Error("expected true or false, found " + fields_detail::Describe(v));
        out = v.get<bool>();
    }
    static void Copy(const bool& s, bool& d, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const Json& v, std::string& out, FieldReadContext& ctx) {
        if (!v.is_string()) return ctx.Error("expected a string, found " + fields_detail::Describe(v));
        out = v.get<std::string>();
    }
    static void Copy(const std::string& s, std::string& d, const CloneContext&) { d = s; }
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& v, E& out, FieldReadContext& ctx) {
        if (v.is_number_integer()) {
            out = static_cast<E>(v.get<long long>());
            return;
        }
        if (v.is_string()) {
            for (const auto& [value, name] : EnumNames<E>::Get())
                if (v.get<std::string>() == name) {
                    out = value;
                    return;
                }
            return ctx.Error("unknown enum member \"" + v.get<std::string>() + "\"");
        }
        ctx.Error("expected an enum member name or number, found " + fields_detail::Describe(v));
    }
    static void Copy(const E& s, E& d, const CloneContext&) { d = s; }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& v, V& out, FieldReadContext& ctx) {
        float f[4] = {};
        if (fields_detail::ReadFloatArray(v, f, N, ctx, "vector"))
            for (int i = 0; i < N; ++i) out[i] = f[i];
    }
    static void Copy(const V& s, V& d, const CloneContext&) { d = s; }
};

/// Rotations are written as Euler angles in degrees: [x, y, z].
template <>
struct FieldTraits<Quaternion> {
    static void Read(const Json& v, Quaternion& out, FieldReadContext& ctx) {
        float f[3] = {};
        if (fields_detail::ReadFloatArray(v, f, 3, ctx, "rotation")) out = Quat::Euler(f[0], f[1], f[2]);
    }
    static void Copy(const Quaternion& s, Quaternion& d, const CloneContext&) { d = s; }
};

/// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static void Read(const Json& v, Color& out, FieldReadContext& ctx);
    static void Copy(const Color& s, Color& d, const CloneContext&) { d = s; }
};

/// Layer masks: a number (the bits) or an array of layer indices.
template <>
struct FieldTraits<LayerMask> {
    static void Read(const Json& v, LayerMask& out, FieldReadContext& ctx);
    static void Copy(const LayerMask& s, LayerMask& d, const CloneContext&) { d = s; }
};

/// Curves: {"keys": [[time, value, inTangent, outTangent], ...], "preWrap": "Clamp", "postWrap": "Loop"}.
template <>
struct FieldTraits<AnimationCurve> {
    static void Read(const Json& v, AnimationCurve& out, FieldReadContext& ctx);
    static void Copy(const AnimationCurve& s, AnimationCurve& d, const CloneContext&) { d = s; }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static void Read(const Json& v, std::vector<T>& out, FieldReadContext& ctx) {
        if (!v.is_array()) return ctx.Error("expected an array, found " + fields_detail::Describe(v));
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) FieldTraits<T>::Read(v[i], out[i], ctx);
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(s[i], d[i], ctx);
    }
};

template <typename T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static void Read(const Json& v, std::array<T, N>& out, FieldReadContext& ctx) {
        if (!v.is_array() || v.size() != N)
            return ctx.Error("expected an array of " + std::to_string(N) + ", found " + fields_detail::Describe(v));
        for (size_t i = 0; i < N; ++i) FieldTraits<T>::Read(v[i], out[i], ctx);
    }
    static void Copy(const std::array<T, N>& s, std::array<T, N>& d, const CloneContext& ctx) {
        for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(s[i], d[i], ctx);
    }
};

/// References to objects or components in the same file: an object path "Root/Child/Leaf", or null.
/// For a component type the first component of that type on the object is taken.
template <typename T>
struct FieldTraits<Ref<T>> {
    static void Read(const Json& v, Ref<T>& out, FieldReadContext& ctx);
    static void Copy(const Ref<T>& s, Ref<T>& d, const CloneContext& ctx) {
        T* src = s.get();
        d = src ? static_cast<T*>(ctx.Remap(static_cast<Object*>(src))) : nullptr;
    }
};

/// Assets by resource path ("Prefab/Characters/Knight"), or null.
template <typename T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& v, std::shared_ptr<T>& out, FieldReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        if (!v.is_string()) return ctx.Error("expected a resource path, found " + fields_detail::Describe(v));
        out = std::dynamic_pointer_cast<T>(ctx.LoadAsset(std::type_index(typeid(T)), v.get<std::string>()));
    }
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CloneContext&) { d = s; }
};

/// Plain records with their own Describe: a JSON object of their fields.
template <typename T>
struct FieldTraits<T, std::enable_if_t<HasDescribe<T>::value && !std::is_base_of_v<Object, T>>> {
    static void Read(const Json& v, T& out, FieldReadContext& ctx) { ReadFields(v, out, ctx); }
    static void Copy(const T& s, T& d, const CloneContext& ctx) {
        for (const FieldInfo& f : Fields<T>::Of()) f.copy(&s, &d, ctx);
    }
};

template <typename T>
void ReadFields(const Json& json, T& object, FieldReadContext& ctx) {
    ReadFieldList(Fields<T>::Of(), json, &object, ctx);
}

}  // namespace engine

#include "FieldsRefs.h"
