#include "engine/render/ObjLoader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr int kMaxReportedLines = 5;

struct CornerKey {
    int position, uv, normal;
    bool operator==(const CornerKey&) const = default;
};

struct CornerKeyHash {
    size_t operator()(const CornerKey& k) const {
        size_t h = static_cast<size_t>(k.position) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<size_t>(k.uv) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
        h ^= static_cast<size_t>(k.normal) + 0x94D049BBull + (h << 6) + (h >> 2);
        return h;
    }
};

std::string_view NextToken(std::string_view& line) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    size_t end = line.find_first_of(" \t\r", start);
    std::string_view token = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    return token;
}

bool ParseFloat(std::string_view token, float& out) {
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && ptr == token.data() + token.size() && std::isfinite(out);
}

bool ParseInt(std::string_view token, int& out) {
    if (token.empty()) return false;
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && ptr == token.data() + token.size();
}

/// Turns a 1-based or negative (relative) OBJ index into a 0-based one; -1 when out of range.
int ResolveIndex(int index, size_t count) {
    long long resolved = index > 0 ? index - 1LL : static_cast<long long>(count) + index;
    return index != 0 && resolved >= 0 && resolved < static_cast<long long>(count) ? static_cast<int>(resolved) : -1;
}

class ObjParser {
public:
    explicit ObjParser(std::string_view sourceName) : source_(sourceName) {}

    void ParseLine(std::string_view line, int lineNumber) {
        std::string_view rest = line;
        std::string_view keyword = NextToken(rest);
        if (keyword.empty() || keyword[0] == '#') return;
        bool ok = true;
        if (keyword == "v")
            ok = ReadVector(rest, 3, [&](const float* f) { positions_.push_back({f[0], f[1], -f[2]}); });
        else if (keyword == "vn")
            ok = ReadVector(rest, 3, [&](const float* f) { normals_.push_back({f[0], f[1], -f[2]}); });
        else if (keyword == "vt")
            ok = ReadVector(rest, 2, [&](const float* f) { uvs_.push_back({f[0], f[1]}); });
        else if (keyword == "f")
            ok = ReadFace(rest);
        if (!ok) Report(lineNumber, line);
    }

    std::unique_ptr<Mesh> Finish() {
        if (badLines_ > kMaxReportedLines)
            Debug::LogWarning("OBJ '{0}': {1} bad lines in all were skipped", source_, badLines_);
        if (indices_.empty()) {
            Debug::LogError("OBJ '{0}': no usable triangle; the mesh is missing", source_);
            return nullptr;
        }
        auto mesh = std::make_unique<Mesh>(std::string(source_));
        mesh->SetVertices(std::move(outPositions_));
        mesh->SetUV(std::move(outUvs_));
        mesh->SetTriangles(std::move(indices_));
        if (missingNormal_)
            mesh->RecalculateNormals();
        else
            mesh->SetNormals(std::move(outNormals_));
        return mesh;
    }

private:
    template <typename Store>
    bool ReadVector(std::string_view rest, int needed, Store store) {
        float values[4] = {0, 0, 0, 0};
        int count = 0;
        for (std::string_view t = NextToken(rest); !t.empty(); t = NextToken(rest)) {
            if (count == 4 || !ParseFloat(t, values[count])) return false;
            ++count;
        }
        if (count < needed) return false;
        store(values);
        return true;
    }

    bool ReadFace(std::string_view rest) {
        corners_.clear();
        for (std::string_view t = NextToken(rest); !t.empty(); t = NextToken(rest)) {
            int corner = ReadCorner(t);
            if (corner < 0) return false;
            corners_.push_back(static_cast<uint32_t>(corner));
        }
        if (corners_.size() < 3) return false;
        // The mirror into game space turns the winding over; swapping the last two corners of
        // each fan triangle turns it back.
        for (size_t i = 1; i + 1 < corners_.size(); ++i)
            indices_.insert(indices_.end(), {corners_[0], corners_[i + 1], corners_[i]});
        return true;
    }

    /// "p", "p/t", "p//n" or "p/t/n"; returns the output vertex index, or -1 for a bad reference.
    int ReadCorner(std::string_view token) {
        std::string_view parts[3];
        int partCount = 0;
        size_t start = 0;
        while (partCount < 3) {
            size_t slash = token.find('/', start);
            parts[partCount++] =
                token.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        int raw = 0;
        CornerKey key{-1, -1, -1};
        if (!ParseInt(parts[0], raw) || (key.position = ResolveIndex(raw, positions_.size())) < 0) return -1;
        if (partCount > 1 && !parts[1].empty() &&
            (!ParseInt(parts[1], raw) || (key.uv = ResolveIndex(raw, uvs_.size())) < 0))
            return -1;
        if (partCount > 2 && !parts[2].empty() &&
            (!ParseInt(parts[2], raw) || (key.normal = ResolveIndex(raw, normals_.size())) < 0))
            return -1;
        auto [it, inserted] = cornerIndex_.try_emplace(key, static_cast<uint32_t>(outPositions_.size()));
        if (inserted) {
            outPositions_.push_back(positions_[static_cast<size_t>(key.position)]);
            outUvs_.push_back(key.uv >= 0 ? uvs_[static_cast<size_t>(key.uv)] : Vector2(0.0f));
            outNormals_.push_back(key.normal >= 0 ? normals_[static_cast<size_t>(key.normal)] : Vector3(0.0f));
            if (key.normal < 0) missingNormal_ = true;
        }
        return static_cast<int>(it->second);
    }

    void Report(int lineNumber, std::string_view line) {
        if (++badLines_ <= kMaxReportedLines)
            Debug::LogWarning("OBJ '{0}' line {1}: cannot read \"{2}\"; skipped", source_, lineNumber,
                              std::string(line.substr(0, 80)));
    }

    std::string_view source_;
    std::vector<Vector3> positions_, normals_;
    std::vector<Vector2> uvs_;
    std::vector<Vector3> outPositions_, outNormals_;
    std::vector<Vector2> outUvs_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> corners_;
    std::unordered_map<CornerKey, uint32_t, CornerKeyHash> cornerIndex_;
    bool missingNormal_ = false;
    int badLines_ = 0;
};

}  // namespace

std::unique_ptr<Mesh> ObjLoader::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogError("OBJ '{0}': the file cannot be opened", path);
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

std::unique_ptr<Mesh> ObjLoader::LoadWithLods(const std::string& path) {
    auto mesh = Load(path);
    if (!mesh) return nullptr;
    constexpr float kBelow[] = {0.08f, 0.025f, 0.008f};
    const std::string stem = path.size() > 4 && path.ends_with(".obj") ? path.substr(0, path.size() - 4) : path;
    std::vector<Mesh::Lod> lods;
    for (int level = 1; level <= 3; ++level) {
        const std::string lodPath = stem + "_LOD" + std::to_string(level) + ".obj";
        if (!std::ifstream(lodPath, std::ios::binary)) break;
        auto lod = Load(lodPath);
        if (!lod) break;
        lods.push_back({std::shared_ptr<const Mesh>(std::move(lod)), kBelow[level - 1]});
    }
    mesh->SetLods(std::move(lods));
    return mesh;
}

std::unique_ptr<Mesh> ObjLoader::Parse(std::string_view text, std::string_view sourceName) {
    ObjParser parser(sourceName);
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        parser.ParseLine(text.substr(start, end - start), ++lineNumber);
        start = end + 1;
    }
    return parser.Finish();
}

}  // namespace engine
