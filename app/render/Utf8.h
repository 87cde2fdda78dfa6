// UTF-8 decoding for text drawing: never fails, bad bytes become U+FFFD.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace render {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and advances `pos` past it. Overlong forms, surrogates, values above
// U+10FFFF, stray continuation bytes and truncated sequences each yield one U+FFFD and skip only the bytes that
// could belong to them, so the text after a damaged character still reads correctly.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace render
