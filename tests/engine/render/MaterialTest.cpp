#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"

using namespace engine;

TEST(ShaderProperty, IdsAreStableAndTheBuiltInsAreFixed) {
    EXPECT_EQ(ShaderProperty::PropertyToID("_BaseColor"), ShaderProperty::BaseColor);
    EXPECT_EQ(ShaderProperty::PropertyToID("_BaseMap"), ShaderProperty::BaseMap);
    EXPECT_EQ(ShaderProperty::PropertyToID("_Main_Texture"), ShaderProperty::MainTexture);
    EXPECT_EQ(ShaderProperty::PropertyToID("_Break_Color"), ShaderProperty::BreakColor);
    EXPECT_EQ(ShaderProperty::PropertyToID("_Slider"), ShaderProperty::Slider);
    int custom = ShaderProperty::PropertyToID("_Custom");
    EXPECT_EQ(ShaderProperty::PropertyToID("_Custom"), custom);
    EXPECT_NE(custom, ShaderProperty::PropertyToID("_Other"));
    EXPECT_EQ(ShaderProperty::NameOf(custom), "_Custom");
    EXPECT_EQ(ShaderProperty::NameOf(-5), "");
}

TEST(Material, NamedValuesWithFallbacksAndTypes) {
    Material m(ShaderKind::Crackable, "Egg");
    EXPECT_EQ(m.color(), Color::White());
    EXPECT_EQ(m.mainTexture(), nullptr);
    m.SetFloat("_Slider", 0.25f);
    m.SetColor("_Break_Color", Color{1, 0.5f, 0, 1});
    EXPECT_EQ(m.GetFloat("_Slider"), 0.25f);
    EXPECT_EQ(m.GetColor("_Break_Color"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m.GetFloat("_Break_Color", -1.0f), -1.0f);  // wrong type reads as unset
    m.SetFloat("_Slider", 0.5f);                          // same slot reused
    EXPECT_EQ(m.properties().entries().size(), 2u);
    m.SetColor("_Slider", Color::Black());  // a name may change type
    EXPECT_EQ(m.GetFloat("_Slider", -1.0f), -1.0f);
    EXPECT_EQ(Material::ShaderKindFromName("Transparent"), ShaderKind::Transparent);
    EXPECT_FALSE(Material::ShaderKindFromName("Standard").has_value());
    EXPECT_TRUE(Material(ShaderKind::Transparent).IsTransparent());
    EXPECT_FALSE(m.IsTransparent());
}

TEST(MaterialPropertyBlock, HoldsOverridesAndClears) {
    auto texture = std::make_shared<Texture>("egg", 4, 4);
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetTexture("_Main_Texture", texture);
    block.SetColor("_Break_Color", Color{0, 1, 0, 1});
    block.SetFloat("_Slider", 0.0f);
    EXPECT_EQ(block.GetTexture("_Main_Texture"), texture);
    EXPECT_TRUE(block.HasProperty("_Slider"));
    MaterialPropertyBlock copy = block;  // renderers keep their own copy
    block.SetFloat("_Slider", 1.0f);
    EXPECT_EQ(copy.GetFloat("_Slider"), 0.0f);
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(block.GetFloat("_Slider", 9.0f), 9.0f);
}

TEST(Sprite, UvRectFollowsThePixelRectAndIsClampedToTheTexture) {
    auto texture = std::make_shared<Texture>("atlas", 256, 128);
    auto sprite = Sprite::Create(texture, {64, 32, 64, 64}, {0.5f, 0.5f}, "icon");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->uvRect(), (Rect{0.25f, 0.25f, 0.25f, 0.5f}));
    auto clamped = Sprite::Create(texture, {200, 100, 100, 100});
    EXPECT_EQ(clamped->rect(), (Rect{200, 100, 56, 28}));
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
}

TEST(Texture, PixelsFromAnImageStandBottomUp) {
    Image image;
    image.width = 2;
    image.height = 2;
    image.pixels.assign(16, 0);
    image.SetPixel(0, 0, Color{1, 0, 0, 1});  // top-left in the file
    auto texture = Texture::FromImage(image, "flip");
    EXPECT_EQ(texture->GetPixel(0, 1), (Color{1, 0, 0, 1}));  // top row is the last texture row
    EXPECT_EQ(texture->GetPixel(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Texture::FromImage(Image{}, "empty"), nullptr);
}

TEST(Texture, AFileIsDecodedWhenItsPixelsAreFirstNeeded) {
    Image image;
    image.width = 3;
    image.height = 2;
    image.pixels.assign(24, 0);
    image.SetPixel(2, 0, Color{0, 1, 0, 1});  // top-right in the file
    const std::string path = ::testing::TempDir() + "render_texture_deferred.png";
    ASSERT_TRUE(image.WritePng(path));
    auto texture = Texture::LoadPng(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);  // from the header, before any decoding
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel(2, 1), (Color{0, 1, 0, 1}));  // decoded on the read

    // A file that breaks after its header: the texture exists, then reads as clear, says why once and
    // does not go back to the file.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string broken = ::testing::TempDir() + "render_texture_broken.png";
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 40);
    ScopedLogCapture log;
    auto cut = Texture::LoadPng(broken);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetPixel(0, 0), Color::Clear());
    EXPECT_EQ(cut->GetPixel(1, 0), Color::Clear());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text.rfind("Image '" + broken + "': cannot decode", 0), 0u) << log.lines[0].text;
    const std::string missing = ::testing::TempDir() + "no_such_texture.png";
    EXPECT_EQ(Texture::LoadPng(missing), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Image '" + missing + "': the file cannot be opened"));
}

TEST(Image, PngRoundTripAndBadData) {
    Image image;
    image.width = 3;
    image.height = 2;
    image.pixels.assign(24, 0);
    image.SetPixel(2, 1, Color{0, 0, 1, 1});
    const std::string path = ::testing::TempDir() + "render_image_roundtrip.png";
    ASSERT_TRUE(image.WritePng(path));
    Image back = Image::Load(path);
    ASSERT_EQ(back.width, 3);
    EXPECT_EQ(back.GetPixel(2, 1), (Color{0, 0, 1, 1}));
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 0};
    EXPECT_TRUE(Image::Decode(junk, "junk").empty());
    EXPECT_FALSE(Image{}.WritePng(path));
}
