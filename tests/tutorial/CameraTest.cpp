// The camera helpers: viewing a target and coming back, focus and zoom, panning within bounds, pivot, marker scale.
#include "TutorialFixture.h"

#include <cmath>

#include "engine/physics/SmoothFollow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tutorial/CameraPan.h"
#include "tutorial/CameraPivot.h"
#include "tutorial/FocusOn.h"
#include "tutorial/ThesholdScaler.h"
#include "tutorial/ViewTarget.h"

namespace {

// Steps a small world in frames of 1/32 s and checks where the camera rig, the zoom or a scale
// stands after a set time. ViewTarget and FocusOn steer by swapping the target of a SmoothFollow
// on the rig, while CameraPan moves its own object from pointer events. The pivot and the marker
// react to the cook's position. Each fixture builds its objects in one batch and runs a frame
// before the test begins. Horizontal leaves height out, so distances are measured along the
// ground.
float Horizontal(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A rig following the cook, the main camera under it with the view helper, and a table far off.
class ViewTargetTest : public TutorialWorldTest {
protected:
    void SetUp() override {
        TutorialWorldTest::SetUp();
        world->BeginBatch();
        cook = world->CreateObject("MainPlayer");
        table = world->CreateObject("Table");
        table->transform().SetPosition({12, 0, 8});
        second = world->CreateObject("VipTable");
        second->transform().SetPosition({-12, 0, 8});
        engine::SceneObject* rig = world->CreateObject("CameraRig");
        follow = rig->AddComponent<engine::SmoothFollow>();
        follow->target = cook;
        follow->smoothDampTime = 0.2f;
        engine::SceneObject* cam = world->CreateObject("Main Camera", &rig->transform());
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        view = cam->AddComponent<ViewTarget>();
        // The helper is never handed the cook; its way back has to come from the target the follow
        // already holds.
        view->smoothPosition = follow;
        // A speed becomes a damping time of 1 minus the speed: 0.6 gives 0.4 on the way out and
        // 0.3 gives 0.7 on the way back. Both differ from the normal 0.2, so the tests can tell
        // the three phases apart.
        view->moveSpeed = 0.6f;
        view->moveBackSpeed = 0.3f;
        world->EndBatch();
        Frames(1);
    }

    engine::Vector3 Rig() const { return follow->transform().position(); }

    engine::SceneObject* cook = nullptr;
    engine::SceneObject* table = nullptr;
    engine::SceneObject* second = nullptr;
    engine::SmoothFollow* follow = nullptr;
    ViewTarget* view = nullptr;
};

TEST_F(ViewTargetTest, ShowsTheTargetForItsTimeThenReturnsAndRestoresTheSmoothing) {
    view->View(&table->transform(), 1.5f);
    EXPECT_EQ(follow->target.Get(), table);
    EXPECT_NEAR(follow->smoothDampTime, 0.4f, 1e-6f);
    // 1.4 s is just short of the 1.5 s view and a further 0.15 s is just past it, which pins the
    // return between the two checks.
    Seconds(1.4f);
    EXPECT_EQ(follow->target.Get(), table);
    EXPECT_LT(Horizontal(Rig(), table->transform().position()), 1.0f) << "the camera went to the table";
    Seconds(0.15f);
    EXPECT_EQ(follow->target.Get(), cook);
    EXPECT_NEAR(follow->smoothDampTime, 0.7f, 1e-6f) << "heading back at the return speed";

    // The normal smoothing comes back once the rig is within 0.1 of the cook, not before.
    int frames = 0;
    // 400 frames are 12.5 s, a limit that keeps a rig that never arrives from hanging the test;
    // the ASSERT below then fails it.
    while (view->IsViewing() && frames < 400) {
        EXPECT_NEAR(follow->smoothDampTime, 0.7f, 1e-6f);
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(view->IsViewing());
    EXPECT_LE(Horizontal(Rig(), cook->transform().position()), 0.1f);
    EXPECT_NEAR(follow->smoothDampTime, 0.2f, 1e-6f);
    EXPECT_EQ(follow->target.Get(), cook);
}

TEST_F(ViewTargetTest, ASecondViewBeforeTheReturnStillComesBackToTheCook) {
    view->View(&table->transform(), 1.5f);
    Seconds(1.0f);
    // The follow's target is the table at this point, so taking it as the place to return to would
    // lose the cook. The original target and the 0.2 smoothing have to survive a view that begins
    // during another.
    view->View(&second->transform(), 1.5f);
    EXPECT_EQ(follow->target.Get(), second);
    // At 2 s the first view's return, due at 1.5 s, has passed without effect. The second is due
    // at 1 + 1.5 = 2.5 s, and the check after this one comes at 2.6 s.
    Seconds(1.0f);
    EXPECT_EQ(follow->target.Get(), second) << "the first view's return was replaced by the second's";
    Seconds(0.6f);
    EXPECT_EQ(follow->target.Get(), cook);
    Seconds(8);
    EXPECT_FALSE(view->IsViewing());
    EXPECT_NEAR(follow->smoothDampTime, 0.2f, 1e-6f);
}

TEST_F(ViewTargetTest, ReturningNowAndARigWithAnOffset) {
    // With this offset the rig rests 10 units from the cook along the ground, so its distance to
    // the cook itself would never fall to 0.1. The snap puts the rig on its goal before the view
    // starts.
    follow->offset = {0, 10, -10};
    follow->SnapToTarget();
    view->View(&table->transform(), 5);
    Seconds(1);
    view->ViewStartTarget();
    EXPECT_EQ(follow->target.Get(), cook);
    Seconds(8);
    // Arrival is measured against the goal the rig closes in on, so an offset rig gets its smoothing back too.
    EXPECT_FALSE(view->IsViewing());
    EXPECT_NEAR(follow->smoothDampTime, 0.2f, 1e-6f);
    Seconds(5);
    EXPECT_EQ(follow->target.Get(), cook) << "the cancelled timed return does not fire later";
}

// An orthographic town camera whose rig follows a centre point; focus zooms in on a building.
class FocusOnTest : public TutorialWorldTest {
protected:
    void SetUp() override {
        TutorialWorldTest::SetUp();
        world->BeginBatch();
        centre = world->CreateObject("Centre");
        building = world->CreateObject("Building");
        building->transform().SetPosition({5, 0, 5});
        engine::SceneObject* rig = world->CreateObject("CameraRig");
        follow = rig->AddComponent<engine::SmoothFollow>();
        follow->target = centre;
        engine::SceneObject* cam = world->CreateObject("Main Camera", &rig->transform());
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10;
        focus = rig->AddComponent<FocusOn>();
        focus->smoothPosition = follow;
        focus->focusDuration = 1;
        focus->focusOrthoSize = 4;
        world->EndBatch();
        Frames(1);
    }
    engine::SceneObject* centre = nullptr;
    engine::SceneObject* building = nullptr;
    engine::SmoothFollow* follow = nullptr;
    engine::Camera* camera = nullptr;
    FocusOn* focus = nullptr;
};

TEST_F(FocusOnTest, ZoomsLinearlyOntoTheTargetAndBack) {
    focus->FocusOnTarget(&building->transform());
    EXPECT_EQ(follow->target.Get(), building);
    // Halfway through the 1 s zoom from 10 to 4 the size is 10 - 6 * 0.5 = 7; past the end it
    // rests on exactly 4.
    Seconds(0.5f);
    EXPECT_NEAR(camera->orthographicSize, 7, 1e-3f);
    Seconds(0.6f);
    EXPECT_FALSE(focus->IsZooming());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4);

    focus->Unfocus();
    EXPECT_EQ(follow->target.Get(), centre);
    Seconds(0.25f);
    EXPECT_NEAR(camera->orthographicSize, 5.5f, 1e-3f);
    Seconds(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
}

TEST_F(FocusOnTest, ANewZoomStopsTheRunningOne) {
    focus->FocusOnTarget(&building->transform());
    Seconds(0.5f);
    focus->Unfocus();  // from 7 back to 10
    // The new zoom takes its own full second from the size it finds: 7 + 3 * 0.5 = 8.5. Had the
    // first one gone on, it would be pulling the size to 4 at this moment.
    Seconds(0.5f);
    EXPECT_NEAR(camera->orthographicSize, 8.5f, 1e-3f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
}

// A draggable rig over a 1080 x 1920 screen: 28.8 pixels of drag move it by one unit.
class CameraPanTest : public TutorialWorldTest {
protected:
    void SetUp() override {
        TutorialWorldTest::SetUp();
        touch = std::make_shared<engine::EventInput>();
        engine::Input::SetSource(touch);
        world->BeginBatch();
        pan = world->CreateObject("CameraRig")->AddComponent<CameraPan>();
        pan->transform().SetPosition({0, 10, 0});
        pan->minX = -5;
        pan->maxX = 5;
        pan->minZ = -3;
        pan->maxZ = 3;
        world->EndBatch();
        Frames(1);
    }
    // Run after each pointer event, so that press, move and release reach the pan in separate
    // frames.
    void Frame() { Frames(1); }
    engine::Vector3 Rig() const { return pan->transform().position(); }

    static constexpr float Unit = 0.015f * 1920;
    std::shared_ptr<engine::EventInput> touch;
    CameraPan* pan = nullptr;
};

TEST_F(CameraPanTest, DragMovesTheRigTurnedWithTheCameraAndClampsToTheBounds) {
    touch->PointerDown({500, 500});
    Frame();
    touch->PointerMove({500 + 2 * Unit, 500});
    Frame();
    // Two units right on screen, turned 30 degrees about up: x = 2 cos 30, z = -2 sin 30.
    EXPECT_NEAR(Rig().x, 1.7320508f, 1e-4f);
    EXPECT_NEAR(Rig().z, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Rig().y, 10);

    // Unbounded, 20 units would put the rig at about x 17.3, z -10; each axis is cut to its own
    // limit.
    touch->PointerMove({500 + 20 * Unit, 500});
    Frame();
    EXPECT_FLOAT_EQ(Rig().x, 5);
    EXPECT_FLOAT_EQ(Rig().z, -3);
    // One unit back from the bound gives 5 - cos 30 = 4.134. Movement counts from the pointer's
    // last position, so the distance dragged past the bound need not be undone first; measured
    // from the press, 19 units would still sit at 5.
    touch->PointerMove({500 + 19 * Unit, 500});
    Frame();
    EXPECT_NEAR(Rig().x, 5 - 0.8660254f, 1e-4f) << "dragging back moves it at once";
    touch->PointerUp();
    Frame();
    EXPECT_FALSE(pan->IsDragging());
}

TEST_F(CameraPanTest, InvertedDragMovesTheOtherWay) {
    pan->invert = true;
    touch->PointerDown({500, 500});
    Frame();
    touch->PointerMove({500, 500 + Unit});
    Frame();
    // One unit up on screen, negated: (0, 0, -1) turned 30 degrees.
    EXPECT_NEAR(Rig().x, -0.5f, 1e-4f);
    EXPECT_NEAR(Rig().z, -0.8660254f, 1e-4f);
}

TEST_F(CameraPanTest, ADragStartingOnAButtonDoesNotPan) {
    auto* ui = world->CreateObject("Hud");
    ui->AddComponent<engine::Canvas>()->sortingOrder = 10;
    ui->AddComponent<engine::RectTransform>();
    auto* button = world->CreateObject("Button", &ui->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {200, 200};
    // No Button component is added: an image with a rect under the pointer is enough to keep the
    // press from the pan.
    button->AddComponent<engine::Image>();
    Frame();
    const engine::Vector3 at = rect->screenPosition();
    touch->PointerDown({at.x, at.y});
    Frame();
    // 5 units would take the rig to x 4.33, inside the bounds, so a drag that slipped through
    // would be visible.
    touch->PointerMove({at.x + 5 * Unit, at.y});
    Frame();
    Frame();
    EXPECT_FALSE(pan->IsDragging());
    EXPECT_FLOAT_EQ(Rig().x, 0);
    EXPECT_FLOAT_EQ(Rig().z, 0);
}

TEST_F(CameraPanTest, PausesAndAdsStopTheDragUntilAFreshPress) {
    // hold(false) undoes either state and the loop resets the position, so the second case starts
    // like the first.
    struct Case {
        const char* what;
        std::function<void(bool)> hold;
    } cases[] = {{"paused", [this](bool on) { world->SetTimeScale(on ? 0 : 1); }},
                 {"ad showing", [](bool on) { BrindlekitHelper::IsInAd = on; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pan->transform().SetPosition({0, 10, 0});
        touch->PointerDown({500, 500});
        Frame();
        c.hold(true);
        touch->PointerMove({500 + Unit, 500});
        Frame();
        EXPECT_FALSE(pan->IsDragging());
        EXPECT_FLOAT_EQ(Rig().x, 0);
        c.hold(false);
        touch->PointerMove({500 + 2 * Unit, 500});
        Frame();
        EXPECT_FLOAT_EQ(Rig().x, 0) << "the held finger does not resume the drag";
        touch->PointerUp();
        Frame();
        // The new press lands about 42 pixels right of the old pointer. One unit from 600 gives
        // cos 30 = 0.866; counting from the old position would add that gap as a jump.
        touch->PointerDown({600, 500});
        Frame();
        touch->PointerMove({600 + Unit, 500});
        Frame();
        EXPECT_NEAR(Rig().x, 0.8660254f, 1e-4f) << "a fresh press drags from where it went down";
        touch->PointerUp();
        Frame();
    }
}

TEST_F(CameraPanTest, SwitchingThePanOffEndsTheDrag) {
    touch->PointerDown({500, 500});
    Frame();
    // Disabled with the finger still down, the pan drops the drag rather than suspending it: 4
    // units from the press would otherwise come to x 3.46, inside the bounds.
    pan->SetEnabled(false);
    touch->PointerMove({500 + 3 * Unit, 500});
    Frame();
    pan->SetEnabled(true);
    touch->PointerMove({500 + 4 * Unit, 500});
    Frame();
    EXPECT_FLOAT_EQ(Rig().x, 0);
}

TEST_F(TutorialWorldTest, PivotYawsWithTheCooksSidewaysPosition) {
    world->BeginBatch();
    auto* cook = world->CreateObject("MainPlayer");
    cook->AddComponent<MainPlayer>();
    auto* pivot = world->CreateObject("Pivot")->AddComponent<CameraPivot>();
    pivot->transform().SetLocalEulerAngles({30, 10, 0});
    pivot->shiftStrength = 2;
    world->EndBatch();
    Frames(1);
    // The yaw becomes the starting 10 less 3 * 2, which is 4; the cook's z of 7 plays no part and
    // the pitch of 30 stays.
    cook->transform().SetPosition({3, 0, 7});
    Frames(1);
    const engine::Vector3 e = pivot->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 4, 1e-3f);
    // Back at x 0 the yaw is 10 again, so the shift is taken from the starting yaw and does not
    // build up over frames.
    cook->transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_NEAR(pivot->transform().localEulerAngles().y, 10, 1e-3f);
}

TEST_F(TutorialWorldTest, ThresholdMarkerScalesWithDistanceToTheCook) {
    world->BeginBatch();
    auto* cook = world->CreateObject("MainPlayer");
    cook->AddComponent<MainPlayer>();
    auto* marker = world->CreateObject("Marker")->AddComponent<ThesholdScaler>();
    world->EndBatch();
    // The scale holds 0.1 up to 2.5 units and 0.05 from 3.5 on; at 3, midway, it is 0.075. The
    // cook stays at the origin, so the marker's z is the distance.
    struct Case {
        float distance;
        float scale;
    } cases[] = {{0, 0.1f}, {2.5f, 0.1f}, {3, 0.075f}, {3.5f, 0.05f}, {20, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        marker->transform().SetPosition({0, 0, c.distance});
        Frames(1);
        const engine::Vector3 s = marker->transform().localScale();
        EXPECT_NEAR(s.x, c.scale, 1e-5f);
        EXPECT_FLOAT_EQ(s.x, s.y);
        EXPECT_FLOAT_EQ(s.x, s.z);
    }
}

TEST_F(TutorialWorldTest, CameraArrowRegistersAndHidesItself) {
    // The instance stays set after the arrow has switched itself off, so a hidden arrow can still
    // be found through it.
    auto* arrow = world->CreateObject("CameraArrow")->AddComponent<CameraArrow>();
    Frames(1);
    EXPECT_EQ(CameraArrow::Instance.Get(), arrow);
    EXPECT_FALSE(arrow->sceneObject().activeSelf());
}

}  // namespace
