// Frame-, time- and release-driven call queue used by the desktop services and the test doubles.
#include "platform/DeferredCalls.h"

#include <cmath>
#include <utility>

namespace platform {

// Waiting calls sit in one list in post order, each tagged with what sets it off: a frame count, a
// time in seconds or a manual release. A Now call runs on the spot and is never stored. Update
// counts down the first two sorts, ReleaseHeld takes the third, and both collect the ready calls
// before running them.
void DeferredCalls::Post(Timing timing, std::function<void()> call) {
    if (!call) return;
    if (timing.kind == Timing::Kind::Now) {
        call();
        return;
    }
    Entry entry;
    entry.seq = nextSeq_++;
    entry.kind = timing.kind;
    entry.frames = timing.frames;
    entry.call = std::move(call);
    entries_.push_back(std::move(entry));
}

void DeferredCalls::PostAfterSeconds(float seconds, std::function<void()> call) {
    if (!call) return;
    Entry entry;
    entry.seq = nextSeq_++;
    // Timed entries share the Frames kind because Update skips the others; bySeconds then picks
    // which countdown applies.
    entry.kind = Timing::Kind::Frames;
    entry.bySeconds = true;
    // A NaN would never compare as 0 or less, so the call would wait forever.
    entry.seconds = std::isnan(seconds) ? 0.0f : seconds;
    entry.call = std::move(call);
    entries_.push_back(std::move(entry));
}

void DeferredCalls::Update(float unscaledDt) {
    const float dt = (std::isnan(unscaledDt) || unscaledDt < 0.0f) ? 0.0f : unscaledDt;
    const std::uint64_t limit = nextSeq_;
    std::vector<std::function<void()>> due;
    // Due calls leave the list before any of them runs, so they may post, clear or release freely.
    for (auto it = entries_.begin(); it != entries_.end();) {
        bool ready = false;
        if (it->seq < limit && it->kind == Timing::Kind::Frames) {
            if (it->bySeconds) {
                it->seconds -= dt;
                // With 0.5 seconds and steps of 0.2, what is left goes 0.3, 0.1, -0.1, so the call
                // runs in the third Update.
                ready = it->seconds <= 0.0f;
            } else {
                // Decremented before the test: a count of 1 is due in the first Update, a count of
                // 3 in the third.
                ready = --it->frames <= 0;
            }
        }
        if (ready) {
            due.push_back(std::move(it->call));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& call : due) call();
}

int DeferredCalls::ReleaseHeld() {
    std::vector<std::function<void()>> held;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->kind == Timing::Kind::Held) {
            held.push_back(std::move(it->call));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // A held call posted by one of these stays in the list for the next release and is not in the
    // returned count.
    for (auto& call : held) call();
    return static_cast<int>(held.size());
}

std::size_t DeferredCalls::Held() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.kind == Timing::Kind::Held) ++n;
    return n;
}

}  // namespace platform
