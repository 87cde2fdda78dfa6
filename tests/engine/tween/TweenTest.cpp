// Single tweens: operations, default ease, frame timing, delay, loops, time scale, kill, complete and targets.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using namespace tweentest;

namespace {

using TweenTest = TweenFixture;

// Starts a tween from OnUpdate in a chosen frame and records x in every OnLateUpdate.
class Starter : public Component {
public:
    // The fresh world's first step is frame 1, so the default starts the tween in the second step,
    // and frame n's sample is lateX[n - 1].
    int startFrame = 2;
    std::vector<float> lateX;
    void OnUpdate() override {
        if (world().time().frameCount == startFrame) DoMoveX(transform(), 10, 1).SetEase(Ease::Linear);
    }
    void OnLateUpdate() override { lateX.push_back(transform().position().x); }
};

}  // namespace

// Covers a plain move over ten frames of 0.1 s: the default curve, the exact landing, and a
// completion callback that fires once.
TEST_F(TweenTest, MoveUsesOutQuadByDefaultAndLandsExactlyOnTheTarget) {
    auto* obj = Make("A");
    int completed = 0;
    Tween t = DoMove(obj->transform(), {10, -4, 2}, 1).OnComplete([&] { ++completed; });
    EXPECT_EQ(t.ease(), Ease::OutQuad);
    EXPECT_TRUE(t.IsActive());

    Frames(5);  // half the time: OutQuad(0.5) = 0.75
    // The start is the origin, so the expected value is 0.75 of the target on each axis: 7.5, -3
    // and 1.5.
    EXPECT_VEC3_NEAR(obj->transform().position(), 7.5f, -3, 1.5f);
    EXPECT_EQ(completed, 0);

    Frames(5);
    // This compares exactly, not within kTol. The last advance has to write the target itself,
    // whatever rounding ten added steps of 0.1f leave in the elapsed time.
    EXPECT_EQ(obj->transform().position(), Vector3(10, -4, 2));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // Extra frames after the end show that the callback isn't repeated and that the finished tween
    // no longer counts as active.
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ActiveTweens(), 0);
}

TEST_F(TweenTest, ATweenFirstAdvancesInTheFrameAfterTheOneItWasCreatedIn) {
    auto* obj = Make("A");
    auto* starter = obj->AddComponent<Starter>();
    Frames(4);
    // Created in frame 2's update: frame 2 still shows the start, frame 3 has advanced by one frame's time.
    ASSERT_EQ(starter->lateX.size(), 4u);
    // Index 1 is frame 2, in which the tween was created. A move of 10 units in 1 s gains 1 unit
    // per frame, so frames 3 and 4 show 1 and 2.
    EXPECT_EQ(starter->lateX[1], 0.0f);
    EXPECT_NEAR(starter->lateX[2], 1, kTol);
    EXPECT_NEAR(starter->lateX[3], 2, kTol);

    // Created outside any frame: the next frame advances it.
    auto* other = Make("B");
    // No step is in progress here, so there is no current frame to sit out and a single step
    // already moves x to 1.
    DoMoveX(other->transform(), 10, 1).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(other->transform().position().x, 1, kTol);
}

TEST_F(TweenTest, ATweenStartedByACompletionCallbackWaitsForTheNextFrame) {
    auto* obj = Make("A");
    // At 0.2 s this tween ends in the second frame. Its callback adds another tween while tweens
    // are being advanced, and the new one must not be picked up by that same pass.
    DoMoveX(obj->transform(), 5, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        DoMoveY(obj->transform(), 10, 1).SetEase(Ease::Linear);
    });
    Frames(2);
    // The exact zero in y is the point of this check: an advance in the creating frame would
    // already have put y at 1.
    EXPECT_EQ(obj->transform().position(), Vector3(5, 0, 0));
    Frames(1);
    EXPECT_NEAR(obj->transform().position().y, 1, kTol);
}

TEST_F(TweenTest, EveryTransformOperationDrivesItsOwnProperty) {
    // The parent is shifted and turned so that world and local values differ.
    auto* parent = Make("Parent", {100, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    // Each row pairs the call that starts a tween with the reader for the property it should
    // drive. The half and end vectors hold all three axes, so a single-axis move that disturbs
    // another axis fails too.
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> start;
        std::function<Vector3(const Transform&)> read;
        Vector3 half, end;
    };
    // World and local readers differ under the turned parent: world x is 100 plus local z. DoMoveX
    // to 113 therefore changes local z from 3 to 13 while local x stays at 1.
    auto pos = [](const Transform& t) { return t.position(); };
    auto local = [](const Transform& t) { return t.localPosition(); };
    auto scale = [](const Transform& t) { return t.localScale(); };
    // The child starts at local (1, 2, 3), which is world (103, 2, -1).
    const Case cases[] = {
        {"DoMove", [](Transform& t) { return DoMove(t, {113, 12, 9}, 1); }, pos, {108, 7, 4}, {113, 12, 9}},
        {"DoLocalMove", [](Transform& t) { return DoLocalMove(t, {11, 12, 13}, 1); }, local, {6, 7, 8}, {11, 12, 13}},
        {"DoMoveX", [](Transform& t) { return DoMoveX(t, 113, 1); }, pos, {108, 2, -1}, {113, 2, -1}},
        {"DoMoveY", [](Transform& t) { return DoMoveY(t, 12, 1); }, pos, {103, 7, -1}, {103, 12, -1}},
        {"DoMoveZ", [](Transform& t) { return DoMoveZ(t, 9, 1); }, pos, {103, 2, 4}, {103, 2, 9}},
        {"DoLocalMoveX", [](Transform& t) { return DoLocalMoveX(t, 11, 1); }, local, {6, 2, 3}, {11, 2, 3}},
        {"DoLocalMoveY", [](Transform& t) { return DoLocalMoveY(t, 12, 1); }, local, {1, 7, 3}, {1, 12, 3}},
        {"DoLocalMoveZ", [](Transform& t) { return DoLocalMoveZ(t, 13, 1); }, local, {1, 2, 8}, {1, 2, 13}},
        {"DoScale vector", [](Transform& t) { return DoScale(t, Vector3{3, 5, 7}, 1); }, scale, {2, 3, 4}, {3, 5, 7}},
        {"DoScale uniform", [](Transform& t) { return DoScale(t, 3.0f, 1); }, scale, {2, 2, 2}, {3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own child, so neither the start values nor the tweens of an earlier
        // row affect it.
        auto* child = world.CreateObject(c.name, &parent->transform());
        child->transform().SetLocalPosition({1, 2, 3});
        // Checks the world start that the expected values are built on. If the parent's transform
        // were applied differently, this fails first and points at the setup.
        EXPECT_VEC3_NEAR(child->transform().position(), 103, 2, -1);
        // Linear easing makes the value after five frames the plain midpoint, such as world x (103
        // + 113) / 2 = 108.
        c.start(child->transform()).SetEase(Ease::Linear);
        Frames(5);
        EXPECT_VEC3_NEAR(c.read(child->transform()), c.half.x, c.half.y, c.half.z);
        Frames(5);
        EXPECT_VEC3_NEAR(c.read(child->transform()), c.end.x, c.end.y, c.end.z);
    }
}

// Results are read as world yaw in both modes. The parent is turned by 30, so a local yaw appears
// 30 higher there.
TEST_F(TweenTest, RotationsTakeTheShortestWayInWorldOrLocalSpace) {
    auto* parent = Make("Parent");
    parent->transform().SetEulerAngles({0, 30, 0});
    struct Case {
        const char* name;
        float startLocalYaw;
        bool local;
        float toYaw;
        float halfWorldYaw;
    };
    // Local 0 to 90 is at 45 half-way, hence 75 in the world. Local 140 to -140 is a turn of 80
    // through 180, so half-way is 180 locally and 210 in the world.
    const Case cases[] = {
        {"world 30 to 90", 0, false, 90, 60},
        {"local 0 to 90", 0, true, 90, 75},
        // 350 to 10 through 0, not back through 180.
        {"world across zero", 320, false, 10, 0},
        {"local across 180", 140, true, -140, 210},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* child = world.CreateObject(c.name, &parent->transform());
        child->transform().SetLocalEulerAngles({0, c.startLocalYaw, 0});
        Tween t = c.local ? DoLocalRotate(child->transform(), {0, c.toYaw, 0}, 1)
                          : DoRotate(child->transform(), {0, c.toYaw, 0}, 1);
        t.SetEase(Ease::Linear);
        Frames(5);
        // DeltaAngle compares angles modulo a full turn, so a yaw read as 359.999 matches an
        // expected 0, and -110 matches 250.
        EXPECT_NEAR(Mathf::DeltaAngle(child->transform().eulerAngles().y, c.halfWorldYaw), 0, 1e-2f);
        Frames(5);
        // A local target gets the parent's 30 added to become a world yaw, while a world target
        // already is one.
        const float endWorldYaw = c.local ? c.toYaw + 30 : c.toYaw;
        EXPECT_NEAR(Mathf::DeltaAngle(child->transform().eulerAngles().y, endWorldYaw), 0, 1e-2f);
    }
}

// Each single-axis move may write only its own axis. Had either written back a whole position
// captured at its start, it would undo the other. The y move ends after five frames and must keep
// its 6 while x runs on, and z stays at 1.
TEST_F(TweenTest, SingleAxisMovesOnOneObjectCombine) {
    auto* obj = Make("A", {1, 1, 1});
    DoMoveX(obj->transform(), 4, 1);
    DoMoveY(obj->transform(), 6, 0.5f);
    Frames(10);
    EXPECT_EQ(obj->transform().position(), Vector3(4, 6, 1));
}

TEST_F(TweenTest, GenericPropertyTweensDriveAnyValueOfTheirTarget) {
    auto* props = Make("P")->AddComponent<Props>();
    props->tint = {1, 0, 0, 1};
    // The last argument is the object the tween is bound to. The getter and setter do the actual
    // work, and the bound object is what KillTweens and destruction go by.
    DoFloat([props] { return props->value; }, [props](float v) { props->value = v; }, 10, 1, props)
        .SetEase(Ease::Linear);
    DoVector2([props] { return props->offset; }, [props](Vector2 v) { props->offset = v; }, {4, -8}, 1, props)
        .SetEase(Ease::Linear);
    // The driven value need not live in the bound object: this colour is a local variable, while
    // props is still passed as the target.
    Color other = {0, 0, 0, 0};
    DoColor([&] { return other; }, [&](Color c) { other = c; }, {1, 0.5f, 0.25f, 1}, 1, props).SetEase(Ease::Linear);
    // The fade reads and writes a whole colour although it animates alpha alone. It therefore has
    // to take the current colour for each write instead of one remembered from the start.
    DoFade([props] { return props->tint; }, [props](Color c) { props->tint = c; }, 0, 1, props)
        .SetEase(Ease::Linear);
    Frames(5);
    // All of these are midpoints: 0 to 10 gives 5, 0 to -8 gives -4, and the alpha fading from 1
    // to 0 gives 0.5.
    EXPECT_NEAR(props->value, 5, kTol);
    EXPECT_NEAR(props->offset.x, 2, kTol);
    EXPECT_NEAR(props->offset.y, -4, kTol);
    EXPECT_NEAR(other.g, 0.25f, kTol);
    EXPECT_NEAR(other.a, 0.5f, kTol);
    EXPECT_NEAR(props->tint.a, 0.5f, kTol);
    // A fade touches alpha only: a colour change made meanwhile survives.
    props->tint.g = 1;
    Frames(5);
    EXPECT_EQ(props->value, 10);
    EXPECT_EQ(props->offset, Vector2(4, -8));
    EXPECT_EQ(other, Color(1, 0.5f, 0.25f, 1));
    // Green is the 1 set half-way, alpha is the fade's end value, and red and blue are unchanged
    // from the start.
    EXPECT_EQ(props->tint, Color(1, 1, 0, 0));
}

TEST_F(TweenTest, OutBackOvershootsTheTargetBeforeSettling) {
    float v = 0;
    // With a null target the tween is bound to no object, so only its getter and setter decide
    // what it touches.
    DoFloat([&] { return v; }, [&](float x) { v = x; }, 10, 1, nullptr).SetEase(Ease::OutBack);
    float peak = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // The peak is sampled once per frame. More than 10.5 means an overshoot of over 5 % of the
        // distance, which a curve that stays between start and end can't produce.
        peak = std::max(peak, v);
    }
    EXPECT_GT(peak, 10.5f);
    EXPECT_EQ(v, 10);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
    auto* obj = Make("A");
    int updates = 0;
    // The delay takes five frames and the move ten more, so the whole run ends after frame 15.
    DoMoveX(obj->transform(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
    Frames(3);
    obj->transform().SetPosition({6, 0, 0});  // moved by game code during the delay
    Frames(2);
    // The delay is used up in frame 5. The start value is read there, so x is still the 6 set by
    // hand and not something on the way from 0.
    EXPECT_NEAR(obj->transform().position().x, 6, kTol);
    EXPECT_EQ(updates, 1);  // the frame the delay ran out
    Frames(5);
    // Half of the move from 6 to 10 is 8. A start value captured at creation would have given 5.
    EXPECT_NEAR(obj->transform().position().x, 8, kTol);
    Frames(5);
    EXPECT_EQ(obj->transform().position().x, 10);
    // One update came in the frame that ended the delay and ten came from the move itself; the
    // waiting frames before that reported none.
    EXPECT_EQ(updates, 11);
}

// Each row samples x in the middle of the second loop, then runs far past the end to see where and
// when the tween finished.
TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnceAtTheVeryEnd) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        Ease ease;
        float at1_2, at1_5;  // x after 1.2 s and 1.5 s
        int endFrame;        // -1: endless
        float end;
    };
    // At 1.2 s a restart is 0.2 into its second pass, so x is 2, while a yoyo is 0.2 into its way
    // back, so x is 8. The eased yoyo reads OutQuad(0.8) = 0.96, hence 9.6. An even number of yoyo
    // loops ends at the start and an odd number ends at the target.
    const Case cases[] = {
        {"restart x2", 2, LoopType::Restart, Ease::Linear, 2, 5, 20, 10},
        {"yoyo x2", 2, LoopType::Yoyo, Ease::Linear, 8, 5, 20, 0},
        {"yoyo x3", 3, LoopType::Yoyo, Ease::Linear, 8, 5, 30, 10},
        // Played backwards the curve mirrors in time: at 1.5 s the value is OutQuad(0.5).
        {"yoyo eased", 2, LoopType::Yoyo, Ease::OutQuad, 9.6f, 7.5f, 20, 0},
        {"endless restart", -1, LoopType::Restart, Ease::Linear, 2, 5, -1, 0},
        {"endless yoyo", -1, LoopType::Yoyo, Ease::Linear, 8, 5, -1, 0},
        {"zero counts as one", 0, LoopType::Yoyo, Ease::Linear, 10, 10, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* obj = Make(c.name);
        int completed = 0;
        int completedFrame = -1;
        // The world is shared by all rows and its frame count keeps rising, so the completion
        // frame is measured from here.
        const int firstFrame = world.time().frameCount;
        Tween t = DoMoveX(obj->transform(), 10, 1).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completed;
            completedFrame = world.time().frameCount - firstFrame;
        });
        Frames(12);
        EXPECT_NEAR(obj->transform().position().x, c.at1_2, kTol);
        Frames(3);
        EXPECT_NEAR(obj->transform().position().x, c.at1_5, kTol);
        // This brings the total to 115 frames, well past the longest finite row at 30. A second
        // completion or a late write would show up.
        Frames(100);
        if (c.endFrame < 0) {
            EXPECT_TRUE(t.IsActive());
            EXPECT_EQ(completed, 0);
            EXPECT_TRUE(std::isinf(t.Duration()));
            // An endless tween never ends by itself, so it is killed here before the next row uses
            // the same world.
            t.Kill();
        } else {
            EXPECT_EQ(completed, 1);
            EXPECT_EQ(completedFrame, c.endFrame);
            EXPECT_EQ(obj->transform().position().x, c.end);
        }
    }
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
    auto* obj = Make("A");
    DoMoveX(obj->transform(), 10, 1).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween run on unscaled time, while the x tween keeps following the
    // world's time scale.
    DoMoveY(obj->transform(), 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    world.SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(obj->transform().position().x, 0);
    EXPECT_NEAR(obj->transform().position().y, 5, kTol);
    world.SetTimeScale(2);
    Frames(2);
    // At scale 2 two frames are 0.4 s of scaled time, so x goes from 0 to 4. The unscaled y gets
    // 0.2 s on top of its 0.5 s and reaches 7.
    EXPECT_NEAR(obj->transform().position().x, 4, kTol);
    EXPECT_NEAR(obj->transform().position().y, 7, kTol);
}

TEST_F(TweenTest, ANewTweenDoesNotSupersedeAnOldOneOnItsOwn) {
    auto* obj = Make("A");
    int completed = 0;
    DoMoveX(obj->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    DoMoveX(obj->transform(), -10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Both run; the one created later writes last each frame. It read its start (1) after the first one's
    // first write, so half-way it is at 1 + (-10 - 1) / 2.
    Frames(5);
    EXPECT_NEAR(obj->transform().position().x, -4.5f, kTol);
    Frames(5);
    EXPECT_EQ(obj->transform().position().x, -10);
    // Both callbacks ran, so the overwritten tween still played to its own end.
    EXPECT_EQ(completed, 2);
}

// Runs the same takeover twice. A plain kill leaves the object at 5 without a callback, and a
// completing kill puts it at 10 and fires the callback once.
TEST_F(TweenTest, SupersedeByKillStopsTheOldTweenWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill completing" : "plain kill");
        auto* obj = Make("A");
        int oldCompleted = 0;
        Tween old = DoMoveX(obj->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++oldCompleted; });
        Frames(5);
        // The return value is the number of tweens killed.
        EXPECT_EQ(KillTweens(obj->transform(), complete), 1);
        EXPECT_FALSE(old.IsActive());
        EXPECT_EQ(oldCompleted, complete ? 1 : 0);
        const float from = complete ? 10 : 5;
        EXPECT_NEAR(obj->transform().position().x, from, kTol);

        // The new tween starts from where the kill left the object, so half-way back to 0 it is at
        // 2.5 or 5.
        DoMoveX(obj->transform(), 0, 1).SetEase(Ease::Linear);
        Frames(5);
        EXPECT_NEAR(obj->transform().position().x, from / 2, kTol);
        // Runs beyond the end of the new tween and of the old one's original time, so an old tween
        // that was still alive would move x or raise its count.
        Frames(10);
        EXPECT_EQ(obj->transform().position().x, 0);
        EXPECT_EQ(oldCompleted, complete ? 1 : 0);
    }
}

// One tween each is bound to the object's transform, a child's transform, a component and nothing.
// Killing by one target must leave the other three alone.
TEST_F(TweenTest, KillTweensReachesOnlyTweensBoundToThatExactObject) {
    auto* obj = Make("A");
    auto* child = Make("Child", {}, &obj->transform());
    auto* props = obj->AddComponent<Props>();
    Tween onObject = DoMoveX(obj->transform(), 10, 1);
    Tween onChild = DoMoveX(child->transform(), 10, 1);
    Tween onComponent = DoFloat([props] { return props->value; }, [props](float v) { props->value = v; }, 1, 1, props);
    Tween unbound = DoFloat([] { return 0.0f; }, [](float) {}, 1, 1, nullptr);
    // The object counts as tweening because of the move on its transform. The tween on its
    // component is found through the component only.
    EXPECT_TRUE(IsTweening(*obj));
    EXPECT_TRUE(IsTweening(*props));

    EXPECT_EQ(KillTweens(*obj), 1);
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_TRUE(onChild.IsActive());
    EXPECT_TRUE(onComponent.IsActive());
    EXPECT_FALSE(IsTweening(*obj));

    EXPECT_EQ(KillTweens(*props), 1);
    EXPECT_FALSE(onComponent.IsActive());
    // A second kill finds nothing left and reports 0.
    EXPECT_EQ(KillTweens(*props), 0);
    EXPECT_TRUE(unbound.IsActive());
    // The child's tween and the unbound one remain.
    EXPECT_EQ(ActiveTweens(), 2);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndKillStopsWhereItIs) {
    auto* a = Make("A");
    auto* b = Make("B");
    int aDone = 0, bDone = 0;
    Tween ta = DoMoveX(a->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    Tween tb = DoMoveX(b->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
    Frames(3);
    ta.Complete();
    tb.Kill();
    EXPECT_EQ(a->transform().position().x, 10);
    EXPECT_EQ(aDone, 1);
    EXPECT_NEAR(b->transform().position().x, 3, kTol);
    EXPECT_EQ(bDone, 0);
    // The tween has already finished, so completing it again, either way, must not raise the count
    // above 1.
    ta.Complete();
    ta.Kill(true);
    Frames(10);
    EXPECT_EQ(aDone, 1);
    EXPECT_NEAR(b->transform().position().x, 3, kTol);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
}

TEST_F(TweenTest, CompletingAnEndlessTweenFinishesItsCurrentLoop) {
    auto* a = Make("A");
    auto* b = Make("B");
    int done = 0;
    Tween yoyo = DoMoveX(a->transform(), 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++done;
    });
    Tween restart = DoMoveX(b->transform(), 10, 1).SetEase(Ease::Linear).SetLoops(-1);
    // After 1.3 s the yoyo is at 7 heading for 0, and the restarting tween is at 3 heading for 10.
    // An endless tween has no final end, so completing goes to the end of the pass in progress.
    Frames(13);  // second loop: the yoyo is on its way back
    yoyo.Complete();
    // Kill(true) ends an endless tween in the same way as Complete.
    restart.Kill(true);
    EXPECT_EQ(a->transform().position().x, 0);
    EXPECT_EQ(b->transform().position().x, 10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTest, PausedTweensHoldTheirPlaceUntilPlayed) {
    auto* obj = Make("A");
    Tween t = DoMoveX(obj->transform(), 10, 1).SetEase(Ease::Linear);
    Frames(2);
    t.Pause();
    // A paused tween still counts as active; only IsPlaying tells the two states apart.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Frames(5);
    EXPECT_NEAR(obj->transform().position().x, 2, kTol);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Frames(3);
    EXPECT_NEAR(obj->transform().position().x, 5, kTol);
    // Ten frames have passed, but only the two before the pause and the three after it count as
    // elapsed.
    EXPECT_NEAR(t.Elapsed(), 0.5f, kTol);
}

// Handles may outlive what they refer to. Every call on a finished, default-constructed or
// orphaned handle must do nothing, and the chained setters must still return something to chain
// on.
TEST_F(TweenTest, HandlesStaySafeAfterTheTweenAndEvenTheWorldAreGone) {
    auto* obj = Make("A");
    // At 0.1 s this tween is over after one frame, so its handle is stale by the time it is used
    // below.
    Tween ended = DoMoveX(obj->transform(), 1, 0.1f);
    Frames(2);
    Tween empty;
    Sequence emptySeq;
    for (Tween* h : {&ended, &empty}) {
        h->SetEase(Ease::InQuad).SetDelay(1).SetLoops(3).SetUpdate(true).OnComplete([] {}).OnUpdate([] {});
        h->Pause().Play().Complete();
        h->Kill(true);
        EXPECT_FALSE(h->IsActive());
        EXPECT_FALSE(h->IsPlaying());
    }
    emptySeq.Kill();
    EXPECT_FALSE(emptySeq.IsActive());

    Tween orphan;
    {
        World other;
        auto* o = other.CreateObject("O");
        // The handle is declared outside the block, so it survives the world that owns its tween.
        orphan = DoMoveX(o->transform(), 5, 1);
        other.Step(kDt);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Complete();
    // The inner world is gone by now, and the fixture's world has to be the current one.
    EXPECT_EQ(&World::Current(), &world);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensSilently) {
    auto* obj = Make("A");
    auto* props = obj->AddComponent<Props>();
    int callbacks = 0;
    // The lambdas hold a raw pointer to the component. That is valid only because the tween is
    // bound to props and stops when props is destroyed.
    Tween onProps = DoFloat([props] { return props->value; },
                            [props](float v) {
                                props->value = v;
                                ++props->writes;
                            },
                            10, 1, props)
                        .OnComplete([&] { ++callbacks; })
                        .OnUpdate([&] { ++callbacks; });
    Tween onTransform = DoMoveX(obj->transform(), 10, 1).OnComplete([&] { ++callbacks; });
    Frames(3);
    // Three frames gave three update calls from this one tween. The move has only a completion
    // callback, which hasn't fired.
    EXPECT_EQ(callbacks, 3);
    world.Destroy(obj);
    Frames(1);  // the tweens still run in this frame; the object goes at its end
    // The fourth call comes from the frame of the destruction. Neither completion callback runs,
    // as a tween killed with its target doesn't count as completed.
    EXPECT_EQ(callbacks, 4);
    EXPECT_FALSE(onProps.IsActive());
    EXPECT_FALSE(onTransform.IsActive());
    Frames(10);  // a setter or callback reaching the freed object here would be a use-after-free
    EXPECT_EQ(callbacks, 4);
    EXPECT_EQ(ActiveTweens(), 0);
}

TEST_F(TweenTest, DestroyingAComponentTargetLeavesTheObjectsOtherTweens) {
    auto* obj = Make("A");
    auto* props = obj->AddComponent<Props>();
    Tween onProps = DoFloat([props] { return props->value; }, [props](float v) { props->value = v; }, 10, 1, props);
    Tween onTransform = DoMoveX(obj->transform(), 10, 1);
    Frames(2);
    // Only the component goes. The move is bound to the transform of the object, which lives on,
    // so it reaches 10 as planned.
    world.Destroy(props);
    Frames(1);
    EXPECT_FALSE(onProps.IsActive());
    EXPECT_TRUE(onTransform.IsActive());
    Frames(10);
    EXPECT_EQ(obj->transform().position().x, 10);
}

TEST_F(TweenTest, ATargetDestroyedImmediatelyByAnEarlierTweensCallbackIsNotTouched) {
    auto* killer = Make("Killer");
    auto* victim = Make("Victim");
    auto* props = victim->AddComponent<Props>();
    // This tween is created first and so advances first. In frame 3 it frees the victim while the
    // second tween still waits for its turn in the same pass, so the target has to be checked
    // right before each tween is advanced.
    DoMoveX(killer->transform(), 1, 1).OnUpdate([&] {
        if (world.time().frameCount == 3) world.DestroyImmediate(victim);
    });
    Tween doomed = DoFloat([props] { return props->value; }, [props](float v) { props->value = v; }, 10, 1, props);
    Frames(5);
    EXPECT_FALSE(doomed.IsActive());
    // Only the killer's own move is left; at five of its ten frames it is still running.
    EXPECT_EQ(ActiveTweens(), 1);
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveTargets) {
    auto* parent = Make("Parent");
    auto* obj = Make("A", {}, &parent->transform());
    int completed = 0;
    DoMoveX(obj->transform(), 10, 1).OnComplete([&] { ++completed; });
    // Deactivating the parent makes the child inactive in the hierarchy, yet its tween runs to the
    // end and completes.
    parent->SetActive(false);
    Frames(10);
    EXPECT_FALSE(obj->activeInHierarchy());
    EXPECT_EQ(obj->transform().position().x, 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenOrOthers) {
    auto* a = Make("A");
    auto* b = Make("B");
    int aDone = 0;
    Tween ta = DoMoveX(a->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    // The handle is declared before the tween is created so that the callback can capture it by
    // reference and use it once it is assigned.
    Tween tb;
    tb = DoMoveX(b->transform(), 10, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (world.time().frameCount == 2) {
            // Both handles are killed in the middle of an advance, one of them from inside its own
            // callback. Each x stays at its frame 2 value of 2.
            ta.Kill();
            tb.Kill();
        }
    });
    Frames(5);
    EXPECT_NEAR(a->transform().position().x, 2, kTol);  // ta ran frame 2 before tb's callback killed it
    EXPECT_NEAR(b->transform().position().x, 2, kTol);
    EXPECT_EQ(aDone, 0);

    // Completing from inside its own update callback finishes it after the callback returns.
    auto* c = Make("C");
    int cDone = 0;
    Tween tc;
    tc = DoMoveX(c->transform(), 10, 1).OnUpdate([&] { tc.Complete(); }).OnComplete([&] { ++cDone; });
    Frames(1);
    EXPECT_EQ(c->transform().position().x, 10);
    EXPECT_EQ(cDone, 1);
}

TEST_F(TweenTest, BadInputIsReportedAndHandledSafely) {
    Log::Capture log;
    // A tween without a getter or a setter can't run. It is reported and yields an inactive
    // handle, once for each of the two calls.
    Tween noGetter = DoFloat(nullptr, [](float) {}, 1, 1, nullptr);
    Tween noSetter = DoFade([] { return Color::white(); }, nullptr, 0, 1, nullptr);
    EXPECT_FALSE(noGetter.IsActive());
    EXPECT_FALSE(noSetter.IsActive());
    EXPECT_EQ(log.Count("needs a getter and a setter"), 2);

    // A negative duration counts as zero: the tween lands on its target at its first advance.
    auto* obj = Make("A");
    int completed = 0;
    DoMoveX(obj->transform(), 7, -1).OnComplete([&] { ++completed; });
    EXPECT_TRUE(log.Contains("DoMoveX: negative or invalid duration"));
    Frames(1);
    EXPECT_EQ(obj->transform().position().x, 7);
    EXPECT_EQ(completed, 1);
}
