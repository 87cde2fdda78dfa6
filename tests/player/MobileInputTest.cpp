// Touch to joystick: axes under a drag, the centre following past the radius, UI touches, pause, drawing, preference.
#include "PlayerFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/MobileInput.h"

namespace {

// Builds a joystick of canvas, ring and knob around one MobileInput and feeds it scripted touches.
// Each touch needs a following Frame before the axes or the drawing reflect it.
class MobileInputTest : public PlayerTest {
protected:
    MobileInputTest() : touch(std::make_shared<engine::EventInput>()) {
        // The test keeps its own shared pointer to the source, so it can go on sending touches
        // after handing it to the engine.
        engine::Input::SetSource(touch);
        auto* cook = world.CreateObject("MainPlayer");
        input = cook->AddComponent<MobileInput>();
        canvas = world.CreateObject("JoystickCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        ring = world.CreateObject("Ring", &canvas->transform())->AddComponent<engine::RectTransform>();
        knob = world.CreateObject("Knob", &canvas->transform())->AddComponent<engine::RectTransform>();
        // Starts hidden, so a visible canvas in a test means that a press has shown it.
        canvas->SetActive(false);
        input->joystickCanvas = canvas;
        input->joystickBackground = ring;
        input->joystick = knob;
        // Lets the component start before the first touch arrives.
        Frame();
    }

    void Frame() { world.Step(1.0f / 30.0f); }
    // Positions are compared in the screen plane, so the depth is dropped.
    static engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

    // 6% of the 1920-pixel screen height.
    const float radius = 115.2f;
    std::shared_ptr<engine::EventInput> touch;
    MobileInput* input = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::RectTransform* ring = nullptr;
    engine::RectTransform* knob = nullptr;
};

TEST_F(MobileInputTest, DragPastTheRadiusDragsTheCentreAlong) {
    touch->PointerDown({500, 500});
    Frame();
    EXPECT_TRUE(input->isPressingDown);
    EXPECT_FLOAT_EQ(input->maxDist, radius);
    // The press itself sets the centre, so the finger has no offset from it yet.
    EXPECT_EQ(input->GetHorizontalMovementInput(), 0.0f);

    // Three radii to the right: the axes see the full distance, turned by 30 degrees.
    touch->PointerMove({500 + 3 * radius, 500});
    Frame();
    // The offset (3, 0) is turned by 30 degrees to (3 cos 30, -3 sin 30), about (2.598, -1.5). It
    // is not limited to 1, so whoever reads the axes has to expect larger values.
    EXPECT_NEAR(input->GetHorizontalMovementInput(), 0.8660254f * 3, 1e-4f);
    EXPECT_NEAR(input->GetVerticalMovementInput(), -0.5f * 3, 1e-4f);
    // The centre follows until it is one radius behind the finger: 3 radii less 1 gives 2, or
    // 730.4 pixels. The axes above were still measured from the old centre.
    EXPECT_NEAR(input->joystickCenterPos.x, 500 + 2 * radius, 1e-3f);
    EXPECT_NEAR(input->joystickCenterPos.y, 500, 1e-3f);

    // Half a radius back from the dragged centre already steers left.
    touch->PointerMove({500 + 1.5f * radius, 500});
    Frame();
    // With the centre now at 2 radii and the finger at 1.5, the offset is (-0.5, 0), which turns
    // into about (-0.433, 0.25).
    EXPECT_NEAR(input->GetHorizontalMovementInput(), 0.8660254f * -0.5f, 1e-4f);
    EXPECT_NEAR(input->GetVerticalMovementInput(), 0.25f, 1e-4f);

    // Straight up within the radius.
    touch->PointerMove({500 + 2 * radius, 500 + 0.5f * radius});
    Frame();
    // Within the radius the centre stays where it was. The offset (0, 0.5) turns into (0.25,
    // 0.433), so a straight upward drag also gives a horizontal part.
    EXPECT_NEAR(input->GetHorizontalMovementInput(), 0.25f, 1e-4f);
    EXPECT_NEAR(input->GetVerticalMovementInput(), 0.8660254f * 0.5f, 1e-4f);

    touch->PointerUp();
    Frame();
    EXPECT_FALSE(input->isPressingDown);
    EXPECT_EQ(input->GetHorizontalMovementInput(), 0.0f);
    EXPECT_EQ(input->GetVerticalMovementInput(), 0.0f);
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(MobileInputTest, JoystickIsDrawnAtTheCentreAndTheFinger) {
    touch->PointerDown({300, 400});
    Frame();
    ASSERT_TRUE(canvas->activeSelf());
    touch->PointerMove({300 + 3 * radius, 400});
    Frame();
    // The ring is as wide as the reach of the stick, twice the radius or 230.4 pixels.
    EXPECT_NEAR(ring->sizeDelta.x, 2 * radius, 1e-3f);
    EXPECT_NEAR(ring->sizeDelta.y, 2 * radius, 1e-3f);
    EXPECT_NEAR(knob->sizeDelta.x, 1.15f * radius, 1e-3f);
    const engine::Vector2 ringAt = Flat(ring->transform().position());
    const engine::Vector2 knobAt = Flat(knob->transform().position());
    EXPECT_NEAR(ringAt.x, 300 + 2 * radius, 1e-2f);
    EXPECT_NEAR(ringAt.y, 400, 1e-2f);
    // The knob stays under the finger, one radius from the followed centre, and so sits on the
    // ring's edge.
    EXPECT_NEAR(knobAt.x, 300 + 3 * radius, 1e-2f);
    EXPECT_NEAR(knobAt.y, 400, 1e-2f);
}

TEST_F(MobileInputTest, TouchStartingOnAButtonMovesNothing) {
    auto* ui = world.CreateObject("Hud");
    // The higher sorting order puts this canvas above the joystick's.
    ui->AddComponent<engine::Canvas>()->sortingOrder = 10;
    ui->AddComponent<engine::RectTransform>();
    auto* button = world.CreateObject("Button", &ui->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {200, 200};
    button->AddComponent<engine::Image>();
    Frame();
    // Read after a frame has run, so that the touch uses the button's position on screen as laid
    // out.
    const engine::Vector2 onButton = Flat(rect->screenPosition());

    touch->PointerDown(onButton);
    Frame();
    EXPECT_FALSE(input->isPressingDown);
    // The button is 200 wide, so 400 pixels sideways is well outside it. Where the press began
    // decides, and leaving the button must not start a drag.
    touch->PointerMove(onButton + engine::Vector2(400, 0));  // slides off the button
    Frame();
    Frame();
    EXPECT_FALSE(input->isPressingDown);
    EXPECT_EQ(input->GetHorizontalMovementInput(), 0.0f);
    EXPECT_EQ(input->GetVerticalMovementInput(), 0.0f);
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(MobileInputTest, PausingReleasesTheJoystick) {
    touch->PointerDown({500, 500});
    Frame();
    touch->PointerMove({600, 500});
    Frame();
    // The pause proves nothing unless the joystick was steering before it, so the test stops here
    // if it was not.
    ASSERT_GT(input->GetHorizontalMovementInput(), 0.0f);
    world.SetTimeScale(0);
    // The frame has to run although the time scale is 0, because the release happens in the
    // update.
    Frame();
    EXPECT_FALSE(input->isPressingDown);
    EXPECT_EQ(input->GetHorizontalMovementInput(), 0.0f);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(engine::Input::GetTouchHeld()) << "the engine's input reads as released too";
    // Unpausing with the finger still down does not resume the drag: it needs a new press.
    world.SetTimeScale(1);
    touch->PointerMove({700, 500});
    Frame();
    // The finger is 200 pixels from its first press, so a resumed drag would give a clear value
    // here.
    EXPECT_EQ(input->GetHorizontalMovementInput(), 0.0f);
}

TEST_F(MobileInputTest, DisabledInputGivesZeroAxes) {
    touch->PointerDown({500, 500});
    Frame();
    touch->PointerMove({600, 500});
    Frame();
    input->SetEnabled(false);
    // No frame runs after the input is disabled, so the getters have to check this themselves and
    // not return the last axes.
    EXPECT_EQ(input->GetHorizontalMovementInput(), 0.0f);
    EXPECT_EQ(input->GetVerticalMovementInput(), 0.0f);
    EXPECT_FALSE(input->IsJumpKeyPressed());
}

TEST_F(MobileInputTest, HiddenJoystickStillSteers) {
    auto* manager = world.CreateObject("JoystickManager")->AddComponent<JoystickManager>();
    Frame();
    manager->DisableJoystick();
    // The default passed in is the opposite of the expected value, here and in the check below, so
    // a choice that was never stored would fail.
    EXPECT_EQ(engine::Prefs::GetInt("joystick", 1), 0);
    touch->PointerDown({500, 500});
    Frame();
    touch->PointerMove({600, 500});
    Frame();
    EXPECT_FALSE(canvas->activeSelf());
    // Hiding affects only the drawing; the axes still come from the drag.
    EXPECT_GT(input->GetHorizontalMovementInput(), 0.0f);
    manager->EnableJoystick();
    EXPECT_EQ(engine::Prefs::GetInt("joystick", 0), 1);
}

TEST_F(MobileInputTest, JoystickManagerReadsTheStoredChoiceAndStaysSingle) {
    // Stored before the manager exists, since it reads the choice when it starts.
    engine::Prefs::SetInt("joystick", 0);
    auto* first = world.CreateObject("JoystickManager")->AddComponent<JoystickManager>();
    auto* secondObject = world.CreateObject("JoystickManager2");
    secondObject->AddComponent<JoystickManager>();
    Frame();
    EXPECT_EQ(JoystickManager::Instance.Get(), first);
    EXPECT_FALSE(first->joystickEnabled);
    // Only the component goes; the object it was on stays and can still be asked.
    EXPECT_EQ(secondObject->GetComponent<JoystickManager>(), nullptr) << "the second copy removed itself";
    // The manager's object moves to the persistent scene, so a change of scene doesn't remove it.
    EXPECT_EQ(first->sceneObject().scene(), world.persistentScene());
}

}  // namespace
