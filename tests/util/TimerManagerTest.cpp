// The timer service: creation, one-shot calls, repeating calls and the time-scale pause.
#include "util/TimerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

// Drives the timer service frame by frame through a world of its own and counts the calls it
// makes. Tests add delays or loops through Timers(), advance with Frame, and compare run counts or
// frame numbers with the expected ones. The callbacks capture test locals by reference, so they
// must not run after the test body ends. Frame lengths are chosen so that a wait ends on a known
// frame, and the service and the world share one time scale, which the pause tests change and
// restore.
class TimerManagerTest : public ::testing::Test {
protected:
    // Sums of 0.25 s frames are exact, and 0.2f - 0.1f - 0.1f is exactly 0, so "reaches" lands on a known frame.
    void Frame(int n = 1, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    TimerManager& Timers() { return *TimerManager::Instance(); }

    // Instance() needs a live world and returns null without one, so the fixture builds the world
    // before a test body runs.
    engine::World world;
};

}  // namespace

TEST_F(TimerManagerTest, InstanceIsCreatedOnceAndSurvivesSceneLoads) {
    world.RegisterScene("A", [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
    world.RegisterScene("B", [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
    ASSERT_TRUE(world.LoadSceneNow("A").ok);
    TimerManager* t = TimerManager::Instance();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->sceneObject().name(), "(Singleton)UITimerManager");
    EXPECT_EQ(TimerManager::Instance(), t);

    int runs = 0;
    // The wait starts in scene A and ends in scene B: 0.5 s is two frames of 0.25 s. The pending
    // call must survive the load along with the service.
    t->AddDelayInvoke(0.5f, [&] { ++runs; });
    ASSERT_TRUE(world.LoadSceneNow("B").ok);
    Frame(1, 0.25f);
    EXPECT_EQ(runs, 0);
    Frame(1, 0.25f);
    EXPECT_EQ(TimerManager::Instance(), t);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(world.FindAll<TimerManager>().size(), 1u);
}

// The newcomer gives way, not the first service, and only its component goes: the object it was
// added to is still there to be queried.
TEST_F(TimerManagerTest, ASecondServiceRemovesItself) {
    TimerManager* first = TimerManager::Instance();
    engine::SceneObject* other = world.CreateObject("Other");
    other->AddComponent<TimerManager>();
    Frame();
    EXPECT_EQ(other->GetComponent<TimerManager>(), nullptr);
    EXPECT_EQ(TimerManager::Instance(), first);
}

TEST_F(TimerManagerTest, ADelayRunsOnceWhenTheSummedScaledTimeReachesIt) {
    int runs = 0;
    Timers().AddDelayInvoke(0.2f, [&] { ++runs; });
    Frame();
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
    Frame(5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Timers().PendingDelayCount(), 0);
}

TEST_F(TimerManagerTest, ADelayStandsStillWhileTimeIsPaused) {
    int runs = 0;
    Timers().AddDelayInvoke(0.2f, [&] { ++runs; });
    Frame();
    // Half of the wait is already used when time stops. It must be kept, so one more frame after
    // the pause is enough.
    world.SetTimeScale(0);
    Frame(50);
    EXPECT_EQ(runs, 0);
    world.SetTimeScale(1);
    Frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerManagerTest, AClearedHandleIsStillRemovedAndRunsNothing) {
    int runs = 0;
    auto entry = Timers().AddDelayInvoke(0.2f, [&] { ++runs; });
    entry->ClearHandle();
    Frame(2);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Timers().PendingDelayCount(), 0);
    // The caller's handle stays safe to use after the entry left.
    entry->ClearHandle();
    entry->Execute();
}

TEST_F(TimerManagerTest, AHandleMayClearItselfWhileItRuns) {
    std::string seen;
    std::shared_ptr<DelayHandleInstance> entry;
    const std::string word = "captured";
    // The entry is captured by reference because it is assigned only after AddDelayInvoke returns.
    // The word is captured by value and so lives inside the callable: clearing the handle must not
    // destroy the callable while it runs, or the next line would read a dead string.
    entry = Timers().AddDelayInvoke(0.1f, [&entry, word, &seen] {
        entry->ClearHandle();
        seen = word;  // the capture is still alive
    });
    Frame();
    EXPECT_EQ(seen, "captured");
}

TEST_F(TimerManagerTest, ResetRestartsTheWait) {
    int runs = 0;
    auto entry = Timers().AddDelayInvoke(0.5f, [&] { ++runs; });
    Frame(1, 0.25f);
    // The new wait replaces what was left: 0.75 s is three frames from here. Without the reset the
    // call would have run on the next frame.
    entry->Reset(0.75f);
    Frame(2, 0.25f);
    EXPECT_EQ(runs, 0);
    Frame(1, 0.25f);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerManagerTest, DueCallsRunLastAddedFirstAndNewOnesWaitForTheNextFrame) {
    std::vector<std::string> order;
    // Even a zero delay added during a pass is left for the next frame, so a callback that keeps
    // adding itself cannot hold up the current one.
    Timers().AddDelayInvoke(0.1f, [&] {
        order.push_back("a");
        Timers().AddDelayInvoke(0, [&] { order.push_back("added by a"); });
    });
    Timers().AddDelayInvoke(0.1f, [&] { order.push_back("b"); });
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "added by a"}));
}

TEST_F(TimerManagerTest, ALoopWithNoStartDelayRunsOnTheFirstFrameThenEveryPeriod) {
    int first = 0, second = 0;
    std::vector<int> frames;
    Timers().AddLoopInvoke(0, 2, {[&] { ++first; }, [&] { ++second; frames.push_back(world.time().frameCount); }});
    const int start = world.time().frameCount;
    // The first run comes on frame 1 and the next ones 8 frames apart, on 9 and 17, so 17 frames
    // give three runs of both actions.
    Frame(17, 0.25f);  // 2 s = 8 frames
    EXPECT_EQ(frames, (std::vector<int>{start + 1, start + 9, start + 17}));
    EXPECT_EQ(first, 3);
}

TEST_F(TimerManagerTest, ALoopWaitsOutItsStartDelay) {
    std::vector<int> frames;
    Timers().AddLoopInvoke(1, 2, {[&] { frames.push_back(world.time().frameCount); }});
    const int start = world.time().frameCount;
    // The start delay of 1 s ends on frame 4, and the 2 s period adds 8 frames, giving 12.
    Frame(12, 0.25f);
    EXPECT_EQ(frames, (std::vector<int>{start + 4, start + 12}));
}

TEST_F(TimerManagerTest, RemovedLoopsStopAtOnceEvenFromInsideTheirOwnCall) {
    int runs = 0, other = 0;
    std::shared_ptr<LoopHandleInstance> self;
    self = Timers().AddLoopInvoke(0, 0.1f, {[&] {
                                      ++runs;
                                      Timers().RemoveLoopHandle(self);
                                  }});
    auto second = Timers().AddLoopInvoke(0, 0.1f, {[&] { ++other; }});
    Frame(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(self->HasHandle(), false);
    Timers().RemoveLoopHandle(second);
    Timers().RemoveLoopHandle(second);  // again, and with none: harmless
    Timers().RemoveLoopHandle(nullptr);
    const int otherSoFar = other;
    Frame(3);
    EXPECT_EQ(other, otherSoFar);
    EXPECT_EQ(Timers().LoopCount(), 0);
}

TEST_F(TimerManagerTest, LoopActionsCanBeAddedRemovedAndCleared) {
    int a = 0, b = 0;
    auto loop = Timers().AddLoopInvoke(0, 0.1f, {[&] { ++a; }});
    // The period equals the frame length, so the loop runs once a frame. Frame 1 counts both
    // actions; after the removal frame 2 counts only the first, leaving a = 2 and b = 1.
    const int id = loop->AddHandle([&] { ++b; });
    Frame();
    loop->RemoveHandle(id);
    Frame();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    loop->ClearHandle();
    Frame();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(Timers().LoopCount(), 1);  // a cleared loop stays listed until removed
}

TEST_F(TimerManagerTest, RecoveryRestoresTheScaleFromBeforeThePause) {
    // The scales 0.5 and 2 are there because a recovery that simply set 1 would pass for the first
    // value.
    for (float before : {1.0f, 0.5f, 2.0f}) {
        world.SetTimeScale(before);
        Timers().ChangeTimeScale(0);
        EXPECT_EQ(world.timeScale(), 0) << before;
        EXPECT_EQ(Timers().curTimeScale, before);
        Timers().RecoveryTimeScale();
        EXPECT_EQ(world.timeScale(), before);
    }
}

TEST_F(TimerManagerTest, OverlappingPausesStillRecoverTheScaleFromBeforeThem) {
    world.SetTimeScale(0.5f);
    Timers().ChangeTimeScale(0);
    // The second pause finds the scale already at 0 and must not remember that 0. Pauses are not
    // counted either: one recovery ends both.
    Timers().ChangeTimeScale(0);
    Timers().RecoveryTimeScale();
    EXPECT_EQ(world.timeScale(), 0.5f);
    // A later pause remembers afresh.
    world.SetTimeScale(1.5f);
    Timers().ChangeTimeScale(0);
    Timers().RecoveryTimeScale();
    EXPECT_EQ(world.timeScale(), 1.5f);
}

TEST(TimerManagerNoWorldTest, InstanceWithoutAWorldIsNullNotACrash) {
    EXPECT_EQ(TimerManager::Instance(), nullptr);
}
