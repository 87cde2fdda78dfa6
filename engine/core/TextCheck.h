// Checks for text from outside the game (files, flags, remote values) before anything parses or prints it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Where the first byte that is not part of a well-formed UTF-8 sequence sits (overlong forms, surrogates and
// code points above U+10FFFF included), or npos when the whole text is well formed.
std::size_t FindInvalidUtf8(std::string_view text);
inline bool IsValidUtf8(std::string_view text) { return FindInvalidUtf8(text) == std::string_view::npos; }

// The text as a log line can show it: bytes that are not printable ASCII or well-formed UTF-8 read as \xNN,
// cut after `maxBytes` bytes of input with "...".
std::string PrintableText(std::string_view text, std::size_t maxBytes = 80);

// "line 3, column 7" (both from 1, the column counted in bytes) of a byte offset.
std::string TextPosition(std::string_view text, std::size_t offset);

// A JSON text the parsers can hold: well-formed UTF-8 and arrays and objects nested at most `maxDepth` deep
// (brackets inside strings and // or /* */ comments do not count). Otherwise false with `error` saying what and
// where ("line 1, column 40: nested deeper than 64 levels"). It does not check the JSON grammar.
bool CheckJsonText(std::string_view text, int maxDepth, std::string& error);

}  // namespace engine
