// Call records of the test doubles and the argument formatting they share.
#include "platform/CallLog.h"

#include <cmath>
#include <utility>

#include "engine/core/NumberText.h"

namespace platform {

// Keeps calls in arrival order in one vector, which Lines, Count and Last scan on each query.
// Arguments are stored as finished text, and the ArgText overloads give values a fixed form so
// records can be compared as strings.
std::string Call::ToString() const {
    std::string out = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i];
    }
    return out + ")";
}

void CallLog::Add(std::string_view service, std::string_view name, std::vector<std::string> args) {
    calls_.push_back({std::string(service), std::string(name), std::move(args)});
}

std::vector<std::string> CallLog::Lines(std::string_view service) const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (service.empty() || c.service == service) out.push_back(c.ToString());
    return out;
}

int CallLog::Count(std::string_view name) const {
    int n = 0;
    for (const Call& c : calls_)
        if (c.name == name) ++n;
    return n;
}

const Call* CallLog::Last(std::string_view name) const {
    // Searching from the back finds the newest match first. The pointer refers into calls_, so a
    // later Add or Clear can invalidate it.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::string ArgText(bool value) { return value ? "true" : "false"; }
std::string ArgText(int value) { return std::to_string(value); }

std::string ArgText(double value) {
    if (std::isnan(value)) return "nan";
    return engine::ShortestText(value);
}

std::string ArgText(const std::map<std::string, std::string>& values) {
    std::string out = "{";
    bool first = true;
    // The map iterates in key order, so inserting b before a still gives "{a=1, b=2}"; an empty
    // map gives "{}".
    for (const auto& [k, v] : values) {
        if (!first) out += ", ";
        first = false;
        out += k + "=" + v;
    }
    return out + "}";
}

}  // namespace platform
