// UTF-8 and nesting checks, written to run before a recursive reader ever sees the text.
#include "engine/core/TextCheck.h"

#include <cstdio>

namespace engine {

namespace {

// Length of the well-formed sequence starting at text[i], or 0.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    // Lead bytes 0xC0 and 0xC1 could only encode overlong forms of ASCII, so they fall through to
    // the rejection below, as do stray continuation bytes and anything above 0xF4.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;       // overlong
        if (b0 == 0xED) hi = 0x9F;       // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;       // overlong
        if (b0 == 0xF4) hi = 0x8F;       // above U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end on a sequence cut
    // off by the end of the text.
    if (i + len > text.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return len;
}

}  // namespace

std::size_t FindInvalidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = SequenceLength(text, i);
        if (len == 0) return i;
        i += len;
    }
    return std::string_view::npos;
}

// The limit counts input bytes, not output: an escaped byte grows to four characters, and a
// sequence that starts before the limit is copied whole. With a limit of 4, "abc" followed by a
// three-byte character is kept entirely.
std::string PrintableText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t i = 0;
    for (; i < text.size() && i < maxBytes;) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const std::size_t len = SequenceLength(text, i);
        if (len == 1 && b >= 0x20 && b != 0x7F) {
            out += static_cast<char>(b);
        } else if (len > 1) {
            out.append(text.substr(i, len));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
            i += 1;
            continue;
        }
        i += len;
    }
    if (i < text.size()) out += "...";
    return out;
}

std::string TextPosition(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Bounds encoding and depth only; true does not mean the syntax is valid, and an unclosed bracket
// passes. The error text is written only on failure.
bool CheckJsonText(std::string_view text, int maxDepth, std::string& error) {
    // Checking the encoding first lets the scan below go byte by byte: in valid UTF-8, no byte of
    // a longer sequence can look like a quote, slash or bracket.
    if (const std::size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(text[bad]));
        error = TextPosition(text, bad) + ": not valid UTF-8 (byte " + hex + ")";
        return false;
    }
    enum class State { Code, String, LineComment, BlockComment } state = State::Code;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (state) {
            case State::String:
                // Skips the escaped character, so an escaped quote does not end the string and
                // brackets after it are still ignored.
                if (c == '\\') ++i;
                else if (c == '"') state = State::Code;
                break;
            case State::LineComment:
                if (c == '\n') state = State::Code;
                break;
            case State::BlockComment:
                if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
                    state = State::Code;
                    ++i;
                }
                break;
            case State::Code:
                if (c == '"') {
                    state = State::String;
                } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
                    state = text[i + 1] == '/' ? State::LineComment : State::BlockComment;
                    ++i;
                } else if (c == '[' || c == '{') {
                    // With a limit of 2, "[[[" fails at the third bracket, while "[][][]" passes
                    // because the depth returns to 0 each time.
                    if (++depth > maxDepth) {
                        error = TextPosition(text, i) + ": nested deeper than " + std::to_string(maxDepth) + " levels";
                        return false;
                    }
                } else if ((c == ']' || c == '}') && depth > 0) {
                    --depth;
                }
                break;
        }
    }
    return true;
}

}  // namespace engine
