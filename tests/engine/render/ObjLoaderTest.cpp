#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/ObjLoader.h"

using namespace engine;

namespace {

// A unit square in the z = 1 plane, facing the viewer at the origin in the file's right-handed
// space (+Z towards the viewer, counter-clockwise fronts).
constexpr const char* kSquare = R"(# square
o Square
v 0 0 1
v 1 0 1
v 1 1 1
v 0 1 1
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
usemtl none
s off
f 1/1/1 2/2/1 3/3/1 4/4/1
)";

Vector3 FaceNormal(const Mesh& m, size_t tri) {
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    return glm::cross(v[t[tri * 3 + 1]] - v[t[tri * 3]], v[t[tri * 3 + 2]] - v[t[tri * 3]]);
}

}  // namespace

TEST(ObjLoader, MirrorsIntoGameSpaceAndKeepsFrontsFacingOut) {
    ScopedLogCapture log;
    auto mesh = ObjLoader::Parse(kSquare, "square.obj");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(mesh->vertexCount(), 4);
    ASSERT_EQ(mesh->triangleCount(), 2);    // the quad becomes a fan of two
    EXPECT_EQ(mesh->boundsMin().z, -1.0f);  // z flips
    for (const auto& n : mesh->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    // In game space the face normal (clockwise front) must agree with the stored normal.
    for (size_t i = 0; i < 2; ++i) EXPECT_GT(glm::dot(FaceNormal(*mesh, i), Vector3(0, 0, -1)), 0.0f);
    EXPECT_EQ(mesh->uv()[0], Vector2(0, 0));
}

TEST(ObjLoader, NegativeIndicesAndMissingNormals) {
    auto mesh = ObjLoader::Parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", "relative.obj");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->triangleCount(), 1);
    // Normals are computed from the winding: the file's counter-clockwise front faces +Z there,
    // which is -Z here.
    EXPECT_NEAR(mesh->normals()[0].z, -1.0f, 1e-5f);
}

TEST(ObjLoader, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    struct Case {
        const char* line;
    };
    const Case cases[] = {{"f 1 2 9"},   {"f 0 1 2"},    {"f 1 2"},
                          {"v 1 nan 0"}, {"v 1 2"},      {"vt x y"},
                          {"f 1/7 2 3"}, {"f 1//9 2 3"}, {"f 1 2 99999999999999999999"}};
    for (const Case& c : cases) {
        ScopedLogCapture log;
        std::string text = std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\n") + c.line + "\nf 1 2 3\n";
        auto mesh = ObjLoader::Parse(text, "bad.obj");
        ASSERT_NE(mesh, nullptr) << c.line;
        EXPECT_EQ(mesh->triangleCount(), 1) << c.line;
        ASSERT_EQ(log.lines.size(), 1u) << c.line;
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines[0].text.find("line 4"), std::string::npos) << log.lines[0].text;
        EXPECT_TRUE(mesh->IsValid());
    }
}

TEST(ObjLoader, NoUsableTriangleGivesNullAndAnError) {
    for (const char* text : {"", "v 1 2 3\n", "garbage\n\x01\x02", "f 1 2 3\n"}) {
        ScopedLogCapture log;
        EXPECT_EQ(ObjLoader::Parse(text, "empty.obj"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "OBJ 'empty.obj': no usable triangle; the mesh is missing"));
    }
}

TEST(ObjLoader, MissingFileIsAnError) {
    ScopedLogCapture log;
    EXPECT_EQ(ObjLoader::Load("/nonexistent/dir/mesh.obj"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OBJ '/nonexistent/dir/mesh.obj': the file cannot be opened"));
}

TEST(ObjLoader, ManyBadLinesAreSummarised) {
    ScopedLogCapture log;
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    for (int i = 0; i < 20; ++i) text += "f 7 8 9\n";
    auto mesh = ObjLoader::Parse(text, "noisy.obj");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(log.lines.size(), 6u);  // five lines named, then one count
    EXPECT_TRUE(log.Contains("OBJ 'noisy.obj': 20 bad lines in all were skipped"));
}
