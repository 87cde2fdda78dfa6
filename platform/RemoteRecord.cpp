// Typed reads of remote-configuration fields, each falling back to the caller's default.
#include "platform/RemoteRecord.h"

#include "platform/CallLog.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TextCheck.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only logs; each Read overload returns false itself afterwards and leaves the caller's value as
// it was.
void Refuse(std::string_view field, const RemoteRecord::Value& value, std::string_view type) {
    engine::Log::Warning("remote field '" + engine::PrintableText(field) + "': cannot read '" +
                         engine::PrintableText(RemoteRecord::ToText(value)) + "' as " + std::string(type) +
                         "; keeping the default");
}

// The whole text must be one integer that fits an int: "12" gives 12, while "12px", "3.0", " 7",
// "+7" and empty text fail. The result goes through a local, so `out` changes only on success.
bool ParseWhole(std::string_view text, int& out) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return false;
    out = v;
    return true;
}

// Same contract as ParseWhole, and it also turns down infinities and NaN, so they cannot reach the
// caller through text.
bool ParseFloat(std::string_view text, float& out) {
    float v = 0;
    auto [ptr, ec] = engine::ParseNumber(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

// The pointer refers to the record's own entry, so it must not outlive that entry.
const RemoteRecord::Value* RemoteRecord::Find(std::string_view field) const {
    auto it = fields_.find(field);
    return it == fields_.end() ? nullptr : &it->second;
}

// A missing field returns false without a warning; only a value that is present but unreadable is
// logged.
bool RemoteRecord::Read(std::string_view field, bool& out) const {
    const Value* v = Find(field);
    if (!v) return false;
    if (const bool* b = std::get_if<bool>(v)) {
        out = *b;
        return true;
    }
    // Only exactly 0 and 1 count as numbers here; 2 or 0.5 falls through to Refuse.
    if (const double* d = std::get_if<double>(v)) {
        if (*d == 0.0 || *d == 1.0) {
            out = *d == 1.0;
            return true;
        }
    } else {
        const std::string text = Lower(std::get<std::string>(*v));
        if (text == "true" || text == "1") {
            out = true;
            return true;
        }
        if (text == "false" || text == "0") {
            out = false;
            return true;
        }
    }
    Refuse(field, *v, "bool");
    return false;
}

bool RemoteRecord::Read(std::string_view field, int& out) const {
    const Value* v = Find(field);
    if (!v) return false;
    if (const double* d = std::get_if<double>(v)) {
        // The range is checked before the cast, because converting an out-of-range double to int
        // is undefined. 3.0 gives 3; 3.5 and 3e9 are refused.
        if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= std::numeric_limits<int>::min() &&
            *d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(*d);
            return true;
        }
    } else if (const std::string* s = std::get_if<std::string>(v)) {
        if (ParseWhole(*s, out)) return true;
    }
    // A stored bool matches neither branch above and ends here too.
    Refuse(field, *v, "a whole number");
    return false;
}

bool RemoteRecord::Read(std::string_view field, float& out) const {
    const Value* v = Find(field);
    if (!v) return false;
    if (const double* d = std::get_if<double>(v)) {
        // A finite double can still exceed float: 1e39 is refused.
        if (std::isfinite(*d) && std::fabs(*d) <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(*d);
            return true;
        }
    } else if (const std::string* s = std::get_if<std::string>(v)) {
        if (ParseFloat(*s, out)) return true;
    }
    Refuse(field, *v, "a number");
    return false;
}

// Bools and numbers are accepted too, in their ToText form, so only invalid UTF-8 is refused.
bool RemoteRecord::Read(std::string_view field, std::string& out) const {
    const Value* v = Find(field);
    if (!v) return false;
    std::string text = ToText(*v);
    // Labels and analytics take the text as UTF-8; bytes they cannot show are not a name.
    if (!engine::IsValidUtf8(text)) {
        Refuse(field, *v, "UTF-8 text");
        return false;
    }
    out = std::move(text);
    return true;
}

std::string RemoteRecord::ToText(const Value& value) {
    if (const bool* b = std::get_if<bool>(&value)) return ArgText(*b);
    if (const double* d = std::get_if<double>(&value)) return ArgText(*d);
    return std::get<std::string>(value);
}

}  // namespace platform
