// The physics components as scene files describe them: registered names and fields.

#include "PhysicsFixture.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsMesh.h"
#include "engine/physics/RegisterPhysicsTypes.h"

namespace physics_test {
namespace {

struct Context : FieldReadContext {
    std::vector<std::string> errors;
    std::shared_ptr<PhysicsMesh> mesh = PhysicsMesh::Box(Vector3(2.0f));
    void Error(const std::string& message) override { errors.push_back(message); }
    void ResolveLater(const std::string&, std::function<bool(Object*)>) override {}
    std::shared_ptr<Asset> LoadAsset(std::type_index, const std::string&) override { return mesh; }
};

template <typename T>
std::unique_ptr<T> Read(const char* typeName, const char* json, Context& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    EXPECT_NE(info, nullptr) << typeName;
    if (!info) return nullptr;
    std::unique_ptr<Component> made = info->createComponent();
    info->readFields(made.get(), Json::parse(json), ctx);
    return std::unique_ptr<T>(dynamic_cast<T*>(made.release()));
}

class SceneFieldsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterPhysicsTypes();
    }
};

TEST_F(SceneFieldsTest, RigidbodyFieldsReadFromAFile) {
    Context ctx;
    auto rb = Read<Rigidbody>("Rigidbody", R"({"type": "Rigidbody", "mass": 2.5, "drag": 1, "angularDrag": 0.5,
        "useGravity": false, "isKinematic": true, "constraints": ["FreezeRotationX", "FreezeRotationZ"],
        "interpolation": "Interpolate", "automaticCenterOfMass": false, "centerOfMass": [0, 1, 0]})",
                              ctx);
    ASSERT_TRUE(rb);
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
    EXPECT_FLOAT_EQ(rb->drag(), 1.0f);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_FALSE(rb->automaticCenterOfMass());
    EXPECT_EQ(rb->centerOfMass(), Vector3(0, 1, 0));

    for (const char* bad : {R"({"constraints": "FreezeSideways"})", R"({"constraints": 1})", R"({"masss": 1})"}) {
        Context c;
        Read<Rigidbody>("Rigidbody", bad, c);
        EXPECT_FALSE(c.errors.empty()) << bad;
    }
    Context numeric;
    auto byBits = Read<Rigidbody>("Rigidbody", R"({"constraints": 112})", numeric);
    EXPECT_EQ(byBits->constraints(), RigidbodyConstraints::FreezeRotation);
}

TEST_F(SceneFieldsTest, ColliderFieldsReadFromAFile) {
    Context ctx;
    auto box = Read<BoxCollider>("BoxCollider", R"({"size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true,
        "enabled": false, "material": {"friction": 0.2, "bounciness": 0.5, "bounceCombine": "Maximum"}})",
                                 ctx);
    auto capsule = Read<CapsuleCollider>("CapsuleCollider", R"({"radius": 0.3, "height": 1.8, "direction": 2})", ctx);
    auto sphere = Read<SphereCollider>("SphereCollider", R"({"radius": 2})", ctx);
    auto mesh = Read<MeshCollider>("MeshCollider", R"({"sharedMesh": "Meshes/Course", "convex": true})", ctx);
    ASSERT_TRUE(box && capsule && sphere && mesh);
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    EXPECT_EQ(box->size(), Vector3(1, 2, 3));
    EXPECT_EQ(box->center(), Vector3(0, 1, 0));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(box->enabled());
    EXPECT_FLOAT_EQ(box->material().friction, 0.2f);
    EXPECT_EQ(box->material().bounceCombine, PhysicMaterialCombine::Maximum);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_FLOAT_EQ(sphere->radius(), 2.0f);
    EXPECT_EQ(mesh->sharedMesh(), ctx.mesh);
    EXPECT_TRUE(mesh->convex());
}

TEST_F(SceneFieldsTest, PhysicsMeshIsADataAsset) {
    const TypeInfo* info = TypeRegistry::Get().Find("PhysicsMesh");
    ASSERT_NE(info, nullptr);
    auto asset = info->createAsset();
    Context ctx;
    info->readFields(asset.get(), Json::parse(R"({"vertices": [[0,0,0],[0,0,1],[1,0,0]], "indices": [0,1,2]})"), ctx);
    auto* mesh = dynamic_cast<PhysicsMesh*>(asset.get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangleCount(), 1);
    EXPECT_EQ(mesh->Validate(), "");
}

TEST(PhysicMaterialTest, CombineModesPreferTheStrongerMode) {
    using M = PhysicMaterialCombine;
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, M::Average, 0.6f, M::Average), 0.4f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, M::Minimum, 0.6f, M::Average), 0.2f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, M::Multiply, 0.6f, M::Minimum), 0.12f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, M::Average, 0.6f, M::Maximum), 0.6f);
}

}  // namespace
}  // namespace physics_test
