// The engine log: plain lines to one replaceable sink (stderr by default); tests capture it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
using Sink = std::function<void(LogLevel, std::string_view)>;

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

// Replaces the sink; returns the previous one. An empty sink drops every line.
Sink SetSink(Sink sink);

// Collects every line written while it lives (and still forwards nothing to the previous sink).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    // True when any captured line contains `text`.
    bool Contains(std::string_view text) const;
    // How many captured lines contain `text`.
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Sink previous_;
};
}  // namespace Log

}  // namespace engine
