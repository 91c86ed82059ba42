#include "Fields.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace fields_detail {

std::string Describe(const Json& v) {
    // Containers are named, not printed: a deeply nested value must not recurse here.
    if (v.is_object()) return "an object of " + std::to_string(v.size()) + " keys";
    if (v.is_array()) return "an array of " + std::to_string(v.size()) + " items";
    std::string text = v.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

bool ReadFloatArray(const Json& v, float* out, size_t n, FieldReadContext& ctx, const char* what) {
    if (!v.is_array() || v.size() != n) {
        ctx.Error(std::string("expected a ") + what + " of " + std::to_string(n) + " numbers, found " + Describe(v));
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) {
            ctx.Error(std::string("expected numbers in the ") + what + ", found " + Describe(v));
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace fields_detail

static bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned value = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = s[1 + i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            value = value * 16 + d;
        }
        parts[i] = value;
    }
    out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
    return true;
}

void FieldTraits<Color>::Read(const Json& v, Color& out, FieldReadContext& ctx) {
    if (v.is_string()) {
        if (!ParseHexColor(v.get<std::string>(), out)) ctx.Error("bad colour text " + fields_detail::Describe(v));
        return;
    }
    float f[4] = {0, 0, 0, 1};
    if (v.is_array() && v.size() == 3) {
        if (fields_detail::ReadFloatArray(v, f, 3, ctx, "colour")) out = {f[0], f[1], f[2], 1};
        return;
    }
    if (fields_detail::ReadFloatArray(v, f, 4, ctx, "colour")) out = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<LayerMask>::Read(const Json& v, LayerMask& out, FieldReadContext& ctx) {
    if (v.is_number_unsigned() || (v.is_number_integer() && v.get<long long>() >= 0)) {
        out.value = static_cast<uint32_t>(v.get<unsigned long long>());
        return;
    }
    if (v.is_array()) {
        uint32_t bits = 0;
        for (const Json& layer : v) {
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
                return ctx.Error("layer mask entries are layer numbers 0..31, found " + fields_detail::Describe(layer));
            bits |= 1u << layer.get<int>();
        }
        out.value = bits;
        return;
    }
    ctx.Error("expected a layer mask (bits or a list of layers), found " + fields_detail::Describe(v));
}

static bool ReadWrap(const Json& v, WrapMode& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s == "Clamp" || s == "ClampForever" || s == "Once")
        out = WrapMode::Clamp;
    else if (s == "Loop")
        out = WrapMode::Loop;
    else if (s == "PingPong")
        out = WrapMode::PingPong;
    else
        return false;
    return true;
}

void FieldTraits<AnimationCurve>::Read(const Json& v, AnimationCurve& out, FieldReadContext& ctx) {
    if (!v.is_object() || !v.contains("keys") || !v["keys"].is_array())
        return ctx.Error("expected a curve {\"keys\": [[t, v, in, out], ...]}, found " + fields_detail::Describe(v));
    std::vector<Keyframe> keys;
    for (const Json& k : v["keys"]) {
        float f[4] = {};
        if (k.is_array() && k.size() == 2) {
            if (!fields_detail::ReadFloatArray(k, f, 2, ctx, "curve key")) return;
        } else if (!fields_detail::ReadFloatArray(k, f, 4, ctx, "curve key")) {
            return;
        }
        keys.push_back({f[0], f[1], f[2], f[3]});
    }
    AnimationCurve curve(std::move(keys));
    for (const char* name : {"preWrap", "postWrap"}) {
        if (!v.contains(name)) continue;
        WrapMode& mode = name[1] == 'r' ? curve.preWrapMode : curve.postWrapMode;
        if (!ReadWrap(v[name], mode))
            return ctx.Error(std::string("bad curve ") + name + " " + fields_detail::Describe(v[name]));
    }
    for (const auto& [key, value] : v.items()) {
        (void)value;
        if (key != "keys" && key != "preWrap" && key != "postWrap")
            return ctx.Error("unknown curve field \"" + key + "\"");
    }
    out = std::move(curve);
}

void ReadFieldList(const std::vector<FieldInfo>& fields, const Json& json, void* object, FieldReadContext& ctx,
                   std::span<const std::string_view> ignoredKeys) {
    if (!json.is_object()) return ctx.Error("expected an object of fields, found " + fields_detail::Describe(json));
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
        auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) {
            return f.name == key || (!f.alias.empty() && f.alias == key);
        });
        if (it == fields.end()) {
            ctx.Error("unknown field \"" + key + "\"");
            continue;
        }
        it->read(object, value, ctx);
    }
}

}  // namespace engine
