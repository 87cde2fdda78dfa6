// Scripted timing: frame counts, seconds, held calls, and calls posted while the queue runs.
#include "platform/DeferredCalls.h"
#include "platform/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::DeferredCalls;
using platform::Timing;
using testing::ElementsAre;

// Checks the queue that times scripted answers and the event type that delivers notifications.
// Posted calls run at once, after a number of updates, after a time, or only when released by
// hand. Both tests of re-entry below matter because callbacks may post again or destroy their
// sender.
TEST(DeferredCalls, FramesSecondsAndHeldCallsRunWhenDue) {
    DeferredCalls calls;
    std::vector<std::string> ran;
    calls.Post(Timing::Now(), [&] { ran.push_back("now"); });
    calls.Post(Timing::AfterFrames(2), [&] { ran.push_back("frame 2"); });
    calls.Post(Timing::AfterFrames(1), [&] { ran.push_back("frame 1"); });
    calls.PostAfterSeconds(0.05f, [&] { ran.push_back("0.05 s"); });
    calls.Post(Timing::Held(), [&] { ran.push_back("held"); });
    EXPECT_THAT(ran, ElementsAre("now"));
    calls.Update(0.03f);
    EXPECT_THAT(ran, ElementsAre("now", "frame 1"));
    calls.Update(0.03f);
    // The two updates add up to 0.06 s, which passes the 0.05 s mark.
    EXPECT_THAT(ran, ElementsAre("now", "frame 1", "frame 2", "0.05 s")) << "due calls run in post order";
    calls.Update(10.0f);
    // No amount of time frees a held call.
    EXPECT_EQ(calls.Held(), 1u);
    EXPECT_EQ(calls.ReleaseHeld(), 1);
    EXPECT_EQ(ran.back(), "held");
    EXPECT_EQ(calls.Pending(), 0u);
}

TEST(DeferredCalls, CallsPostedWhileRunningWaitForTheNextUpdate) {
    DeferredCalls calls;
    int depth = 0;
    std::function<void()> again = [&] {
        ++depth;
        // Each run posts the next until the third. If new calls joined the running pass, one
        // update would take depth straight to 3.
        if (depth < 3) calls.Post(Timing::AfterFrames(1), again);
    };
    calls.Post(Timing::AfterFrames(1), again);
    calls.Update(0.0f);
    EXPECT_EQ(depth, 1);
    calls.Update(0.0f);
    EXPECT_EQ(depth, 2);
    calls.Update(0.0f);
    calls.Update(0.0f);
    EXPECT_EQ(depth, 3);
}

// Dispatch must not touch the event after a handler has destroyed it, so the second handler never
// adds its 101.
TEST(Event, HandlerMayDestroyTheEventItDispatches) {
    auto event = std::make_unique<platform::Event<int>>();
    std::vector<int> seen;
    event->Subscribe([&](int v) {
        seen.push_back(v);
        event.reset();
    });
    event->Subscribe([&](int v) { seen.push_back(v + 100); });
    event->Dispatch(1);
    EXPECT_THAT(seen, ElementsAre(1));
}

}  // namespace
