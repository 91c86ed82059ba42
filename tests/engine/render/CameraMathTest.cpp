#include <gtest/gtest.h>

#include "engine/render/CameraMath.h"

using namespace engine;

namespace {

struct Pose {
    const char* name;
    CameraState camera;
    Vector2 screen;
};

CameraState Camera(Vector3 position, Vector3 euler, float fov = 60.0f, bool ortho = false) {
    CameraState c;
    c.position = position;
    c.rotation = Quat::Euler(euler);
    c.fieldOfView = fov;
    c.nearClipPlane = 0.3f;
    c.farClipPlane = 500.0f;
    c.orthographic = ortho;
    c.orthographicSize = 6.0f;
    return c;
}

const Pose kPoses[] = {
    {"identity", Camera({0, 0, 0}, {0, 0, 0}), {1280, 720}},
    {"follow camera", Camera({3, 8, -12}, {25, 30, 0}), {1280, 720}},
    {"rolled portrait", Camera({-4, 2, 7}, {-10, 200, 15}, 75.0f), {720, 1280}},
    {"orthographic", Camera({1, 20, 1}, {90, 0, 0}, 60.0f, true), {800, 600}},
};

class CameraMathTest : public ::testing::TestWithParam<Pose> {};

}  // namespace

TEST_P(CameraMathTest, ScreenPointToRayAndWorldToScreenPointInvertEachOther) {
    const auto& [name, camera, screen] = GetParam();
    for (Vector2 px : {Vector2(0, 0), Vector2(screen.x * 0.5f, screen.y * 0.5f), Vector2(screen.x - 1, 13),
                       Vector2(101.5f, screen.y - 7)}) {
        Ray ray = CameraMath::ScreenPointToRay(camera, screen, Vector3(px, 0));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        for (float distance : {0.0f, 1.0f, 37.5f}) {
            Vector3 back = CameraMath::WorldToScreenPoint(camera, screen, ray.GetPoint(distance));
            EXPECT_NEAR(back.x, px.x, 1e-2f) << name;
            EXPECT_NEAR(back.y, px.y, 1e-2f) << name;
        }
    }
    // And the other way round, from world points in front of the camera.
    const Vector3 forward = camera.rotation * Vector3(0, 0, 1);
    const Vector3 right = camera.rotation * Vector3(1, 0, 0);
    for (Vector3 offset : {Vector3(0.0f), right * 2.0f, Vector3(0, -1.5f, 0.7f)}) {
        Vector3 world = camera.position + forward * 10.0f + offset;
        Vector3 screenPoint = CameraMath::WorldToScreenPoint(camera, screen, world);
        Ray ray = CameraMath::ScreenPointToRay(camera, screen, screenPoint);
        // The world point lies on the ray.
        Vector3 toPoint = world - ray.origin;
        EXPECT_LT(glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction)), 1e-3f) << name;
        EXPECT_NEAR(glm::length(CameraMath::ScreenToWorldPoint(camera, screen, screenPoint) - world), 0.0f, 1e-3f);
    }
}

TEST_P(CameraMathTest, MatchesTheGlMatricesTheRendererDrawsWith) {
    const auto& [name, camera, screen] = GetParam();
    Matrix4x4 viewProj = CameraMath::ViewProjection(camera, screen);
    const Vector3 forward = camera.rotation * Vector3(0, 0, 1);
    for (Vector3 offset : {Vector3(0.0f), Vector3(1, 2, 3), Vector3(-2, 0.5f, -1)}) {
        Vector3 world = camera.position + forward * 12.0f + offset;
        Vector4 clip = viewProj * Vector4(world, 1.0f);
        Vector2 pixels = (Vector2(clip) / clip.w * 0.5f + 0.5f) * screen;
        Vector3 expected = CameraMath::WorldToScreenPoint(camera, screen, world);
        EXPECT_NEAR(pixels.x, expected.x, 0.05f) << name;
        EXPECT_NEAR(pixels.y, expected.y, 0.05f) << name;
        EXPECT_GT(clip.z / clip.w, -1.0f);  // in front of the near plane, inside depth range
        EXPECT_LT(clip.z / clip.w, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraMathTest, ::testing::ValuesIn(kPoses), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

TEST(CameraMath, LeftHandedScreenLayout) {
    CameraState camera = Camera({0, 0, 0}, {0, 0, 0});
    const Vector2 screen(1000, 500);
    // +X is right, +Y is up, +Z is ahead; the screen origin is the bottom left.
    Vector3 centre = CameraMath::WorldToScreenPoint(camera, screen, {0, 0, 5});
    EXPECT_NEAR(centre.x, 500, 1e-3f);
    EXPECT_NEAR(centre.y, 250, 1e-3f);
    EXPECT_NEAR(centre.z, 5, 1e-5f);
    EXPECT_GT(CameraMath::WorldToScreenPoint(camera, screen, {1, 0, 5}).x, 500);
    EXPECT_GT(CameraMath::WorldToScreenPoint(camera, screen, {0, 1, 5}).y, 250);
    EXPECT_LT(CameraMath::WorldToScreenPoint(camera, screen, {0, 0, -5}).z, 0);  // behind
    // A yaw of +90 degrees turns the view from +Z to +X.
    camera.rotation = Quat::Euler(0, 90, 0);
    Ray ray = CameraMath::ScreenPointToRay(camera, screen, {500, 250, 0});
    EXPECT_NEAR(ray.direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(ray.origin.x, 0.3f, 1e-5f);  // on the near plane
    // The vertical field of view spans the screen's height.
    camera.rotation = Quat::Identity();
    Vector3 top = CameraMath::WorldToScreenPoint(camera, screen, {0, std::tan(30.0f * Mathf::Deg2Rad) * 5, 5});
    EXPECT_NEAR(top.y, 500, 1e-2f);
}
