// The static batcher without a GL context: what it merges, what it leaves alone, and how a batch
// follows its pieces' lifecycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "AllocationScope.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "engine/render/components/StaticBatcher.h"

using namespace engine;

namespace {

// Every test follows one path: Piece creates objects, Gather fills a RenderList and builds the
// batches, then the test reads both. All pieces start out with the one mesh cube_, so a draw item
// that uses another mesh counts as a merged one.
class StaticBatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        batcher_.Clear();
        cube_ = std::shared_ptr<Mesh>(MeshPrimitives::Cube());
    }
    // Runs before the members are destroyed, so the batches are dropped while the engine and the
    // cube mesh still exist.
    void TearDown() override { batcher_.Clear(); }

    // The object gets no parent, so the local position, rotation and scale given here are also its
    // world placement. The returned pointer does not own anything; a test that wants the piece
    // gone destroys its game object and runs a frame.
    MeshRenderer* Piece(const char* name, Vector3 position, std::shared_ptr<Material> material, bool isStatic = true,
                        Vector3 scale = Vector3(1.0f), Quaternion rotation = Quaternion(1, 0, 0, 0)) {
        GameObject* go = GameObject::Create(name);
        go->SetStatic(isStatic);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalRotation(rotation);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetMesh(cube_);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterial = std::move(material);
        return r;
    }
    // Each call makes a separate material, even for equal colours. Tests that need pieces to share
    // one pass the same pointer to Piece.
    static std::shared_ptr<Material> Lit(Color c, ShaderKind kind = ShaderKind::Lit) {
        auto m = std::make_shared<Material>(kind, "M");
        m->SetColor(c);
        return m;
    }
    /// Items of `list` drawn with `mesh` (the sources' own mesh) and merged ones.
    static int CountMesh(const RenderList& list, const Mesh* mesh) {
        return static_cast<int>(
            std::count_if(list.items().begin(), list.items().end(), [&](const DrawItem& i) { return i.mesh == mesh; }));
    }
    // Counts whatever is not drawn with cube_, so it holds only while every unmerged piece still
    // uses that mesh.
    int Merged(const RenderList& list) const {
        return static_cast<int>(list.items().size()) - CountMesh(list, cube_.get());
    }

    // Declared first, so the engine is constructed before the mesh, list and batcher and destroyed
    // after them.
    Engine engine_;
    std::shared_ptr<Mesh> cube_;
    RenderList list_;
    StaticBatcher batcher_;
};

}  // namespace

TEST_F(StaticBatcherTest, MergedGeometryIsThePiecesWorldGeometryWithTheirColours) {
    auto red = Lit(Color{1, 0, 0, 1});
    auto blue = Lit(Color{0, 0, 1, 1});
    // Both pieces have uneven scales and a rotation, so that wrongly transformed normals would
    // differ from the expected ones; with plain translation any normal matrix would pass.
    MeshRenderer* a = Piece("A", Vector3(1, 2, 3), red, true, Vector3(2, 1, 0.5f), Quat::Euler(0, 30, 0));
    MeshRenderer* b = Piece("B", Vector3(4, 0, 6), blue, true, Vector3(1, 3, 1), Quat::Euler(10, 0, 45));
    Piece("Mover", Vector3(0, 0, 0), red, false);
    batcher_.Gather(list_);

    ASSERT_EQ(batcher_.Batches().size(), 1u);  // one colour batch: the colours ride on the vertices
    const StaticBatch& batch = *batcher_.Batches()[0];
    EXPECT_EQ(list_.items().size(), 2u);  // the batch and the non-static piece
    EXPECT_EQ(CountMesh(list_, cube_.get()), 1);
    EXPECT_EQ(batcher_.batchedRenderers(), 2);
    const Mesh& merged = batch.mesh;
    ASSERT_EQ(merged.vertexCount(), 2 * cube_->vertexCount());
    ASSERT_EQ(merged.triangleCount(), 2 * cube_->triangleCount());
    ASSERT_EQ(merged.colors().size(), merged.vertices().size());
    EXPECT_TRUE(merged.IsValid());
    // The piece colours are already in the vertices, so the batch material has to be neutral.
    EXPECT_EQ(batch.material->color(), Color::White());
    // Members in join order; each slice is its source under its transform.
    for (size_t k = 0; k < batch.members.size(); ++k) {
        // The test does not assume which piece joined first: it asks slot k for its renderer and
        // checks the slice against that one.
        MeshRenderer* r = batch.members[k].renderer;
        ASSERT_TRUE(r == a || r == b);
        const Matrix4x4 m = r->transform()->localToWorldMatrix();
        // Normals need the inverse transpose under uneven scale. The result is not renormalised,
        // and the merged normals must match it as it is: a unit normal along A's x axis, scaled by
        // 2, comes out 0.5 long.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        // Slices lie end to end, so member 0 starts at vertex 0 and member 1 at the cube's vertex
        // count.
        const int base = static_cast<int>(k) * cube_->vertexCount();
        for (int i = 0; i < cube_->vertexCount(); ++i) {
            const Vector3 world = Vector3(m * Vector4(cube_->vertices()[i], 1.0f));
            EXPECT_LT(glm::length(merged.vertices()[base + i] - world), 1e-5f);
            EXPECT_LT(glm::length(merged.normals()[base + i] - nm * cube_->normals()[i]), 1e-5f);
            EXPECT_EQ(merged.uv()[base + i], cube_->uv()[i]);
            EXPECT_EQ(merged.colors()[base + i], r->sharedMaterial->color());
        }
        // The triangle order is kept, and each index is shifted by base so that it points into the
        // member's own slice.
        for (int t = 0; t < cube_->triangleCount() * 3; ++t)
            EXPECT_EQ(merged.triangles()[k * cube_->triangles().size() + t], cube_->triangles()[t] + base);
    }
    // The merged box is the pieces' world box: what culling tests.
    for (MeshRenderer* r : {a, b}) {
        const Matrix4x4 m = r->transform()->localToWorldMatrix();
        // Every transformed vertex must lie inside the merged box, since a corner outside it could
        // get a visible piece culled. The 1e-5 margin absorbs rounding.
        for (const Vector3& v : cube_->vertices()) {
            const Vector3 w = Vector3(m * Vector4(v, 1.0f));
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(w, merged.boundsMin() - 1e-5f)));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(w, merged.boundsMax() + 1e-5f)));
        }
    }
}

// Each case takes one static piece that would be merged, changes one thing before the first Gather
// and checks where it ends up. A single piece is enough to form a batch, as the plain case shows.
TEST_F(StaticBatcherTest, WhatIsNeverBatched) {
    auto plain = Lit(Color{0.5f, 0.5f, 0.5f, 1});
    auto mapped = Lit(Color::White());
    mapped->SetMainTexture(Texture::Solid(Color{1, 0, 0, 1}, "Red"));
    struct Case {
        const char* name;
        std::function<void(MeshRenderer*)> make;
        bool batched;
    };
    const Case cases[] = {
        {"plain static", [](MeshRenderer*) {}, true},
        {"not static", [](MeshRenderer* r) { r->gameObject()->SetStatic(false); }, false},
        {"property block",
         [](MeshRenderer* r) {
             MaterialPropertyBlock block;
             block.SetColor("_BaseColor", Color{0, 1, 0, 1});
             r->SetPropertyBlock(block);
         },
         false},
        {"own material copy", [](MeshRenderer* r) { r->material()->SetColor(Color{0, 1, 0, 1}); }, false},
        {"transparent", [](MeshRenderer* r) { r->sharedMaterial = Lit(Color{1, 1, 1, 0.5f}, ShaderKind::Transparent); },
         false},
        {"crackable", [](MeshRenderer* r) { r->sharedMaterial = Lit(Color::White(), ShaderKind::Crackable); }, false},
        {"scaled to nothing", [](MeshRenderer* r) { r->transform()->SetLocalScale(Vector3(1, 0, 1)); }, false},
        {"mapped material (a batch of its own)", [&](MeshRenderer* r) { r->sharedMaterial = mapped; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The batcher is shared by all cases while the list is local, so only the batcher has to
        // be emptied here.
        batcher_.Clear();
        RenderList list;
        MeshRenderer* r = Piece("Piece", Vector3(0.0f), plain);
        c.make(r);
        batcher_.Gather(list);
        EXPECT_EQ(batcher_.batchedRenderers(), c.batched ? 1 : 0);
        // Together with the count above, this shows that the piece is drawn exactly one way:
        // inside a batch, or as its own cube item.
        EXPECT_EQ(CountMesh(list, cube_.get()), c.batched ? 0 : 1);
        if (c.batched && r->sharedMaterial == mapped) {
            ASSERT_EQ(batcher_.Batches().size(), 1u);
            // A textured material is used as it is, so this batch needs no vertex colours.
            EXPECT_FALSE(batcher_.Batches()[0]->colored);
            EXPECT_EQ(batcher_.Batches()[0]->material, mapped);  // drawn with its map
            EXPECT_TRUE(batcher_.Batches()[0]->mesh.colors().empty());
        }
        // Gather finds the renderers by itself, so a piece left over from this case would be
        // counted in the next. The frame lets the destruction complete.
        Object::Destroy(r->gameObject());
        engine_.Frame(0.02f);
    }
}

TEST_F(StaticBatcherTest, PiecesThatChangeAfterMergingAreDrawnOnTheirOwn) {
    auto grey = Lit(Color{0.5f, 0.5f, 0.5f, 1});
    // Same colour as grey but a different object, so the swap below changes the material's
    // identity and not its look.
    auto other = Lit(Color{0.5f, 0.5f, 0.5f, 1});
    MeshRenderer* moved = Piece("Moved", Vector3(0.0f), grey);
    MeshRenderer* blocked = Piece("Blocked", Vector3(1, 0, 0), grey);
    MeshRenderer* copied = Piece("Copied", Vector3(2, 0, 0), grey);
    MeshRenderer* swapped = Piece("Swapped", Vector3(3, 0, 0), grey);
    MeshRenderer* shadowless = Piece("Shadowless", Vector3(4, 0, 0), grey);
    Piece("Stays", Vector3(5, 0, 0), grey);
    batcher_.Gather(list_);
    // All six must share the starting state, or the changes below would not test leaving a batch.
    ASSERT_EQ(batcher_.batchedRenderers(), 6);

    ScopedLogCapture log;
    moved->transform()->SetLocalPosition(Vector3(0, 1, 0));
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", Color{0, 1, 0, 1});
    blocked->SetPropertyBlock(block);
    // The returned material is ignored on purpose: asking for it is enough to take the piece out
    // of its batch, even with nothing edited.
    copied->material();
    swapped->sharedMaterial = other;
    shadowless->castShadows = false;
    list_.Clear();
    batcher_.Gather(list_);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "StaticBatcher: static object \"Moved\" moved; it is drawn on its own from now on"));
    // The swapped and shadowless pieces join batches that match them now; the others are on their own.
    EXPECT_EQ(CountMesh(list_, cube_.get()), 3);
    // Swapped, Shadowless and Stays. Moved, Blocked and Copied make up the three cube items
    // counted above.
    EXPECT_EQ(batcher_.batchedRenderers(), 3);
    // Swapped shares a batch with Stays because equal-looking materials can merge even when they
    // are different objects. Shadowless needs its own, as castShadows differs.
    EXPECT_EQ(Merged(list_), 2);  // grey, shadowless grey
    // A moved piece is not taken back, even standing still.
    list_.Clear();
    batcher_.Gather(list_);
    EXPECT_EQ(CountMesh(list_, cube_.get()), 3);

    // A shared material that changes colour: its pieces leave rather than show the old colour.
    grey->SetColor(Color{1, 0, 0, 1});
    // Swapped now uses this material, so both have to change for every merged piece to be
    // affected.
    other->SetColor(Color{1, 0, 0, 1});
    list_.Clear();
    batcher_.Gather(list_);
    // Unlike the swapped material earlier, a recoloured one does not rejoin a batch within the
    // same Gather, so all six pieces are drawn as cubes.
    EXPECT_EQ(Merged(list_), 0);
    EXPECT_EQ(CountMesh(list_, cube_.get()), 6);
}

TEST_F(StaticBatcherTest, DisabledDeactivatedAndDestroyedPiecesLeaveTheirBatch) {
    auto grey = Lit(Color{0.5f, 0.5f, 0.5f, 1});
    MeshRenderer* disabled = Piece("Disabled", Vector3(0.0f), grey);
    MeshRenderer* hidden = Piece("Hidden", Vector3(1, 0, 0), grey);
    MeshRenderer* destroyed = Piece("Destroyed", Vector3(2, 0, 0), grey);
    Piece("Kept", Vector3(3, 0, 0), grey);
    batcher_.Gather(list_);
    ASSERT_EQ(batcher_.Batches().size(), 1u);
    // This reference is read after later Gathers, so the test relies on the batch object staying
    // in place while its mesh is rebuilt. It is not touched once the last piece is gone.
    const StaticBatch& batch = *batcher_.Batches()[0];
    const int perPiece = cube_->triangleCount();
    EXPECT_EQ(batch.mesh.triangleCount(), 4 * perPiece);

    {
        // Steady frames merge nothing and allocate nothing.
        list_.Clear();
        // One uncounted pass first, so that buffers which grow on first use do not show up in the
        // count.
        batcher_.Gather(list_);
        rendertest::AllocationScope allocations;
        for (int i = 0; i < 5; ++i) {
            list_.Clear();
            batcher_.Gather(list_);
        }
        EXPECT_EQ(allocations.count(), 0u);
    }

    disabled->SetEnabled(false);
    list_.Clear();
    batcher_.Gather(list_);
    // Disabling takes effect at the next Gather: four pieces less one.
    EXPECT_EQ(batch.mesh.triangleCount(), 3 * perPiece);
    hidden->gameObject()->SetActive(false);
    Object::Destroy(destroyed->gameObject());
    // Destroy is followed by a frame so that the object is really gone when Gather runs. Hidden
    // and Destroyed then leave together, and one of the three members remains.
    engine_.Frame(0.02f);
    list_.Clear();
    batcher_.Gather(list_);
    ASSERT_EQ(batcher_.Batches().size(), 1u);
    EXPECT_EQ(batch.members.size(), 1u);
    EXPECT_EQ(batch.mesh.triangleCount(), perPiece);
    // The merged piece left is "Kept": its world box is the batch's.
    EXPECT_NEAR(batch.mesh.boundsMin().x, 2.5f, 1e-5f);

    // Shown again, a piece joins again; with none left the batch goes.
    disabled->SetEnabled(true);
    list_.Clear();
    batcher_.Gather(list_);
    // Kept and Disabled; Hidden is still inactive.
    EXPECT_EQ(batch.mesh.triangleCount(), 2 * perPiece);
    // Loops over a copy, so that destroying objects cannot disturb the live list while it is being
    // walked.
    for (MeshRenderer* r : std::vector<MeshRenderer*>(MeshRenderer::Live().begin(), MeshRenderer::Live().end()))
        Object::Destroy(r->gameObject());
    engine_.Frame(0.02f);
    list_.Clear();
    batcher_.Gather(list_);
    EXPECT_TRUE(batcher_.Batches().empty());
    EXPECT_TRUE(list_.items().empty());
}

TEST_F(StaticBatcherTest, PiecesFarApartGoToBatchesOfTheirOwnCells) {
    auto grey = Lit(Color{0.5f, 0.5f, 0.5f, 1});
    // Three cells away along one axis, so There and Aside cannot fall into the cell at the origin,
    // nor into each other's.
    const float far = StaticBatcher::kCellSize * 3;
    Piece("Here", Vector3(1, 0, 1), grey);
    Piece("AlsoHere", Vector3(3, 0, 2), grey);
    Piece("There", Vector3(1, 0, far), grey);
    Piece("Aside", Vector3(far, 0, 1), grey);
    // Placed between Here and AlsoHere, so the layer is the only thing that can keep it out of
    // their batch.
    GameObject* layered = Piece("OtherLayer", Vector3(2, 0, 1), grey)->gameObject();
    layered->SetLayer(8);
    batcher_.Gather(list_);
    ASSERT_EQ(batcher_.Batches().size(), 4u);
    for (const auto& batch : batcher_.Batches()) {
        // No batch spans more than a cell (plus the half size of a piece): culling stays per cell.
        const Vector3 size = batch->mesh.boundsMax() - batch->mesh.boundsMin();
        // Centres lie within one cell and a unit cube reaches 0.5 past its centre on either side,
        // which adds up to the extra 1.
        EXPECT_LE(size.x, StaticBatcher::kCellSize + 1.0f);
        EXPECT_LE(size.z, StaticBatcher::kCellSize + 1.0f);
        // Here and AlsoHere share the batch at layer 0, cell (0, 0); There, Aside and OtherLayer
        // are alone in theirs.
        EXPECT_EQ(batch->members.size(), batch->layer == 0 && batch->cell == glm::ivec2(0, 0) ? 2u : 1u);
    }
}

TEST_F(StaticBatcherTest, SceneFilesAndCopiesCarryTheStaticFlag) {
    ScopedLogCapture log;
    RegisterRenderTypes();
    // Only the parent carries the flag; the child leaves it out, to show that it is not inherited.
    auto prefab = LoadPrefabText(R"({"objects": [{"name": "Wall", "static": true, "children": [{"name": "Door"}]}]})",
                                 "static.json");
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(prefab->root(), nullptr);
    GameObject* copy = Instantiate(prefab.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isStatic());
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->isStatic());  // the flag is per object
    // A value of the wrong type fails the whole load instead of being read as true or ignored, and
    // the error names both the file and the object.
    EXPECT_EQ(LoadPrefabText(R"({"objects": [{"name": "Bad", "static": "yes"}]})", "bad.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json: Bad: \"static\" must be true or false"));
}

TEST_F(StaticBatcherTest, CoarseLevelsSwapEveryPieceOnlyWhereTheLargestWouldSwapOnItsOwn) {
    std::shared_ptr<Mesh> sphere(MeshPrimitives::Sphere(16, 12));
    std::shared_ptr<const Mesh> mid(MeshPrimitives::Sphere(10, 8)), coarse(MeshPrimitives::Sphere(6, 4));
    // Each entry pairs a coarser mesh with a screen size threshold, in falling order: the ball on
    // its own keeps full detail down to 0.08.
    sphere->SetLods({{mid, 0.08f}, {coarse, 0.025f}});
    MeshRenderer* ball = Piece("Ball", Vector3(10, 0, 0), Lit(Color{0, 1, 0, 1}), true, Vector3(3.0f));
    // Piece assigned the cube, so the sphere has to replace it before the first Gather.
    ball->GetComponent<MeshFilter>()->SetMesh(sphere);
    Piece("Box", Vector3(20, 0, 5), Lit(Color{1, 0, 0, 1}));  // the same ground cell
    batcher_.Gather(list_);
    ASSERT_EQ(batcher_.Batches().size(), 1u);
    const StaticBatch& batch = *batcher_.Batches()[0];
    const Mesh& full = batch.mesh;
    ASSERT_EQ(full.lods().size(), 2u);
    // The cube has no coarser version, so it goes into each level unchanged and only the ball's
    // share shrinks.
    EXPECT_EQ(full.lods()[0].mesh->triangleCount(), cube_->triangleCount() + mid->triangleCount());
    EXPECT_EQ(full.lods()[1].mesh->triangleCount(), cube_->triangleCount() + coarse->triangleCount());
    EXPECT_TRUE(full.lods()[1].mesh->IsValid());

    // Walk the camera away along the line through both pieces: while the ball on its own would
    // still be drawn in full, so is the batch; far off, the coarsest level takes over.
    const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
    const Vector3 centre = (full.boundsMin() + full.boundsMax()) * 0.5f;
    const float batchRadius = glm::length((full.boundsMax() - full.boundsMin()) * 0.5f);
    // The ball is 3 units wide, so its box has half extents of 1.5 and a half diagonal of about
    // 2.6. The batch's radius also spans the box piece and is larger, so the two screen sizes
    // differ at the same camera position.
    const float ballRadius = glm::length(Vector3(1.5f));  // its box's half diagonal, as culling measures it
    int fullSeen = 0;
    // x is the distance to the ball, which sits at x = 10, hence the camera at x + 10. Growing by
    // a tenth each step covers near and far with few samples.
    for (float x = 12.0f; x < 2000.0f; x *= 1.1f) {
        const Vector3 camera(x + 10.0f, 0, 0);
        const float batchScreen = batchRadius / (glm::length(camera - centre) * tanHalf);
        const float ballScreen = ballRadius / (x * tanHalf);
        // Returns either the batch mesh itself or one of its levels, so comparing addresses tells
        // which was chosen.
        const Mesh& drawn = full.ForScreenSize(batchScreen);
        // With a radius of 2.6 and a half angle of 30 degrees, this holds up to about 56 m from
        // the ball.
        if (ballScreen >= 0.08f) {
            EXPECT_EQ(&drawn, &full) << "camera at " << x << " m from the ball";
            ++fullSeen;
        }
        if (ballScreen < 0.002f) {
            EXPECT_EQ(&drawn, full.lods()[1].mesh.get()) << x;
        }
    }
    // Makes sure that the full-detail check above ran at least once.
    EXPECT_GT(fullSeen, 0);

    // Only cubes: nothing coarser to make.
    batcher_.Clear();
    ball->GetComponent<MeshFilter>()->SetMesh(cube_);
    list_.Clear();
    batcher_.Gather(list_);
    ASSERT_EQ(batcher_.Batches().size(), 1u);
    EXPECT_TRUE(batcher_.Batches()[0]->mesh.lods().empty());
}
