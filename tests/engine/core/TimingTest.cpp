// Delayed named calls, routines and the random source.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Caller : public Component {
public:
    std::vector<std::string> calls;
    Caller() {
        RegisterInvoke("Ping", &Caller::Ping);
        RegisterInvoke("Pong", &Caller::Pong);
    }
    // Each entry carries the frame number, so the tests can check when a call ran as well as that
    // it ran.
    void Ping() { calls.push_back("Ping@" + std::to_string(world().time().frameCount)); }
    void Pong() { calls.push_back("Pong@" + std::to_string(world().time().frameCount)); }
};

class Runner : public Component {
public:
    std::vector<std::string> marks;
    Routine Waits() {
        marks.push_back("start");
        co_await WaitForSeconds(0.1f);
        marks.push_back("after 0.1 @" + std::to_string(world().time().frameCount));
        co_await NextFrame();
        marks.push_back("next @" + std::to_string(world().time().frameCount));
        // The condition reads the flag through this, so the component has to outlive the waiting
        // routine.
        co_await WaitUntil([this] { return flag; });
        marks.push_back("flag");
    }
    // The count goes up before the wait, so starting this routine already adds one tick and each
    // later resume adds another.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    bool flag = false;
    int ticks = 0;
};

struct TimingTest : ::testing::Test {
    World world;
    const float dt = 1.0f / 30.0f;
};

}  // namespace

TEST_F(TimingTest, SeveralCallsOfOneNameAreIndependent) {
    auto* c = world.CreateObject("A")->AddComponent<Caller>();
    c->Invoke("Ping", 0.05f);  // due in frame 2 (0.0667 s)
    c->Invoke("Ping", 0.1f);   // due in frame 3 (0.1 s, within rounding)
    c->Invoke("Pong", 0.05f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    // Cancelling goes by name: the pending Pong goes, while both Ping calls stay due.
    c->CancelInvoke("Pong");
    EXPECT_FALSE(c->IsInvoking("Pong"));
    world.Advance(0.2f, dt);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"Ping@2", "Ping@3"}));
    // Without a name the question covers every pending call of the component.
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(TimingTest, RepeatingCallsKeepRunningWhileInactiveAndEndOnDestroy) {
    // A local struct cannot use the automatic variables of its enclosing function, and the count
    // must still be readable once the component is gone, hence a static.
    static int pings = 0;
    struct Counter : Component {
        Counter() { RegisterInvoke("Tick", &Counter::Tick); }
        void Tick() { ++pings; }
    };
    // A static keeps its value when the test is repeated in one process, so it starts from zero
    // here.
    pings = 0;
    auto* o = world.CreateObject("A");
    auto* c = o->AddComponent<Counter>();
    // The raw pointer c cannot be tested after the object is destroyed; the handle can, and it
    // turns false.
    Handle<Counter> h(c);
    c->InvokeRepeating("Tick", 0, 0.1f);
    world.Step(dt);
    EXPECT_EQ(pings, 1);
    o->SetActive(false);
    world.Advance(0.3f, dt);
    EXPECT_EQ(pings, 4);  // 0, 0.1, 0.2, 0.3: inactive objects keep their delayed calls
    world.Destroy(o);
    // Destruction is carried out during this step, so the handle is checked only afterwards.
    world.Step(dt);
    EXPECT_FALSE(h);
    world.Advance(0.5f, dt);
    EXPECT_EQ(pings, 4);
}

TEST_F(TimingTest, UnregisteredNameLogsAndDoesNothing) {
    Log::Capture cap;
    auto* c = world.CreateObject("A")->AddComponent<Caller>();
    c->Invoke("Nope", 0);
    world.Step(dt);
    EXPECT_TRUE(cap.Contains("'Nope' is not a registered call"));
    EXPECT_TRUE(c->calls.empty());
}

TEST_F(TimingTest, RoutineRunsToFirstWaitThenFollowsScaledTime) {
    auto* r = world.CreateObject("A")->AddComponent<Runner>();
    RoutineId id = r->StartRoutine(r->Waits());
    EXPECT_EQ(r->marks, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(r->IsRoutineRunning(id));
    world.SetTimeScale(0);
    world.Advance(1.0f, dt);  // no scaled time passes
    EXPECT_EQ(r->marks.size(), 1u);
    world.SetTimeScale(1);
    // Read after the frozen second, so that the expected labels count from the moment time runs
    // again.
    int f0 = world.time().frameCount;
    world.Advance(0.1f, dt);  // three frames of 1/30 s reach 0.1 s
    // An ASSERT, because the next line indexes marks[1].
    ASSERT_EQ(r->marks.size(), 2u);
    EXPECT_EQ(r->marks[1], "after 0.1 @" + std::to_string(f0 + 3));
    world.Step(dt);
    EXPECT_EQ(r->marks[2], "next @" + std::to_string(f0 + 4));
    // The flag is still false, so the routine stays in its last wait and adds no mark.
    world.Step(dt);
    EXPECT_EQ(r->marks.size(), 3u);
    r->flag = true;
    world.Step(dt);
    EXPECT_EQ(r->marks.back(), "flag");
    EXPECT_FALSE(r->IsRoutineRunning(id));
}

TEST_F(TimingTest, RoutinesStopOnDeactivationNotOnDisable) {
    auto* o = world.CreateObject("A");
    auto* r = o->AddComponent<Runner>();
    RoutineId id = r->StartRoutine(r->Forever());
    // StartRoutine runs the body up to its first wait before returning, so one tick is counted
    // without a step.
    EXPECT_EQ(r->ticks, 1);
    r->SetEnabled(false);
    world.Step(dt);
    EXPECT_EQ(r->ticks, 2);  // disabling the component alone keeps it going
    o->SetActive(false);
    world.Step(dt);
    EXPECT_EQ(r->ticks, 2);
    EXPECT_FALSE(r->IsRoutineRunning(id));
    o->SetActive(true);
    world.Step(dt);
    EXPECT_EQ(r->ticks, 2);  // it does not come back
    // Starting counts tick 3 at once; stopping before the next step prevents a fourth.
    RoutineId again = r->StartRoutine(r->Forever());
    r->StopRoutine(again);
    world.Step(dt);
    EXPECT_EQ(r->ticks, 3);
}

TEST(Random, RangesAndScriptedSource) {
    XorShiftRandom rng(7);
    // An empty or reversed integer range gives its lower bound instead of failing.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 2), 5);
    bool sawUpper = false;
    for (int i = 0; i < 20000; ++i) {
        int v = rng.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = rng.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // The float range includes its upper bound: value() reaches exactly 1.
    for (int i = 0; i < 20000000 && !sawUpper; ++i) sawUpper = rng.value() == 1.0f;
    // The search stops at the first exact 1 and the seed is fixed, so the outcome is the same on
    // each run.
    EXPECT_TRUE(sawUpper);

    auto scripted = std::make_unique<ScriptedRandom>();
    scripted->PushInt(2);
    scripted->PushInt(99);
    scripted->PushFloat(0.5f);
    // The previous source is kept and put back at the end; otherwise later users of Random in this
    // process would draw from the exhausted script.
    auto old = Random::SetSource(std::move(scripted));
    EXPECT_EQ(Random::Range(0, 4), 2);
    EXPECT_EQ(Random::Range(0, 4), 3);  // clamped into [0, 4)
    // A scripted float is returned as it was pushed. It is not scaled as a fraction of the range,
    // which would give 5.
    EXPECT_EQ(Random::Range(0.0f, 10.0f), 0.5f);
    Random::SetSource(std::move(old));
}

TEST(Random, SameSeedSameStream) {
    XorShiftRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // Two seeds may agree on a single draw, so one difference among the hundred is enough.
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}
