// Input: the primary touch across frames, keys, mouse names, axis reset, and sampling without any canvas.
#include "engine/ui/Input.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace uitest;

namespace {
struct State {
    bool down, held, up;
};
// The aggregate is filled by position, so this order must match the fields: down, held, up.
State Now() { return {Input::GetTouchDown(), Input::GetTouchHeld(), Input::GetTouchUp()}; }
}  // namespace

TEST_F(UiFixture, TouchEdgesLastOneFrame) {
    ui();  // the system samples input each frame
    input->Tap({10, 20});
    input->Wait(1);
    // Press and release land in the same frame, so frame 3 reports both edges at once while held
    // is already false.
    input->Then([](ScriptedInput& s) {
        s.PointerDown({30, 40});
        s.PointerUp({35, 45});
    });
    // One row per frame: press, release, the scripted wait, then the combined press and release.
    const State expected[] = {{true, true, false}, {false, false, true}, {false, false, false}, {true, false, true}};
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        State s = Now();
        EXPECT_EQ(s.down, expected[frame].down) << frame;
        EXPECT_EQ(s.held, expected[frame].held) << frame;
        EXPECT_EQ(s.up, expected[frame].up) << frame;
        EXPECT_EQ(Input::GetMouseButtonDown(0), s.down) << frame;
        EXPECT_FALSE(Input::GetMouseButtonDown(1)) << frame;
    }
    EXPECT_EQ(Input::touchCount(), 1);  // went down this frame
    // The release point wins over the press point (30, 40) of the same frame.
    EXPECT_EQ(Input::touchPosition(), (Vector2{35, 45}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{35, 45}));
}

TEST_F(UiFixture, KeysAreCaseInsensitiveAndResetInputAxesBlanksTheFrame) {
    ui();
    input->PressKey("Escape");
    Step();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("ESCAPE"));
    Step();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));

    // Neither the pointer nor the key is released again, so both are still down for the source
    // when the reset happens.
    input->PointerDown({5, 5});
    input->KeyDown("t");
    Step();
    // Only the current frame's readings are blanked. The touch position survives, and the next
    // Step samples the source again, which brings both back as held.
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetTouchHeld());
    EXPECT_FALSE(Input::GetKey("T"));
    EXPECT_EQ(Input::touchPosition(), (Vector2{5, 5}));
    Step();
    EXPECT_TRUE(Input::GetTouchHeld());
    EXPECT_TRUE(Input::GetKey("T"));
}

namespace {
struct TapCounter : Component {
    int taps = 0;
    void OnUpdate() override { taps += Input::GetTouchDown() ? 1 : 0; }
};
}  // namespace

TEST_F(UiFixture, ReadingInputStartsSamplingEvenWithoutACanvas) {
    // This test must not call ui() first, because the point is that the component's own reads are
    // enough to bring the system in.
    EXPECT_EQ(world.FindSystem<UISystem>(), nullptr);
    auto* counter = world.CreateObject("Reader")->AddComponent<TapCounter>();
    input->Tap({1, 1});
    // Four frames are more than the tap needs, so the count of 1 also shows that the press is not
    // seen twice.
    Step(4);
    EXPECT_NE(world.FindSystem<UISystem>(), nullptr);
    EXPECT_EQ(counter->taps, 1);
    Input::SetSource(nullptr);  // no source: nothing is pressed, the last position stays
    Step();
    EXPECT_FALSE(Input::GetTouchHeld());
    EXPECT_EQ(Input::touchPosition(), (Vector2{1, 1}));
}
