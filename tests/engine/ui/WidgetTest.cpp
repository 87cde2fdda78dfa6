// Toggles and sliders: values, events, visuals and touch.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace uitest;

TEST_F(UiFixture, AToggleFlipsOnClickAndShowsItsCheckMarkWhileOn) {
    Canvas* canvas = CreateCanvas(world, "Settings");
    Image* box = Panel(canvas->transform(), "Sound", {0, 0}, {100, 100});
    Image* check = Panel(box->transform(), "Check", {0, 0}, {60, 60});
    auto* toggle = box->sceneObject().AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle->isOn());
    // The check mark covers the box's centre, so the tap lands on the child but must still flip
    // the toggle on its parent.
    input->Tap({540, 960});
    Play();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOn(false);  // no change, no event
    // Updates the check mark but adds nothing to seen, which holds just the false from the tap.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(UiFixture, ASliderClampsItsValueAndFollowsTheFinger) {
    Canvas* canvas = CreateCanvas(world, "Hud");
    RectTransform* track = MakeRect(canvas->transform(), "Track", {0, 0}, {400, 40});  // x 340..740
    track->sceneObject().AddComponent<Image>();
    RectTransform* area = MakeRect(track->transform(), "FillArea", {0, 0}, {0, 0});
    // The area stretches over the whole track, so the fill's anchors read directly as fractions of
    // the track's width.
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    RectTransform* fill = MakeRect(area->transform(), "Fill", {0, 0}, {0, 0});
    auto* slider = track->sceneObject().AddComponent<Slider>();
    slider->fillRect = fill;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider->SetValue(2.5f);
    // 2.5 of 10 is a quarter, and a quarter of the 400 wide track is 100.
    EXPECT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_NEAR(fill->screenRect().width, 100, 1e-3f);
    slider->SetValue(20);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetValue(10);  // unchanged: no event
    slider->wholeNumbers = true;
    // Rounded to the nearest whole number, and the event carries the rounded 4.
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->value(), 4.0f);
    Log::Capture log;
    // The old value stays and no event is sent, only a log message.
    slider->SetValue(NAN);
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_TRUE(log.Contains("value is not a number"));
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 4}));

    // With whole numbers still on, the 2.5 and 7.5 expected below could not occur.
    slider->wholeNumbers = false;
    input->Drag({440, 960}, {640, 960}, 2);  // down at 25 % across, then on to 75 %
    // The first frame only presses, which already moves the value: (440 - 340) / 400 of 10 is 2.5.
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    Play();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    slider->direction = SliderDirection::RightToLeft;
    // The direction is a plain field, so the visuals are refreshed explicitly after changing it.
    slider->UpdateVisuals();
    // The fill now grows from the right edge: 7.5 of 10 covers 0.25 to 1.
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.25f);
    EXPECT_EQ(fill->anchorMax.x, 1.0f);
}
