#include "engine/render/components/RegisterRenderTypes.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/RenderEnvironment.h"
#include "engine/render/components/TextMesh.h"

namespace engine {

namespace {

/// Collects errors of colour and asset values read with the core field readers.
class MaterialContext : public FieldReadContext {
public:
    explicit MaterialContext(const std::string& source) : source_(source) {}
    void Error(const std::string& message) override {
        Debug::LogError("Material '{0}': {1}", source_, message);
        ++errors;
    }
    void ResolveLater(const std::string& path, std::function<bool(Object*)>) override {
        Error("materials cannot reference scene objects (\"" + path + "\")");
    }
    std::shared_ptr<Asset> LoadAsset(std::type_index type, const std::string& path) override {
        auto asset = Resources::LoadUntyped(type, path);
        if (!asset) Error("texture \"" + path + "\" not found");
        return asset;
    }
    int errors = 0;

private:
    const std::string& source_;
};

template <typename Apply>
void ForEachEntry(const Json& doc, const char* key, MaterialContext& ctx, Apply apply) {
    if (!doc.contains(key)) return;
    const Json& map = doc[key];
    if (!map.is_object()) return ctx.Error(std::string("\"") + key + "\" must be an object of property names");
    for (const auto& [name, value] : map.items()) apply(name, value);
}

void ReadMaterialBody(const Json& doc, Material& m, MaterialContext& ctx) {
    static const char* const kKeys[] = {"shader", "color", "baseMap", "floats", "colors", "vectors", "textures"};
    for (const auto& [key, value] : doc.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            ctx.Error("unknown key \"" + key + "\"");
    if (doc.contains("shader")) {
        auto kind =
            doc["shader"].is_string() ? Material::ShaderKindFromName(doc["shader"].get<std::string>()) : std::nullopt;
        if (kind)
            m.SetShader(*kind);
        else
            ctx.Error("\"shader\" must be \"Lit\", \"Unlit\", \"Transparent\" or \"Crackable\"");
    }
    auto readColor = [&](const std::string& name, const Json& v) {
        Color c;
        FieldTraits<Color>::Read(v, c, ctx);
        m.SetColor(name, c);
    };
    auto readTexture = [&](const std::string& name, const Json& v) {
        std::shared_ptr<Texture> t;
        FieldTraits<std::shared_ptr<Texture>>::Read(v, t, ctx);
        m.SetTexture(name, std::move(t));
    };
    if (doc.contains("color")) readColor("_BaseColor", doc["color"]);
    if (doc.contains("baseMap")) readTexture("_BaseMap", doc["baseMap"]);
    ForEachEntry(doc, "floats", ctx, [&](const std::string& name, const Json& v) {
        float f = 0;
        FieldTraits<float>::Read(v, f, ctx);
        m.SetFloat(name, f);
    });
    ForEachEntry(doc, "colors", ctx, readColor);
    ForEachEntry(doc, "vectors", ctx, [&](const std::string& name, const Json& v) {
        Vector4 vec(0.0f);
        FieldTraits<Vector4>::Read(v, vec, ctx);
        m.SetVector(name, vec);
    });
    ForEachEntry(doc, "textures", ctx, readTexture);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

template <typename T>
std::shared_ptr<Asset> AsAsset(std::shared_ptr<T> p) {
    return std::static_pointer_cast<Asset>(std::move(p));
}

}  // namespace

std::shared_ptr<Material> ParseMaterialFile(const std::string& text, const std::string& sourceName) {
    MaterialContext ctx(sourceName);
    Json doc;
    std::string why;
    if (!ParseJsonText(text, doc, why)) {
        ctx.Error("not valid JSON (" + why + ")");
        return nullptr;
    }
    if (!doc.is_object()) {
        ctx.Error("not a JSON object");
        return nullptr;
    }
    auto material = std::make_shared<Material>(ShaderKind::Lit, sourceName);
    ReadMaterialBody(doc, *material, ctx);
    return ctx.errors == 0 ? material : nullptr;
}

void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Get();
    registry.RegisterComponent<MeshFilter>("MeshFilter");
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<Light>("Light");
    registry.RegisterComponent<ParticleSystem>("ParticleSystem");
    registry.RegisterComponent<TextMesh>("TextMesh");
    registry.RegisterComponent<RenderEnvironment>("RenderEnvironment");

    Resources::RegisterLoader<Texture>(
        {".png", ".jpg"}, [](const std::string& full, const std::string&) { return AsAsset(Texture::LoadPng(full)); });
    // A sprite shares the texture asset of the same path, so an icon and its texture load once.
    Resources::RegisterLoader<Sprite>({".png", ".jpg"}, [](const std::string&, const std::string& resourcePath) {
        auto texture = Resources::Load<Texture>(resourcePath);
        return texture ? AsAsset(Sprite::FromTexture(std::move(texture))) : nullptr;
    });
    Resources::RegisterLoader<Mesh>({".obj"}, [](const std::string& full, const std::string&) {
        return AsAsset(std::shared_ptr<Mesh>(ObjLoader::LoadWithLods(full)));
    });
    Resources::RegisterLoader<Font>({".ttf", ".ttc", ".otf"}, [](const std::string& full, const std::string&) {
        return AsAsset(Font::LoadFile(full));
    });
    Resources::RegisterLoader<Material>({".mat"}, [](const std::string& full, const std::string&) {
        std::ifstream probe(full, std::ios::binary);
        if (!probe) {
            Debug::LogError("Material '{0}': the file cannot be read", full);
            return std::shared_ptr<Asset>();
        }
        return AsAsset(ParseMaterialFile(ReadWholeFile(full), full));
    });
}

}  // namespace engine
