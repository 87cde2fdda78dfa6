// UTF-8 decoding with replacement of malformed input.
#include "app/render/Utf8.h"

namespace render {

// Decodes UTF-8 by taking the sequence length from the lead byte and adding six bits from each
// continuation byte. The single-character overload reads the lead byte unchecked, so pos must be
// below text.size(). It moves pos forward by at least one byte on every path, which is what ends
// the loop of the whole-string overload.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;  // continuation byte without a lead, or 0xF8..0xFF
        return ReplacementCharacter;
    }
    std::size_t i = pos + 1;
    for (int k = 1; k < length; ++k, ++i) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            // For the bytes E4 BD 41 the third fails the test, so the first two give one U+FFFD
            // and 41 is decoded next as "A".
            pos = i;  // the byte that broke the sequence starts the next character
            return ReplacementCharacter;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return ReplacementCharacter;
    return cp;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    // A character takes at least one byte, so the byte count is enough room for the result.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(DecodeUtf8(text, pos));
    return out;
}

}  // namespace render
