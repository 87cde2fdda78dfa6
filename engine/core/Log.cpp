// Log sink switching and the capture used by tests.
#include "engine/core/Log.h"

#include <cstdio>

namespace engine::Log {
namespace {
Sink& CurrentSink() {
    static Sink sink = [](LogLevel level, std::string_view line) {
        const char* tag = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
        // A string_view need not end in a zero byte, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
    };
    return sink;
}
}  // namespace

void Write(LogLevel level, std::string_view line) {
    // Calling an empty std::function throws, so the test is what lets an empty sink drop lines
    // quietly.
    if (auto& s = CurrentSink()) s(level, line);
}
void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }

Sink SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

Capture::Capture() {
    // The sink holds `this`, so the capture must stay at one address until its destructor puts the
    // previous sink back. Nested captures have to end in reverse order.
    previous_ = SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}
Capture::~Capture() { SetSink(std::move(previous_)); }
bool Capture::Contains(std::string_view text) const { return Count(text) > 0; }
// Counts lines, not occurrences: a line holding the text twice adds one.
int Capture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}
}  // namespace engine::Log
