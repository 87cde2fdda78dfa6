// The animated widgets as far as a frame shows them: curve values, pulse steps, button squash and glare, the
// scale-in, the sliding popup, the tab bar, and the small scene utilities.
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "dining/AnimationCurve.h"
#include "ui/ButtonUI.h"
#include "ui/ColorHelpers.h"
#include "ui/FaceDirection.h"
#include "ui/NavBar.h"
#include "ui/ParticleTrigger.h"
#include "shop/ShopManager.h"
#include "ui/Popup.h"
#include "ui/Pulse.h"
#include "ui/ScaleIn.h"
#include "ui/SetKinematicOnEnable.h"

namespace {

using engine::Vector3;

// Straight from v0 at 0 to v1 at 1.
AnimationCurve Line(float v0, float v1) {
    // Equal ends give a flat curve: Line(3, 3) reads 3 at any point, which makes it plain whether
    // a curve was applied at all.
    AnimationCurve c;
    c.keys = {CurveKey{0, v0}, CurveKey{1, v1}};
    return c;
}

TEST(ColorHelpersTest, HsvToRgbCoversTheSectorsWrapsTheHueAndHandlesTheEdges) {
    struct Case {
        float h, s, v;
        engine::Color rgb;
    };
    // Hue is in degrees and wraps: 480 is 120 (green) and -120 is 240 (blue). For {30, 0.5, 1} the
    // largest channel is 1, the smallest 1 * (1 - 0.5) = 0.5, and green lies halfway between them
    // at 0.75. Zero saturation gives grey whatever the hue, and zero value gives black.
    const Case cases[] = {{0, 1, 1, {1, 0, 0}},       {120, 1, 1, {0, 1, 0}},     {240, 1, 1, {0, 0, 1}},
                          {60, 1, 1, {1, 1, 0}},      {300, 1, 0.5f, {0.5f, 0, 0.5f}}, {480, 1, 1, {0, 1, 0}},
                          {-120, 1, 1, {0, 0, 1}},    {30, 0.5f, 1, {1, 0.75f, 0.5f}}, {200, 0, 0.4f, {0.4f, 0.4f, 0.4f}},
                          {200, 1, 0, {0, 0, 0}},     {360, 1, 1, {1, 0, 0}}};
    for (const Case& c : cases) {
        const engine::Color got = ColorHelpers::HsvToColor(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.rgb.r, 1e-5f) << c.h << " " << c.s << " " << c.v;
        EXPECT_NEAR(got.g, c.rgb.g, 1e-5f) << c.h << " " << c.s << " " << c.v;
        EXPECT_NEAR(got.b, c.rgb.b, 1e-5f) << c.h << " " << c.s << " " << c.v;
        EXPECT_FLOAT_EQ(got.a, 1.0f);
    }
}

TEST(ParticleTriggerTest, LayerMaskBits) {
    // Layer n is bit n of the mask, so 0b1000 holds layer 3 and nothing else.
    EXPECT_TRUE(ParticleTrigger::IsInLayerMask(3, 0b1000));
    EXPECT_FALSE(ParticleTrigger::IsInLayerMask(2, 0b1000));
    // Layer 31 is the sign bit, so the mask is a negative int and a test for "greater than zero"
    // would miss it.
    EXPECT_TRUE(ParticleTrigger::IsInLayerMask(31, static_cast<int>(0x80000000u)));
    // A mask of -1 has every bit set, so only a range check can answer false here. Shifting a
    // 32-bit value by -1 or by 32 is undefined in C++.
    EXPECT_FALSE(ParticleTrigger::IsInLayerMask(-1, -1));
    EXPECT_FALSE(ParticleTrigger::IsInLayerMask(32, -1));
}

class WidgetsTest : public UiTest {
protected:
    // One axis is enough, because the scales given to these widgets are the same on all three.
    float ScaleOf(engine::Component& c) const { return c.transform().localScale().x; }
};

// ---------------------------------------------------------------- pulse

TEST_F(WidgetsTest, SinglePulseTakesElevenFramedStepsAlongTheCurve) {
    auto* pulse = world->CreateObject("Label")->AddComponent<Pulse>();
    pulse->pulseCurve = Line(1, 2);
    Frames(1);
    // The first step is applied inside the call, so the scale read on the next line is already
    // step 0.
    pulse->SinglePulse();
    std::vector<float> steps{ScaleOf(*pulse)};
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        steps.push_back(ScaleOf(*pulse));
    }
    // Step i reads the curve at i / 10: step 0 gives 1.0, step 5 gives 1.5 and step 10 gives 2.0.
    // That makes eleven steps over ten frames.
    for (int i = 0; i <= 10; ++i) EXPECT_NEAR(steps[static_cast<size_t>(i)], 1.0f + 0.1f * static_cast<float>(i), 1e-5f) << i;
    EXPECT_FLOAT_EQ(steps[11], 2.0f) << "one pass, then the scale stays";
    EXPECT_FLOAT_EQ(steps[12], 2.0f);
}

TEST_F(WidgetsTest, RepeatingPulseRestartsTheFrameAfterItsLastStepUntilStopped) {
    // The batch holds back enabling until its end. Without it the pulse would be enabled before
    // its curve and auto-start flag were set.
    world->BeginBatch();
    auto* pulse = world->CreateObject("Button")->AddComponent<Pulse>();
    pulse->pulseCurve = Line(1, 2);
    pulse->autoStartPulsing = true;
    world->EndBatch();
    EXPECT_FLOAT_EQ(ScaleOf(*pulse), 1.0f) << "started on enable";
    // Step 0 ran when the batch ended, so ten frames lead to step 10.
    Frames(10);
    EXPECT_FLOAT_EQ(ScaleOf(*pulse), 2.0f);
    // There is no rest between passes: the frame after step 10 is step 0 of the next, so a full
    // cycle takes eleven frames.
    Frames(1);
    EXPECT_FLOAT_EQ(ScaleOf(*pulse), 1.0f);
    Frames(3);
    EXPECT_NEAR(ScaleOf(*pulse), 1.3f, 1e-5f);
    // Stopping leaves the scale where it is, here at step 3, and does not bring it back to rest.
    pulse->StopPulsing();
    Frames(3);
    EXPECT_NEAR(ScaleOf(*pulse), 1.3f, 1e-5f);
}

TEST_F(WidgetsTest, PulseAndFadeFadesTheSecondHalf) {
    auto* obj = world->CreateObject("Tip");
    // The fade works on the CanvasGroup of the pulse's own object.
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    auto* pulse = obj->AddComponent<Pulse>();
    Frames(1);
    pulse->SinglePulseAndFade();
    std::vector<float> alphas{group->alpha()};
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        alphas.push_back(group->alpha());
    }
    // Alpha holds at 1 up to the halfway step 5 and then loses 0.2 a step, which is 2 * (1 - i /
    // 10): step 8 gives 0.4 and step 10 gives 0.
    const std::vector<float> expected = {1, 1, 1, 1, 1, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << "step " << i;
    EXPECT_FLOAT_EQ(ScaleOf(*pulse), 1.0f) << "a curve the scene never shaped leaves the scale at rest";
}

TEST_F(WidgetsTest, PulseOnAHiddenOrZeroFrameWidgetIsHarmless) {
    auto* obj = world->CreateObject("Hidden");
    auto* pulse = obj->AddComponent<Pulse>();
    // A flat 3 would show at once if the hidden widget were pulsed after all.
    pulse->pulseCurve = Line(3, 3);
    obj->SetActive(false);
    // The request on a hidden object has to be silent as well as without effect, so the log is
    // captured around it.
    engine::Log::Capture capture;
    pulse->SinglePulse();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FLOAT_EQ(ScaleOf(*pulse), 1.0f);
    obj->SetActive(true);
    // With no frames to spread the curve over, the pulse must still end on a curve value, and the
    // flat curve makes that 3 whichever point is read.
    pulse->frames = 0;
    pulse->SinglePulse();
    Frames(3);
    EXPECT_FLOAT_EQ(ScaleOf(*pulse), 3.0f);
}

// ---------------------------------------------------------------- button

class ButtonUITest : public WidgetsTest {
protected:
    ButtonUITest() {
        // Scale, size, curves and parts are all in place when the batch ends. The first test
        // relies on that: it reads startingScale and size before any frame has run.
        world->BeginBatch();
        auto* rect = engine::CreateUiObject(*world, "Play");
        rect->sizeDelta = {200, 100};
        // A scale other than 1 shows that the curves multiply the authored scale: 0.8 on the curve
        // is 1.6 here.
        rect->transform().SetLocalScale({2, 2, 2});
        button = rect->sceneObject().AddComponent<engine::Button>();
        ui = rect->sceneObject().AddComponent<ButtonUI>();
        // Flat, so a held button shows the same scale at every press step. The release curve
        // starts from the same 0.8, which leaves no jump between the two.
        ui->pressCurve = Line(0.8f, 0.8f);
        ui->releaseCurve = Line(0.8f, 1);
        ui->glare = &engine::CreateUiObject(*world, "Glare", &rect->transform())->sceneObject();
        ui->buttonFront = engine::CreateUiObject(*world, "Front", &rect->transform())->sceneObject().AddComponent<engine::Image>();
        ui->buttonFront->color = {1, 0, 0, 1};
        ui->buttonText = engine::CreateUiObject(*world, "Label", &rect->transform())->sceneObject().AddComponent<engine::Text>();
        ui->buttonImage = rect->sceneObject().AddComponent<engine::Image>();
        world->EndBatch();
    }
    // Local to the button, so its scale of 2 does not enter into the positions the glare test
    // expects.
    float GlareX() const { return ui->glare->transform().localPosition().x; }

    engine::Button* button = nullptr;
    ButtonUI* ui = nullptr;
};

TEST_F(ButtonUITest, PressSquashesAndAnImmediateReleaseSpringsBackFromItsFirstStep) {
    EXPECT_EQ(ui->startingScale, Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(ui->size.x, 200.0f);
    Frames(1);
    button->onPress.Invoke();
    // The first press step is written inside the event, with no frame in between.
    EXPECT_FLOAT_EQ(ScaleOf(*ui), 1.6f);
    Frames(4);
    EXPECT_FLOAT_EQ(ScaleOf(*ui), 1.6f) << "held down, the button stays squashed";
    button->onRelease.Invoke();
    std::vector<float> scales{ScaleOf(*ui)};
    for (int i = 0; i < 11; ++i) {
        Frames(1);
        scales.push_back(ScaleOf(*ui));
    }
    // Release step i is 2 * (0.8 + 0.02 * i): 1.6 at step 0, 1.8 at step 5 and the full 2.0 at
    // step 10.
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(scales[static_cast<size_t>(i)], 2.0f * (0.8f + 0.02f * static_cast<float>(i)), 1e-5f) << i;
    EXPECT_FLOAT_EQ(scales[11], 2.0f);

    button->onPress.Invoke();
    button->onRelease.Invoke();  // the press routine still runs its steps, the release writes after it
    Frames(5);
    // Five frames after the release the scale is 2 * 0.9 = 1.8. Had the press steps been written
    // last, it would read 1.6.
    EXPECT_NEAR(ScaleOf(*ui), 2.0f * 0.9f, 1e-5f);
}

TEST_F(ButtonUITest, DisabledButtonNeitherSquashesNorGlaresAndDimsOnRequest) {
    // Switched on first, so that disabling has a glare to hide and enabling one to bring back.
    ui->EnableGlare();
    Frames(1);
    // The argument asks for dimming, which takes the front, the label and the button's own image
    // to alpha 0.7.
    ui->Disable(true);
    EXPECT_FALSE(button->enabled());
    EXPECT_FALSE(ui->glare->activeSelf());
    EXPECT_FLOAT_EQ(ui->buttonFront->color.a, 0.7f);
    EXPECT_FLOAT_EQ(ui->buttonText->color.a, 0.7f);
    EXPECT_FLOAT_EQ(ui->buttonImage->color.a, 0.7f);
    // Calls the handler directly, so ButtonUI itself has to turn the press down, not just the
    // disabled Button.
    ui->Pressed();
    EXPECT_FLOAT_EQ(ScaleOf(*ui), 2.0f);
    ui->Enable();
    EXPECT_TRUE(button->enabled());
    EXPECT_TRUE(ui->glare->activeSelf());
    EXPECT_EQ(ui->buttonFront->color, engine::Color(1, 0, 0, 1)) << "colour kept, alpha back";
    // Without the dimming request the button is disabled but keeps its full alpha.
    ui->Disable(false);
    EXPECT_FLOAT_EQ(ui->buttonFront->color.a, 1.0f);
    // Text and colour can still be set while the button is disabled.
    ui->SetButtonText("开始");
    ui->SetButtonColor({0, 1, 0, 1});
    EXPECT_EQ(ui->buttonText->text, "开始");
    EXPECT_EQ(ui->buttonFront->color, engine::Color(0, 1, 0, 1));
}

TEST_F(ButtonUITest, GlareSweepsAcrossInFortyOneFramesThenRestsTwoSeconds) {
    ui->glareEnabled = true;
    // Hiding and showing the object runs its enabling again, this time with the glare flag set.
    ui->sceneObject().SetActive(false);
    ui->sceneObject().SetActive(true);
    EXPECT_TRUE(ui->glare->activeSelf());
    // A sweep runs from minus the button's width to plus it, -200 to 200 here, at 10 units a
    // frame. Twenty frames reach 0 and forty reach 200, which with the starting position makes
    // forty-one places.
    EXPECT_FLOAT_EQ(GlareX(), -200.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(GlareX(), 0.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(GlareX(), 200.0f);
    // Two seconds are 64 frames of 1/32 s, so 63 frames still fall inside the rest.
    Frames(63);
    EXPECT_FLOAT_EQ(GlareX(), 200.0f) << "resting";
    Frames(2);
    // A bound instead of an exact place: the new sweep has left the right edge and is at most a
    // few steps from -200.
    EXPECT_LT(GlareX(), -150.0f) << "the next sweep began";

    ui->sceneObject().SetActive(false);
    ui->sceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(GlareX(), -200.0f);
    // Ten frames from the left edge give -200 + 10 * 10 = -100, so the sweep began anew when the
    // button was shown.
    Frames(10);
    EXPECT_FLOAT_EQ(GlareX(), -100.0f) << "a re-shown button sweeps again";
    ui->DisableGlare();
    EXPECT_FALSE(ui->glare->activeSelf());
    // The position has to stay put as well: turning the glare off ends its movement besides hiding
    // it.
    Frames(5);
    EXPECT_FLOAT_EQ(GlareX(), -100.0f);
}

// ---------------------------------------------------------------- scale-in, popup, tab bar

TEST_F(WidgetsTest, ScaleInShowsNothingDuringItsDelayThenOvershootsToItsScale) {
    world->BeginBatch();
    auto* obj = world->CreateObject("Site");
    obj->transform().SetLocalScale({2, 2, 2});
    auto* s = obj->AddComponent<ScaleIn>();
    s->delay = 0.5f;
    s->duration = 1.0f;
    s->scaleInOnEnable = true;
    world->EndBatch();
    // The authored scale is remembered before the widget is shrunk to nothing, since it is the
    // goal of the growth.
    EXPECT_EQ(s->startScale, Vector3(2, 2, 2));
    float peak = 0;
    // Sixteen frames of 1/32 s are the whole half-second delay, and the last of them still shows
    // 0.
    for (int i = 0; i < 16; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(ScaleOf(*s), 0.0f) << "frame " << i;
    }
    // Forty frames are 1.25 s, enough for the one-second growth with some to spare. The highest
    // scale on the way is kept, because the end value alone would not show the overshoot.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        peak = std::max(peak, ScaleOf(*s));
    }
    EXPECT_GT(peak, 2.05f) << "OutBack overshoots";
    EXPECT_FLOAT_EQ(ScaleOf(*s), 2.0f);
    // Hiding drops the scale to 0, so the next showing cannot flash at full size.
    obj->SetActive(false);
    EXPECT_FLOAT_EQ(ScaleOf(*s), 0.0f);
    // The instant form skips both delay and growth. It returns to the remembered 2, not to the 0
    // that hiding left behind.
    s->scaleInInstant = true;
    obj->SetActive(true);
    EXPECT_FLOAT_EQ(ScaleOf(*s), 2.0f);
}

// The Popup sits on the root, which stays active, and only the panel below it is shown and hidden.
// On the panel itself it would be switched off together with what it has to bring back.
class PopupTest : public WidgetsTest {
protected:
    PopupTest() {
        world->BeginBatch();
        auto* root = engine::CreateUiObject(*world, "Town");
        panel = engine::CreateUiObject(*world, "Panel", &root->transform());
        group = panel->sceneObject().AddComponent<engine::CanvasGroup>();
        popup = root->sceneObject().AddComponent<Popup>();
        popup->popup = &panel->sceneObject();
        world->EndBatch();
        // One frame lets the popup settle; the tests then find the panel hidden without having
        // called Hide.
        Frames(1);
    }
    engine::RectTransform* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    Popup* popup = nullptr;
};

TEST(PopupShopTest, APopupIsOneOfTheShopsBottomPanelsWhileItLives) {
    // This test does not use the fixture, so it brings its own store. Declared before the world,
    // the store outlives it.
    engine::Prefs::ScopedStore store;
    engine::World world;
    engine::SceneObject* shopObject = world.CreateObject("Shop");
    // The shop is there before the popup is enabled, so the popup has a list to join.
    auto* shop = shopObject->AddComponent<ShopManager>();
    world.BeginBatch();
    auto* root = engine::CreateUiObject(world, "Build");
    auto* panel = engine::CreateUiObject(world, "Panel", &root->transform());
    auto* popup = root->sceneObject().AddComponent<Popup>();
    popup->popup = &panel->sceneObject();
    world.EndBatch();
    ASSERT_EQ(shop->listObjBottom.size(), 1u);
    EXPECT_EQ(shop->listObjBottom[0].Get(), &panel->sceneObject());
    world.Destroy(&root->sceneObject());
    // The removal is checked after a step, once the destroyed root has left the world.
    world.Step(1.0f / 30);
    EXPECT_TRUE(shop->listObjBottom.empty());
    // The static instance outlives this test, so it is cleared for the tests that follow.
    ShopManager::Instance.Reset();
}

TEST_F(PopupTest, SlidesUpAndTakesTouchesOnlyOnceArrivedThenSlidesAwayAndHides) {
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    // Clears the lines left by the setup, so the ad count below belongs to Show alone.
    log->Clear();
    popup->Show();
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    // The slide starts 2000 units below its resting place, in the same call that activates the
    // panel.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -2000.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_EQ(LinesWith("CloseAd(mini_video)"), 1);
    // The slide takes sixteen frames, half a second. After fifteen the panel is still on its way
    // and takes no touches.
    Frames(15);
    EXPECT_FALSE(group->interactable);
    EXPECT_GT(panel->anchoredPosition().y, -2000.0f);
    Frames(1);
    EXPECT_TRUE(group->interactable);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
    popup->Hide();
    // The way out is as long, and the panel stays active to the last frame so that the slide can
    // be seen.
    Frames(15);
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -2000.0f);
}

TEST_F(PopupTest, HidingAHiddenPanelChangesNothingAndShowingWhileLeavingKeepsItShown) {
    popup->Hide();
    // Longer than a whole slide, so a wrongly started one would have finished and left its mark.
    Frames(20);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    popup->Show();
    Frames(16);
    popup->Hide();
    Frames(5);
    popup->Show();
    // The slide out had 11 of its 16 frames left, so within these 20 its end would have come and
    // hidden the panel if Show had not cancelled it.
    Frames(20);
    EXPECT_TRUE(panel->sceneObject().activeSelf()) << "the older slide out no longer hides it";
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
    EXPECT_TRUE(group->interactable);
}

TEST_F(WidgetsTest, TabBarColoursTheChosenOptionAndMovesTheFocusUnderIt) {
    auto* bar = world->CreateObject("Tabs")->AddComponent<NavBar>();
    bar->selectedColor = {1, 1, 0, 1};
    bar->unselectedColor = {0.5f, 0.5f, 0.5f, 1};
    std::vector<engine::Text*> labels;
    for (int i = 0; i < 3; ++i) {
        auto* option = world->CreateObject("Tab" + std::to_string(i), &bar->transform());
        option->transform().SetPosition({100.0f * static_cast<float>(i), 50, 0});
        // The bar is handed only the buttons. The colour checks below read the Text under each
        // one, which the bar has to find by itself.
        bar->options.push_back(option->AddComponent<engine::Button>());
        labels.push_back(world->CreateObject("Text", &option->transform())->AddComponent<engine::Text>());
    }
    auto* focus = world->CreateObject("Focus", &bar->transform());
    // Its height of 20 differs from the options' 50, so the move can be checked one axis at a
    // time.
    focus->transform().SetPosition({0, 20, 0});
    bar->focus = focus;
    bar->SelectOption(2);
    EXPECT_EQ(bar->currentOption, 2);
    EXPECT_EQ(labels[2]->color, bar->selectedColor);
    EXPECT_EQ(labels[0]->color, bar->unselectedColor);
    EXPECT_EQ(focus->transform().parent(), &bar->options[2]->transform());
    // The focus takes x = 200 from option 2 and keeps its own y = 20, even though it is now that
    // option's child.
    EXPECT_EQ(focus->transform().position(), Vector3(200, 20, 0));
    // One below the first index and one past the last of three: both are ignored, and colour,
    // focus and current option stay as they were.
    for (int outside : {-1, 3}) {
        bar->SelectOption(outside);
        EXPECT_EQ(bar->currentOption, 2);
        EXPECT_EQ(labels[2]->color, bar->selectedColor);
        EXPECT_EQ(focus->transform().parent(), &bar->options[2]->transform());
    }
    bar->SelectOption(1);
    // The option left behind goes back to the plain colour, so only one is highlighted at a time.
    EXPECT_EQ(labels[2]->color, bar->unselectedColor);
    EXPECT_EQ(labels[1]->color, bar->selectedColor);
}

// ---------------------------------------------------------------- scene utilities

TEST_F(WidgetsTest, KinematicSwitchWaitsItsDelay) {
    // The delay has to be set before the component is enabled, because the wait starts there.
    world->BeginBatch();
    auto* obj = world->CreateObject("Crate");
    auto* body = obj->AddComponent<engine::Rigidbody>();
    auto* k = obj->AddComponent<SetKinematicOnEnable>();
    k->delay = 0.25f;
    world->EndBatch();
    EXPECT_FALSE(body->isKinematic);
    // Seven frames are 0.21875 s, just short of the delay; the eighth makes exactly 0.25 s.
    Frames(7);
    EXPECT_FALSE(body->isKinematic);
    Frames(1);
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(WidgetsTest, FaceDirectionHoldsItsForwardAxis) {
    auto* parent = world->CreateObject("Spinner");
    auto* obj = world->CreateObject("Sign", &parent->transform());
    obj->AddComponent<FaceDirection>()->direction = {1, 0, 0};
    // Turning the parent also turns the child in the world. The axis is read only after a frame
    // has run with that turn in place.
    parent->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Frames(1);
    const Vector3 f = obj->transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.z, 0.0f, 1e-4f);
}

}  // namespace
