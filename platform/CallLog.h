// The ordered record of every call a test double received, with its arguments as text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Call {
    std::string service;  // "kit", "channel", "haptics", "dailyRewards", "android", "streamingAssets"
    std::string name;     // the operation, as named on its interface
    std::vector<std::string> args;

    // "ShowInterstitial(true, playerTriggerStay)"; the service is left out.
    std::string ToString() const;
};

// Doubles may share one log so a test can check the order of calls across services.
class CallLog {
public:
    void Add(std::string_view service, std::string_view name, std::vector<std::string> args = {});

    const std::vector<Call>& Calls() const { return calls_; }
    // Every call as ToString(), optionally only those of one service.
    std::vector<std::string> Lines(std::string_view service = {}) const;
    int Count(std::string_view name) const;
    // The latest call of that name, or null.
    const Call* Last(std::string_view name) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

// Argument text used in call records and log lines.
std::string ArgText(bool value);
std::string ArgText(int value);
std::string ArgText(double value);  // shortest form that reads back: 45, 0.5, 1e+20
std::string ArgText(const std::map<std::string, std::string>& values);  // "{a=1, b=2}"
// Strings go into records as they are; this stops a literal from silently becoming "true".
std::string ArgText(const char*) = delete;

}  // namespace platform
