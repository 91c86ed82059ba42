#include "ClipBuilder.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// nlohmann prints a float through double (0.1f becomes 0.10000000149011612); go through the
// float's shortest text so that files stay readable and read back to the same float.
double Shortest(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

float Slope(const std::pair<float, float>& a, const std::pair<float, float>& b) {
    const float dt = b.first - a.first;
    return dt > 0 ? (b.second - a.second) / dt : 0.0f;
}

}  // namespace

ClipBuilder::ClipBuilder(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

ClipBuilder& ClipBuilder::Curve(std::string path, ClipProperty property, AnimationCurve curve) {
    curves_.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

ClipBuilder& ClipBuilder::Position(const std::string& path, const std::vector<VectorKey>& keys, KeyTangents tangents) {
    AddVector(path, keys, tangents, ClipProperty::PositionX);
    return *this;
}

ClipBuilder& ClipBuilder::Rotation(const std::string& path, const std::vector<VectorKey>& eulerKeys,
                                   KeyTangents tangents) {
    AddVector(path, eulerKeys, tangents, ClipProperty::EulerX);
    return *this;
}

void ClipBuilder::AddVector(const std::string& path, const std::vector<VectorKey>& keys, KeyTangents tangents,
                            ClipProperty first) {
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<std::pair<float, float>> scalar;
        scalar.reserve(keys.size());
        for (const VectorKey& k : keys) scalar.emplace_back(k.time, k.value[axis]);
        Curve(path, static_cast<ClipProperty>(static_cast<int>(first) + axis), MakeCurve(scalar, tangents));
    }
}

AnimationCurve ClipBuilder::MakeCurve(const std::vector<std::pair<float, float>>& keys, KeyTangents tangents) const {
    const size_t n = keys.size();
    std::vector<Keyframe> frames(n);
    for (size_t i = 0; i < n; ++i) {
        Keyframe& f = frames[i];
        f.time = keys[i].first;
        f.value = keys[i].second;
        const float in = i > 0 ? Slope(keys[i - 1], keys[i]) : 0.0f;
        const float out = i + 1 < n ? Slope(keys[i], keys[i + 1]) : 0.0f;
        if (tangents == KeyTangents::Linear) {
            f.inTangent = in;
            f.outTangent = out;
        } else if (i > 0 && i + 1 < n) {
            f.inTangent = f.outTangent = Slope(keys[i - 1], keys[i + 1]);
        }
    }
    // A loop whose ends meet: give both ends the slope across the seam so the pass repeats without a kink.
    const bool seamless =
        tangents == KeyTangents::Smooth && loop_ && n >= 3 && keys.front().second == keys.back().second;
    if (seamless) {
        const float span = (keys[1].first - keys[0].first) + (keys[n - 1].first - keys[n - 2].first);
        const float m = span > 0 ? (keys[1].second - keys[n - 2].second) / span : 0.0f;
        frames.front().inTangent = frames.front().outTangent = m;
        frames.back().inTangent = frames.back().outTangent = m;
    }
    return AnimationCurve(std::move(frames));
}

std::shared_ptr<AnimationClip> ClipBuilder::Build() const {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName(name_);
    clip->SetLength(length_);
    clip->SetLoop(loop_);
    for (const ClipCurve& c : curves_) clip->AddCurve(c.path, c.property, c.curve);
    return clip;
}

Json ClipBuilder::ToJson() const {
    Json doc = Json::object();
    doc["$type"] = "AnimationClip";
    if (!name_.empty()) doc["name"] = name_;
    doc["length"] = Shortest(length_);
    doc["loop"] = loop_;
    Json curves = Json::array();
    for (const ClipCurve& c : curves_) {
        Json keys = Json::array();
        for (const Keyframe& k : c.curve.keys())
            keys.push_back({Shortest(k.time), Shortest(k.value), Shortest(k.inTangent), Shortest(k.outTangent)});
        curves.push_back({{"path", c.path}, {"property", ClipPropertyName(c.property)}, {"curve", {{"keys", keys}}}});
    }
    doc["curves"] = std::move(curves);
    return doc;
}

bool ClipBuilder::WriteFile(const std::string& fullPath) const {
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson().dump(2) << '\n';
    if (!out) {
        Debug::LogError("cannot write the clip file \"{0}\"; check that its folder exists and is writable", fullPath);
        return false;
    }
    return true;
}

}  // namespace engine
