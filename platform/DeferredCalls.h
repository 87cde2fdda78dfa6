// Calls held back until a later frame, a number of seconds, or a test's release.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// When a scripted answer arrives: inside the call, on a later Update, or only when the test releases it.
struct Timing {
    enum class Kind { Now, Frames, Held };
    Kind kind = Kind::Now;
    int frames = 0;

    static Timing Now() { return {}; }
    // 1 = the next Update after the request; 0 or less means Now.
    static Timing AfterFrames(int n) { return n > 0 ? Timing{Kind::Frames, n} : Timing{}; }
    static Timing Held() { return {Kind::Held, 0}; }
};

// Everything runs on the main thread from Update. Calls posted while Update runs wait for a later
// Update, so a completion that issues a new request never sees it answered in the same pass. Due calls
// run in the order they were posted.
class DeferredCalls {
public:
    void Post(Timing timing, std::function<void()> call);
    // Counted down by the unscaled time passed to Update; 0 or less (or NaN) means the next Update.
    void PostAfterSeconds(float seconds, std::function<void()> call);

    // One frame: frame countdowns drop by one, time countdowns by `unscaledDt` (negative or NaN counts 0).
    void Update(float unscaledDt);
    // Runs every held call, in post order; returns how many ran.
    int ReleaseHeld();

    std::size_t Pending() const { return entries_.size(); }
    std::size_t Held() const;
    // Drops every pending call without running it.
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t seq = 0;
        Timing::Kind kind = Timing::Kind::Frames;
        bool bySeconds = false;
        int frames = 0;
        float seconds = 0.0f;
        std::function<void()> call;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextSeq_ = 1;
};

}  // namespace platform
