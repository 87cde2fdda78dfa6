// Floating-point numbers to and from text, independent of the locale, with std::from_chars / std::to_chars where
// the standard library has them for floating point and a replacement of the same results where it does not (the
// browser toolchain's libc++ only has the integer ones).
#pragma once

#include <charconv>
#include <string>

namespace engine {

// As std::from_chars(begin, end, value) in the general format: an optional '-', then digits with an optional
// point and exponent, or "inf", "infinity", "nan"; no leading blanks or '+'. On a value out of range, `ec` is
// result_out_of_range and `value` is left as it was.
std::from_chars_result ParseNumber(const char* begin, const char* end, float& value);
std::from_chars_result ParseNumber(const char* begin, const char* end, double& value);

// The shortest text that reads back as the same double, as std::to_chars(first, last, value) writes it
// (fixed or scientific, whichever is shorter; fixed on a tie).
std::string ShortestText(double value);

namespace detail {
// The replacements themselves, built everywhere so the tests compare them with the standard library's.
std::from_chars_result ParseNumberPortable(const char* begin, const char* end, double& value, bool single);
std::string ShortestTextPortable(double value);
}  // namespace detail

}  // namespace engine
