// Camera projections: world to viewport and screen with the depth sign, rays through screen points, the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"

using namespace engine;

namespace {

// Projects known points through cameras and back, and checks which camera counts as the main one
// and where a camera takes its pixel size from. Screen is global state, so the fixture resets it
// before and after each test to keep a changed size from leaking into others. After a reset the
// screen is 1080 by 1920, which the expected aspect and pixel values rely on. Cameras are built by
// MakeCamera inside the test's own world.
struct CameraFixture : ::testing::Test {
    World world;
    CameraFixture() { Screen::Reset(); }
    ~CameraFixture() override { Screen::Reset(); }

    // The tag defaults to MainCamera, so a camera made without a tag argument is a candidate for
    // Camera::main(). Pass "Untagged" to keep it out.
    Camera* MakeCamera(const char* name, Vector3 pos, Vector3 euler, bool ortho = false, const char* tag = "MainCamera") {
        SceneObject* o = world.CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(pos);
        o->transform().SetEulerAngles(euler);
        auto* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
};

// The tolerance is absolute and applies to each axis separately, so pixel-sized values need a
// looser one than viewport values.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace

TEST_F(CameraFixture, WorldToViewportKeepsTheSideOfTheCameraInTheDepthSign) {
    // Half the field of view gives the half height per unit of depth: t is about 0.577, so at
    // depth 10 the top edge is at y 5.77 and the right edge at x 5.77 × 0.5625 = 3.25.
    const float t = std::tan(30.0f * Mathf::Deg2Rad);  // fov 60
    const float aspect = 1080.0f / 1920.0f;
    Camera* persp = MakeCamera("Persp", {0, 0, 0}, {0, 0, 0});
    Camera* ortho = MakeCamera("Ortho", {0, 0, 0}, {0, 0, 0}, true, "Untagged");
    // The size is half the view height: y 5 is the top edge and x 5 × 0.5625 = 2.81 the right
    // edge, at any depth.
    ortho->orthographicSize = 5;
    Camera* turned = MakeCamera("Turned", {1, 2, 3}, {0, 90, 0}, false, "Untagged");  // looks along +x
    // The z of the expected viewport point is the signed distance along the camera's forward axis,
    // not a 0 to 1 value. Perspective divides by that depth, so a point behind comes out mirrored:
    // the right edge at depth -10 lands on x 0. Orthographic projection has no such division and
    // keeps x at 1.
    struct Case {
        const char* name;
        Camera* cam;
        Vector3 world;
        Vector3 viewport;
    } cases[] = {
        {"centre in front", persp, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge", persp, {0, 10 * t, 10}, {0.5f, 1, 10}},
        {"right edge", persp, {10 * t * aspect, 0, 10}, {1, 0.5f, 10}},
        {"behind: negative depth, mirrored", persp, {10 * t * aspect, 0, -10}, {0, 0.5f, -10}},
        {"on the camera plane stays finite", persp, {0, 0, 0}, {0.5f, 0.5f, 0}},
        {"ortho top edge", ortho, {0, 5, 3}, {0.5f, 1, 3}},
        {"ortho behind is not mirrored", ortho, {5 * aspect, 0, -2}, {1, 0.5f, -2}},
        {"yawed camera", turned, {11, 2, 3}, {0.5f, 0.5f, 10}},
        {"yawed camera, behind", turned, {-9, 2, 3}, {0.5f, 0.5f, -10}},
    };
    for (const auto& c : cases) ExpectNear(c.cam->WorldToViewportPoint(c.world), c.viewport, c.name);

    // The viewport point (0.5, 1) scales by 1080 and 1920 to pixel (540, 1920), while the depth
    // passes through unscaled.
    const Vector3 s = persp->WorldToScreenPoint({0, 10 * t, 10});
    ExpectNear(s, {540, 1920, 10}, "screen pixels from the bottom-left", 1e-2f);
}

TEST_F(CameraFixture, ScreenRaysAndViewportPointsInvertTheProjection) {
    // Each projection gets its own tilted and offset camera, so a mistake in rotation or
    // translation cannot cancel out as it could at the origin.
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho ? "O" : "P", {2, 5, -8}, {30, 20, 0}, ortho);
        for (Vector2 sp : {Vector2{540, 960}, Vector2{10, 1900}, Vector2{1000, 30}}) {
            const Ray ray = cam->ScreenPointToRay(sp);
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
            // A point 12 units along the ray must project back to the pixel the ray came from; the
            // unit direction checked above is what makes 12 a distance.
            const Vector3 hit = cam->WorldToScreenPoint(ray.GetPoint(12));
            EXPECT_NEAR(hit.x, sp.x, 0.05f) << ortho;
            EXPECT_NEAR(hit.y, sp.y, 0.05f) << ortho;
            EXPECT_GT(hit.z, 0) << ortho;
        }
        const Vector3 world{3, 4, 6};
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world, "viewport round trip", 1e-3f);
    }
}

TEST_F(CameraFixture, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Untagged", {}, {}, false, "Untagged");
    Camera* first = MakeCamera("First", {}, {});
    Camera* second = MakeCamera("Second", {}, {});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // creation order, not enabling order
    EXPECT_EQ(Camera::main(), first);
    // A frame runs between Destroy and the check, so the test does not rely on the camera
    // vanishing at once.
    world.Destroy(&first->sceneObject());
    world.Step(1.0f / 30);
    EXPECT_EQ(Camera::main(), second);
    // The two left are the untagged camera and the second one: allCameras ignores tags, unlike
    // main.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraFixture, ARenderTextureSetsSizeAndAspect) {
    Camera* cam = MakeCamera("Rig", {}, {});
    EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
    // The texture replaces the screen as the source of size: aspect is 128 / 64 = 2, and a centred
    // point lands on x 64 instead of 540.
    cam->targetTexture = std::make_shared<RenderTexture>(128, 64);
    EXPECT_EQ(cam->pixelWidth(), 128);
    EXPECT_EQ(cam->pixelHeight(), 64);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 64.0f, 1e-4f);
    cam->Render();
    cam->Render();
    // Taking the requests returns the count and sets it back to zero, so each Render is reported
    // once.
    EXPECT_EQ(cam->TakeRenderRequests(), 2);
    EXPECT_EQ(cam->TakeRenderRequests(), 0);
    Screen::SetSize(0, 100);  // refused
    EXPECT_EQ(Screen::width(), 1080);
}
