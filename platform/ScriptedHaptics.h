// Test double of the haptics: records every pulse.
#pragma once

#include "platform/CallLog.h"
#include "platform/Haptics.h"

#include <memory>
#include <utility>

namespace platform {

// Turns a pulse into a log entry that carries the pulse's text, and plays nothing; a log passed in
// can be shared with other doubles, otherwise a private one is made.
class ScriptedHaptics : public Haptics {
public:
    explicit ScriptedHaptics(std::shared_ptr<CallLog> log = nullptr)
        : log_(log ? std::move(log) : std::make_shared<CallLog>()) {}

    void Pulse(HapticPulse pulse) override { log_->Add("haptics", "Pulse", {ToString(pulse)}); }
    void Update(float) override {}

    CallLog& Calls() { return *log_; }

private:
    std::shared_ptr<CallLog> log_;
};

}  // namespace platform
