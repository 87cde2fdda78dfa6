// Number text on every standard library. The replacement reads through strtod/strtof on a copy that holds exactly
// the characters from_chars would take, and writes the shortest round-trip digits that printf's %e gives, laid out
// the way to_chars lays them out. The game never changes the C locale, so the decimal point is always '.'.
#include "engine/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace detail {
namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool StartsWithWord(const char* at, const char* end, std::string_view word) {
    if (end - at < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(at[i]) != word[i]) return false;
    return true;
}
}  // namespace

std::from_chars_result ParseNumberPortable(const char* begin, const char* end, double& value, bool single) {
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    if (StartsWithWord(p, end, "inf")) {
        p += 3;
        if (StartsWithWord(p, end, "inity")) p += 5;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {p, std::errc()};
    }
    if (StartsWithWord(p, end, "nan")) {
        p += 3;
        if (p != end && *p == '(') {
            const char* q = p + 1;
            while (q != end && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
            if (q != end && *q == ')') p = q + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {p, std::errc()};
    }
    int digits = 0;
    while (p != end && IsDigit(*p)) ++p, ++digits;
    if (p != end && *p == '.') {
        ++p;
        while (p != end && IsDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return {begin, std::errc::invalid_argument};
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != end && (*q == '+' || *q == '-')) ++q;
        if (q != end && IsDigit(*q)) {
            while (q != end && IsDigit(*q)) ++q;
            p = q;
        }
    }
    const std::string text(begin, p);
    errno = 0;
    const double parsed = single ? static_cast<double>(std::strtof(text.c_str(), nullptr)) : std::strtod(text.c_str(), nullptr);
    // strtod also reports a subnormal result as a range error; from_chars keeps those and refuses only the values
    // that became zero or infinite.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc()};
}

std::string ShortestTextPortable(double value) {
    const bool negative = std::signbit(value);
    const std::string sign = negative ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    char buf[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    // buf is [-]d[.ddd]e(+|-)XX
    std::string digits;
    const char* p = buf + (negative ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string scientific = sign + digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exponentText;

    std::string fixed = sign;
    const auto size = static_cast<int>(digits.size());
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (size <= exponent + 1) {
        // A whole number in fixed form is written with all its exact digits, not the shortest ones and zeros; the
        // length is the same either way.
        std::snprintf(buf, sizeof buf, "%.0f", value);
        fixed = buf;
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}
}  // namespace detail

// libstdc++ announces its floating-point from_chars/to_chars with __cpp_lib_to_chars; libc++ before 14 has neither.
#if defined(__cpp_lib_to_chars)
std::from_chars_result ParseNumber(const char* begin, const char* end, float& value) {
    return std::from_chars(begin, end, value);
}
std::from_chars_result ParseNumber(const char* begin, const char* end, double& value) {
    return std::from_chars(begin, end, value);
}
std::string ShortestText(double value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}
#else
std::from_chars_result ParseNumber(const char* begin, const char* end, float& value) {
    double parsed = 0;
    const auto result = detail::ParseNumberPortable(begin, end, parsed, true);
    if (result.ec == std::errc()) value = static_cast<float>(parsed);
    return result;
}
std::from_chars_result ParseNumber(const char* begin, const char* end, double& value) {
    return detail::ParseNumberPortable(begin, end, value, false);
}
std::string ShortestText(double value) { return detail::ShortestTextPortable(value); }
#endif

}  // namespace engine
