// Sequences: building a timeline, loops, callbacks, control, building errors and destroyed targets.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using namespace tweentest;

namespace {

// Each test builds a sequence from tweens, intervals and callbacks, steps the world with Frames,
// and checks positions and fired callbacks between steps. The expected numbers follow from a step
// of 0.1 seconds, so Frames(10) is one second. Mark writes entries such as "c0@13" to events,
// which pins both the order and the frame of a callback, and linear easing makes halfway positions
// simple proportions. Building has to be finished before the first frame, as a sequence that has
// started refuses additions.
struct SequenceTest : TweenFixture {
    std::vector<std::string> events;
    // A callback that records its name and the frame it ran in.
    std::function<void()> Mark(std::string what) {
        // The name is copied into the lambda because the parameter is gone by the time it runs;
        // the frame count is read then, not when the sequence is built.
        return [this, what] { events.push_back(what + "@" + std::to_string(world.time().frameCount)); };
    }
    static Tween Linear(Tween t) { return t.SetEase(Ease::Linear); }
};

}  // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksLayOutOneTimeline) {
    Transform& a = Make("A")->transform();
    Transform& b = Make("B")->transform();
    Sequence seq = CreateSequence();
    seq.Append(Linear(DoMoveX(a, 10, 1)))          // 0 .. 1
        .Join(Linear(DoMoveY(b, 5, 0.5f)))         // 0 .. 0.5
        .AppendInterval(0.5f)                      // the timeline is 1.5 long
        .AppendCallback(Mark("c1"))                // 1.5
        .Append(Linear(DoMoveX(a, 0, 1)))          // 1.5 .. 2.5, from where the first move left off
        .Insert(0.2f, Linear(DoMoveZ(b, 3, 0.3f)))  // 0.2 .. 0.5
        .InsertCallback(0.25f, Mark("c0"))
        .PrependInterval(1)                        // everything one second later
        .OnComplete(Mark("done"));
    // The appended parts end at 2.5 and PrependInterval shifts everything by 1. The joined and
    // inserted moves lie inside that span and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.5f);

    // Exactly one second, the length of the prepended interval, so nothing has moved yet.
    Frames(10);
    EXPECT_EQ(a.position(), Vector3::zero());
    EXPECT_EQ(b.position(), Vector3::zero());
    EXPECT_TRUE(events.empty());
    Frames(3);
    // Frame 13 is 0.3 seconds into the shifted timeline: x is 10 * 0.3 = 3, y is 5 * 0.3 / 0.5 =
    // 3, and z began at 0.2, so it is 3 * 0.1 / 0.3 = 1.
    EXPECT_VEC3_NEAR(a.position(), 3, 0, 0);
    EXPECT_VEC3_NEAR(b.position(), 0, 3, 1);
    Frames(2);
    EXPECT_VEC3_NEAR(b.position(), 0, 5, 3);
    Frames(10);
    EXPECT_VEC3_NEAR(a.position(), 10, 0, 0);
    Frames(5);
    EXPECT_VEC3_NEAR(a.position(), 5, 0, 0);
    Frames(5);
    EXPECT_EQ(a.position(), Vector3::zero());
    // c0 is due at 1.25 seconds, between two frames, so it fires in the first frame past it, 13.
    // c1 at 2.5 and the end at 3.5 fall right on frames 25 and 35.
    EXPECT_EQ(events, (std::vector<std::string>{"c0@13", "c1@25", "done@35"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(ActiveTweens(), 0);
}

TEST_F(SequenceTest, RestartLoopsRewindEveryTweenToItsStart) {
    Transform& a = Make("A")->transform();
    int passes = 0, done = 0;
    CreateSequence()
        .Append(Linear(DoMoveX(a, 10, 1)))
        .Append(Linear(DoMoveX(a, 20, 1)))
        .AppendCallback([&] { ++passes; })
        .SetLoops(2)
        .OnComplete([&] { ++done; });
    Frames(15);
    // 1.5 seconds in, the second move is halfway from 10 to 20.
    EXPECT_NEAR(a.position().x, 15, kTol);
    // Second pass: the rewind restored the first move's start (0), not the second's (10).
    Frames(10);
    EXPECT_NEAR(a.position().x, 5, kTol);
    // The callback sits at the very end of the timeline, so it has fired once for the first pass
    // and not yet for the second.
    EXPECT_EQ(passes, 1);
    Frames(15);
    EXPECT_EQ(a.position().x, 20);
    EXPECT_EQ(passes, 2);
    // OnComplete belongs to the whole sequence, not to each loop.
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, YoyoLoopsPlayBackAndFireCallbacksOnTheWayBack) {
    Transform& a = Make("A")->transform();
    Sequence seq = CreateSequence()
                       .Append(Linear(DoMoveX(a, 10, 1)))
                       .InsertCallback(0.25f, Mark("cb"))
                       .SetLoops(2, LoopType::Yoyo)
                       .OnComplete(Mark("done"));
    Frames(15);
    EXPECT_NEAR(a.position().x, 5, kTol);
    Frames(5);
    EXPECT_EQ(a.position().x, 0);
    // The callback lies at 0.25 seconds. Going forward it fires in frame 3; on the way back it is
    // passed at 2 - 0.25 = 1.75 seconds, which is frame 18.
    EXPECT_EQ(events, (std::vector<std::string>{"cb@3", "cb@18", "done@20"}));
}

TEST_F(SequenceTest, TweensInsideASequenceAreDrivenAndControlledByIt) {
    Transform& a = Make("A")->transform();
    int innerDone = 0, innerUpdates = 0;
    // The inner tween keeps its own callbacks; they still fire when the sequence drives it.
    Tween inner = DoMoveX(a, 10, 0.5f).OnComplete([&] { ++innerDone; }).OnUpdate([&] { ++innerUpdates; });
    Sequence seq = CreateSequence().Append(inner).AppendInterval(0.5f);
    {
        Log::Capture log;
        inner.Kill();
        inner.Complete();
        inner.SetLoops(3);
        inner.Pause();
        // Kill, Complete, SetLoops and Pause are each refused with a message, since the sequence
        // alone decides the timing of its tweens.
        EXPECT_EQ(log.Count("inside a sequence"), 4);
    }
    EXPECT_TRUE(inner.IsPlaying());
    // The sequence and its tween count as one.
    EXPECT_EQ(ActiveTweens(), 1);
    Frames(5);
    EXPECT_EQ(a.position().x, 10);
    EXPECT_EQ(innerDone, 1);
    // The tween lasts 0.5 seconds, so it is updated in five frames.
    EXPECT_EQ(innerUpdates, 5);
    seq.Pause();
    // The inner tween has no pause state of its own here; it reports that of its sequence.
    EXPECT_FALSE(inner.IsPlaying());
    seq.Play();
    Frames(5);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(innerDone, 1);
}

TEST_F(SequenceTest, ATweensOwnDelayAndLoopsPlayInsideItsSlot) {
    Transform& a = Make("A")->transform();
    Transform& b = Make("B")->transform();
    Sequence seq = CreateSequence()
                       .Append(Linear(DoMoveX(a, 10, 0.5f)).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo))  // 0 .. 1.5
                       .Append(Linear(DoMoveX(b, 10, 1)));                                             // 1.5 .. 2.5
    // The first slot is the delay plus both loops, 0.5 + 2 * 0.5 = 1.5, and the second move adds
    // 1.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Frames(5);
    EXPECT_EQ(a.position().x, 0);
    Frames(3);
    // At 0.8 seconds the move is 0.3 past its delay: 10 * 0.3 / 0.5 = 6.
    EXPECT_NEAR(a.position().x, 6, kTol);
    Frames(4);
    // At 1.2 seconds the second loop is 0.2 in, so 10 - 10 * 0.2 / 0.5 = 6 again.
    EXPECT_NEAR(a.position().x, 6, kTol);  // on its way back
    Frames(8);
    EXPECT_EQ(a.position().x, 0);
    // At 2.0 seconds the second move is halfway, while the first rests where its yoyo ended.
    EXPECT_NEAR(b.position().x, 5, kTol);
}

TEST_F(SequenceTest, BuildingMistakesAreReportedAndIgnored) {
    Transform& a = Make("A")->transform();
    Log::Capture log;
    Tween running = DoMoveX(a, 1, 1);
    // One frame is enough for the tween to count as started, which bars it from joining a
    // sequence.
    Frames(1);
    Sequence seq = CreateSequence();
    Tween once = DoMoveY(a, 1, 1);
    seq.Append(once).Append(once);
    EXPECT_TRUE(log.Contains("Sequence.Append: the tween is already in a sequence"));
    seq.Join(running);
    EXPECT_TRUE(log.Contains("Sequence.Join: the tween already started"));
    seq.Insert(0, Tween{});
    EXPECT_TRUE(log.Contains("Sequence.Insert: the tween has ended"));
    // Of the four attempts only the first Append took effect, so the timeline is 1 long.
    EXPECT_FLOAT_EQ(seq.Duration(), 1);

    seq.Append(DoMoveZ(a, 1, 0.5f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("an endless tween inside a sequence plays one loop"));
    // An endless tween would make the timeline endless, so it is given one loop of 0.5 here.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);

    // Starts the sequence, after which its timeline is fixed.
    Frames(1);
    // A refused call still returns a usable sequence, so the chain goes on and both calls are
    // reported.
    seq.AppendInterval(5).AppendCallback([] {});
    EXPECT_EQ(log.Count("the sequence already started"), 2);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    // An empty handle behaves like a sequence that has ended: the call is reported and otherwise
    // does nothing.
    Sequence{}.Append(DoMoveX(a, 0, 1));
    EXPECT_TRUE(log.Contains("Sequence.Append: the sequence has ended"));
}

TEST_F(SequenceTest, CompleteRunsTheRemainingCallbacksAndKillRunsNone) {
    Transform& a = Make("A")->transform();
    Transform& b = Make("B")->transform();
    Sequence finishing = CreateSequence()
                             .Append(DoMoveX(a, 10, 1))
                             .AppendCallback(Mark("c1"))
                             .Append(DoMoveX(a, 20, 1))
                             .AppendCallback(Mark("c2"))
                             .OnComplete(Mark("done"));
    Sequence stopped = CreateSequence()
                           .Append(Linear(DoMoveX(b, 10, 1)))
                           .AppendCallback(Mark("never"))
                           .OnComplete(Mark("never done"));
    Frames(3);
    // Complete runs at once, outside Frames, so the callbacks it still owes fire in timeline order
    // and are all stamped with frame 3.
    finishing.Complete();
    stopped.Kill();
    EXPECT_EQ(a.position().x, 20);
    EXPECT_EQ(events, (std::vector<std::string>{"c1@3", "c2@3", "done@3"}));
    Frames(20);
    // Kill leaves the target where it was after 0.3 seconds, neither finished nor rewound.
    EXPECT_NEAR(b.position().x, 3, kTol);
    EXPECT_EQ(events.size(), 3u);

    // An endless yoyo sequence completes at the end of its current pass: here on the way back, at the start.
    Transform& c = Make("C")->transform();
    Sequence endless = CreateSequence().Append(Linear(DoMoveX(c, 10, 1))).SetLoops(-1, LoopType::Yoyo);
    // 1.3 seconds is 0.3 into the second pass, which runs from 10 back to 0; completing during the
    // first pass would have ended at 10.
    Frames(13);
    endless.Complete();
    EXPECT_EQ(c.position().x, 0);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(SequenceTest, DestroyingAnyTargetKillsTheWholeSequenceSilently) {
    for (bool destroyOwner : {false, true}) {
        SCOPED_TRACE(destroyOwner ? "the sequence's own target" : "a tween's target");
        auto* a = Make("A");
        auto* b = Make("B");
        auto* owner = Make("Owner");
        // Counts both the appended callback and OnComplete; neither may run once a target is gone.
        int late = 0;
        Sequence seq = CreateSequence()
                           .Append(Linear(DoMoveX(a->transform(), 10, 1)))
                           .Join(Linear(DoMoveX(b->transform(), 10, 1)))
                           .AppendCallback([&] { ++late; })
                           .SetTarget(owner)
                           .OnComplete([&] { ++late; });
        Frames(3);
        // Losing either b, which is moved by one tween only, or the owner, which is moved by none,
        // must stop the tween on a as well.
        world.Destroy(destroyOwner ? owner : b);
        Frames(20);
        // Three frames bring x to 3 and one more to 4; the other 19 frames change nothing.
        EXPECT_NEAR(a->transform().position().x, 4, kTol);  // it still ran in the frame of the destroy
        EXPECT_EQ(late, 0);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, KillTweensReachesSequencesThroughAnyOfTheirTargets) {
    auto* a = Make("A");
    auto* owner = Make("Owner");
    int done = 0;
    Sequence byTween = CreateSequence().Append(DoMoveX(a->transform(), 10, 1)).OnComplete([&] { ++done; });
    Sequence byOwner = CreateSequence()
                           .Append(DoMoveY(a->transform(), 5, 1))
                           .AppendCallback([&] { ++done; })
                           .SetTarget(owner)
                           .OnComplete([&] { ++done; });
    EXPECT_TRUE(IsTweening(*owner));
    // Passing true completes the sequence instead of just stopping it, so y jumps to 5 and both
    // the appended callback and OnComplete run, which makes done 2.
    EXPECT_EQ(KillTweens(*owner, true), 1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(a->transform().position().y, 5);
    // The sequence killed through the owner has already ended, so only byTween is left to count.
    // Without the flag nothing completes, and x stays at 0.
    EXPECT_EQ(KillTweens(*a), 1);
    EXPECT_FALSE(byTween.IsActive());
    Frames(20);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(a->transform().position().x, 0);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    Transform& a = Make("A")->transform();
    Transform& b = Make("B")->transform();
    // Declared first because the callback captures it by reference; it holds the finished sequence
    // before the first frame runs.
    Sequence seq;
    seq = CreateSequence()
              .Append(Linear(DoMoveX(a, 10, 1)))
              .InsertCallback(0.5f, [&] { seq.Kill(); })
              .Insert(0.5f, Linear(DoMoveX(b, 10, 1)))
              .AppendCallback(Mark("never"));
    Frames(20);
    // The kill takes effect at once: x stops at 5, and the move of b, due at the same 0.5 seconds,
    // never starts.
    EXPECT_NEAR(a.position().x, 5, kTol);
    EXPECT_EQ(b.position().x, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, DelayAndUnscaledTimeApplyToTheWholeSequence) {
    Transform& a = Make("A")->transform();
    Transform& b = Make("B")->transform();
    // SetUpdate(true) makes this sequence ignore the time scale, while the next one keeps to it
    // and stands still at scale 0.
    CreateSequence().Append(Linear(DoMoveX(a, 10, 1))).SetDelay(0.5f).SetUpdate(true);
    CreateSequence().Append(Linear(DoMoveX(b, 10, 1)));
    world.SetTimeScale(0);
    Frames(3);
    a.SetPosition({4, 0, 0});  // during the delay: the move starts from here
    Frames(7);
    // The delay ends after 0.5 seconds and the move begins from 4. At one second it is halfway: 4
    // + 0.5 * (10 - 4) = 7.
    EXPECT_NEAR(a.position().x, 7, kTol);
    EXPECT_EQ(b.position().x, 0);
}
