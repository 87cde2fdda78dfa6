// A play written down frame by frame (time step, the input the game polled, focus, screen size, taps on the
// services' overlay) so that a fault a person met can be played again headless, exactly.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/ui/Input.h"

namespace app {

// What happened before one step, and what the game polled during it.
struct RecordedStep {
    float dt = 0;
    int width = 0, height = 0;     // engine screen size for this step
    // In the order they happened before the step: "focus 0" / "focus 1" (the window lost / got focus),
    // "close" (the modal ad's close button was tapped), "dismiss" (a system dialog was tapped away).
    std::vector<std::string> before;
    std::vector<engine::InputFrame> polls;
};

struct Recording {
    std::uint32_t seed = 1;
    std::int64_t clockStart = 0;  // engine::DateTime::ToSeconds of the device clock at the first step
    std::vector<RecordedStep> steps;
};

// Reads a recording; false with `error` ("FILE: line N: ...") for anything it cannot use.
bool LoadRecording(const std::string& file, Recording& out, std::string& error);

// Writes a recording while the game runs. During it the device clock is the start moment plus the summed time
// steps, so the replay sees the very same clock; the file is flushed every 30 steps and when it closes, so a
// killed game loses at most the last second.
class Recorder {
public:
    // Null with `error` when the file cannot be made. Installs the recording clock.
    static std::unique_ptr<Recorder> Open(const std::string& file, std::uint32_t seed, std::string& error);
    ~Recorder();

    // Wraps the input the game reads, so every poll is written under the step it belongs to.
    std::shared_ptr<engine::InputSource> Wrap(std::shared_ptr<engine::InputSource> inner);
    // Call right before each step, with the step's time and the engine screen size.
    void BeginStep(float dt, int width, int height);
    void Focus(bool focused);
    void Overlay(const std::string& action);

private:
    class Source;
    void Poll(const engine::InputFrame& frame);
    std::ofstream out_;
    engine::ManualClock* clock_ = nullptr;
    std::int64_t clockStart_ = 0;
    double clockTime_ = 0;
    std::unique_ptr<engine::DeviceClock> previousClock_;
    int width_ = 0, height_ = 0, steps_ = 0;
};

// The device clock a replay installs: the recording's start plus the summed steps, in whole seconds, as the
// recorder's clock moved.
class ReplayClock : public engine::DeviceClock {
public:
    explicit ReplayClock(std::int64_t start) : start_(start) {}
    engine::DateTime Now() const override {
        return engine::DateTime::FromSeconds(start_ + static_cast<std::int64_t>(time_));
    }
    void Advance(float dt) { time_ += dt; }

private:
    std::int64_t start_;
    double time_ = 0;
};

// Plays a recording's polls back: each step hands out that step's frames in order; a step that polls more often
// than recorded gets the held state with no edges, and a step that polls less leaves the rest unread.
class ReplayInput : public engine::InputSource {
public:
    explicit ReplayInput(const Recording& recording) : recording_(recording) {}
    // Before step `index`: hands out its polls from now on.
    void BeginStep(std::size_t index);
    engine::InputFrame Poll() override;

private:
    const Recording& recording_;
    std::size_t step_ = 0, next_ = 0;
    engine::InputFrame last_;
};

}  // namespace app
