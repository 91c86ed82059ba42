#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <fmt/format.h>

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

namespace {

std::unique_ptr<Mesh> Triangles(int count) {
    auto mesh = std::make_unique<Mesh>(fmt::format("t{}", count));
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    for (int i = 0; i < count; ++i) {
        v.insert(v.end(), {Vector3(i, 0, 0), Vector3(i, 1, 0), Vector3(i + 1, 0, 0)});
        t.insert(t.end(), {uint32_t(3 * i), uint32_t(3 * i + 1), uint32_t(3 * i + 2)});
    }
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    return mesh;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(MeshLod, TheCoarsestLevelTheScreenSizeIsUnderIsDrawn) {
    auto fine = Triangles(8);
    std::shared_ptr<const Mesh> mid = Triangles(4), coarse = Triangles(1);
    fine->SetLods({{mid, 0.1f}, {coarse, 0.02f}});
    ASSERT_EQ(fine->lods().size(), 2u);
    const struct {
        float screen;
        const Mesh* drawn;
    } cases[] = {{1e9f, fine.get()}, {0.5f, fine.get()}, {0.1f, fine.get()}, {0.099f, mid.get()},
                 {0.02f, mid.get()}, {0.019f, coarse.get()}, {0.0f, coarse.get()}};
    for (const auto& c : cases) EXPECT_EQ(&fine->ForScreenSize(c.screen), c.drawn) << c.screen;
    EXPECT_EQ(&coarse->ForScreenSize(0.0f), coarse.get());  // no levels: always itself
}

TEST(MeshLod, LevelsOutOfOrderOrWithoutAMeshAreLeftOut) {
    ScopedLogCapture log;
    auto fine = Triangles(8);
    std::shared_ptr<const Mesh> a = Triangles(4), b = Triangles(2);
    fine->SetLods({{a, 0.1f}, {nullptr, 0.05f}, {b, 0.2f}, {b, 0.0f}, {b, 0.03f}});
    ASSERT_EQ(fine->lods().size(), 2u);
    EXPECT_EQ(fine->lods()[0].mesh, a);
    EXPECT_EQ(fine->lods()[1].mesh, b);
    EXPECT_FLOAT_EQ(fine->lods()[1].below, 0.03f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Mesh 't8': a detail level without a mesh or out of order is left out"));
    EXPECT_EQ(log.lines.size(), 3u);  // one line per level left out
}

TEST(ObjLoader, DetailLevelsBesideTheFileJoinItUntilOneIsMissingOrBroken) {
    const std::string dir = ::testing::TempDir();
    const std::string quad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n";
    const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    WriteText(dir + "lodshape.obj", quad + "v 2 0 0\nf 2 5 3\n");
    WriteText(dir + "lodshape_LOD1.obj", quad);
    WriteText(dir + "lodshape_LOD2.obj", tri);
    WriteText(dir + "lodshape_LOD4.obj", tri);  // after a gap: not part of the chain
    auto mesh = ObjLoader::LoadWithLods(dir + "lodshape.obj");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->lods().size(), 2u);
    EXPECT_EQ(mesh->triangleCount(), 3);
    EXPECT_EQ(mesh->lods()[0].mesh->triangleCount(), 2);
    EXPECT_EQ(mesh->lods()[1].mesh->triangleCount(), 1);
    EXPECT_GT(mesh->lods()[0].below, mesh->lods()[1].below);

    ScopedLogCapture log;
    WriteText(dir + "lodbroken.obj", quad);
    WriteText(dir + "lodbroken_LOD1.obj", "v 0 0 0\n");  // no triangle
    WriteText(dir + "lodbroken_LOD2.obj", tri);
    auto broken = ObjLoader::LoadWithLods(dir + "lodbroken.obj");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->lods().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OBJ '" + dir + "lodbroken_LOD1.obj': no usable triangle; the mesh is missing"));
    EXPECT_EQ(ObjLoader::LoadWithLods(dir + "nothing-here.obj"), nullptr);
}
