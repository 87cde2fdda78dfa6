// Greedy line breaking with CJK rules, then per-line alignment and glyph placement.
#include "app/render/TextLayout.h"

#include "app/render/Utf8.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// U+3000 also lies inside the first IsCjk range, so BreakLines has to test for spaces separately.
// '\n' is not a space here; BreakLines handles it itself.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// A line may break on either side of these characters without a space. The ranges include
// full-width punctuation, which is why IsClosing is checked as well.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that must not begin a line.
bool IsClosing(char32_t c) {
    switch (c) {
        case 0xFF0C: case 0x3002: case 0xFF01: case 0xFF1F: case 0x3001: case 0xFF1A: case 0xFF1B:
        case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x300B: case 0x2026: case 0x201D:
        case 0x2019: case ',': case '.': case '!': case '?': case ':': case ';': case ')': case ']':
            return true;
        default:
            return false;
    }
}

struct Line {
    std::size_t first = 0, end = 0;  // characters [first, end)
    float width = 0;                 // without trailing spaces
};

// Width of chars [first, end) without the trailing spaces.
float TrimmedWidth(const std::vector<char32_t>& chars, const std::vector<float>& adv, std::size_t first,
                   std::size_t end) {
    while (end > first && IsSpace(chars[end - 1])) --end;
    float w = 0;
    for (std::size_t i = first; i < end; ++i) w += adv[i];
    return w;
}

// Always returns at least one line, which LayoutText relies on when it reads the first and last.
// With advances of 10 and maxWidth 35, "ab cd" overflows at 'c' (30 + 10), where breakAt is
// already 3, giving [0, 3) with width 20 and then [3, 5).
std::vector<Line> BreakLines(const std::vector<char32_t>& chars, const std::vector<float>& adv, float maxWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    const std::size_t n = chars.size();
    while (true) {
        std::size_t i = start, breakAt = start;  // breakAt: the best place seen to end this line, before index
        float width = 0;
        bool forced = false;
        for (; i < n; ++i) {
            const char32_t c = chars[i];
            if (c == '\n') {
                forced = true;
                break;
            }
            // Skipped for a line's first character, since a break there would leave the line
            // empty.
            if (i > start) {
                const char32_t prev = chars[i - 1];
                const bool opportunity =
                    (IsSpace(prev) && !IsSpace(c)) || ((IsCjk(prev) || IsCjk(c)) && !IsSpace(c) && !IsClosing(c));
                // Recorded before the overflow test, so the very character that overflows can
                // begin the next line. Closing punctuation after a CJK character records nothing:
                // in three ideographs and "，" with room for three, the break falls back to index 2
                // and the last ideograph moves down with the comma.
                if (opportunity) breakAt = i;
            }
            // Spaces may hang past the edge, so a wrapped line begins with a non-space character.
            // The i > start condition keeps at least one character per line, without which a box
            // narrower than a glyph would loop forever.
            if (maxWidth > 0 && i > start && !IsSpace(c) && width + adv[i] > maxWidth) break;
            width += adv[i];
        }
        std::size_t end = i, next = i;
        if (forced) {
            // The newline belongs to no line. A text ending in '\n' gets a final empty line,
            // because the next pass starts at n.
            next = i + 1;
        } else if (i < n && breakAt > start) {
            end = next = breakAt;  // otherwise a word wider than the box breaks right at i
        }
        lines.push_back({start, end, TrimmedWidth(chars, adv, start, end)});
        if (!forced) {
            if (i >= n) break;
            while (next < n && IsSpace(chars[next])) ++next;
            if (next >= n) break;
        }
        start = next;
    }
    return lines;
}

}  // namespace

TextBlock LayoutText(FontSystem& fonts, const RichText& text, engine::Rect box, const TextStyle& style) {
    TextBlock block;
    if (!(style.size > 0) || text.plain.empty()) return block;
    std::vector<char32_t> chars;
    // chars, runOf, adv and sizes are parallel, one entry per character. Flattening the runs lets
    // line breaking treat a word that spans several styles as one word.
    std::vector<std::uint32_t> runOf;
    for (std::uint32_t r = 0; r < text.runs.size(); ++r) {
        const std::vector<char32_t> decoded = DecodeUtf8(text.runs[r].text);
        chars.insert(chars.end(), decoded.begin(), decoded.end());
        runOf.insert(runOf.end(), decoded.size(), r);
    }
    // Only tag sizes are scaled by sizeUnit: <size=30> with a unit of 0.5 gives 15 pixels, while
    // style.size is already in pixels.
    const auto sizeOf = [&](const RichRun& run) { return run.size > 0 ? run.size * style.sizeUnit : style.size; };
    std::vector<float> adv(chars.size()), sizes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const RichRun& run = text.runs[runOf[i]];
        sizes[i] = sizeOf(run);
        adv[i] = fonts.Advance(chars[i], style.bold || run.bold) * sizes[i];
    }
    const std::vector<Line> lines = BreakLines(chars, adv, style.wrap ? box.width : 0.0f);

    // Each line's em: its largest character, or the text's size when it holds none.
    std::vector<float> lineEm(lines.size(), 0.0f);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        for (std::size_t i = lines[l].first; i < lines[l].end; ++i) lineEm[l] = std::max(lineEm[l], sizes[i]);
        if (!(lineEm[l] > 0)) lineEm[l] = style.size;
    }
    std::vector<float> baselines(lines.size());
    baselines[0] = fonts.ascender() * lineEm[0];
    // Each step uses the em of the lower line. With ascender 0.8, descender -0.2, spacing 1.2 and
    // ems 20 and 40, the baselines are 16 and 64, and the height is 64 + 8 = 72.
    for (std::size_t l = 1; l < lines.size(); ++l) baselines[l] = baselines[l - 1] + fonts.lineSpacing() * lineEm[l];
    block.height = baselines.back() - fonts.descender() * lineEm.back();
    float top = box.y;
    if (style.verticalAlign == VerticalAlign::Middle) top = box.y + (box.height - block.height) * 0.5f;
    if (style.verticalAlign == VerticalAlign::Bottom) top = box.y + box.height - block.height;

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        block.lineWidths.push_back(line.width);
        block.width = std::max(block.width, line.width);
        float pen = box.x;
        if (style.align == HorizontalAlign::Center) pen = box.x + (box.width - line.width) * 0.5f;
        if (style.align == HorizontalAlign::Right) pen = box.x + box.width - line.width;
        // Sharp UI text: whole-pixel pens and baselines, only where the line is drawn at its raster size.
        const bool snap = style.pixelSnap && std::fabs(FontSystem::RasterSize(lineEm[l]) - lineEm[l]) < 0.01f;
        // Rounds only the drawn position; pen keeps its fraction so errors don't add up. Advances
        // of 7.4 put glyphs at 0, 7 and 15.
        const auto place = [&](float v) { return snap ? std::round(v) : v; };
        const float baseline = place(top + baselines[l]);
        for (std::size_t i = line.first; i < line.end; ++i) {
            const RichRun& run = text.runs[runOf[i]];
            const float size = sizes[i];
            const GlyphInfo* g =
                IsSpace(chars[i]) ? nullptr : fonts.Glyph(chars[i], size, {style.bold || run.bold, run.italic});
            if (g && g->slot.valid()) {
                // Converts raster pixels to layout pixels: a glyph rasterised at 32 and drawn at
                // 24 is scaled by 0.75.
                const float scale = size / g->rasterSize;
                block.glyphs.push_back({g,
                                        {place(pen) + g->bearingX * scale, baseline - g->bearingY * scale,
                                         g->slot.width * scale, g->slot.height * scale},
                                        run.color});
            }
            // Runs for spaces and characters without a usable glyph too, so they still take up
            // their width.
            pen += adv[i];
        }
    }
    return block;
}

// Wraps the text in a single unstyled run without calling ParseRichText, so "<b>" is drawn as
// typed.
TextBlock LayoutText(FontSystem& fonts, std::string_view text, engine::Rect box, const TextStyle& style) {
    RichText literal;
    literal.plain = std::string(text);
    if (!text.empty()) literal.runs.push_back({std::string(text)});
    return LayoutText(fonts, literal, box, style);
}

// Shares BreakLines with LayoutText, so both wrap alike for plain text of the same size and width.
// Advance gets no bold flag here, so bold text can measure differently.
engine::Vector2 MeasureTextBlock(FontSystem& fonts, std::string_view text, float size, float maxWidth) {
    if (!(size > 0) || text.empty()) return {0, 0};
    const std::vector<char32_t> chars = DecodeUtf8(text);
    std::vector<float> adv(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) adv[i] = fonts.Advance(chars[i]) * size;
    const std::vector<Line> lines = BreakLines(chars, adv, maxWidth);
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    // With one size throughout, the baseline sum reduces to a product: size 20, the metrics 0.8,
    // -0.2 and 1.2, and three lines give 20 + 48 = 68.
    const float height = (fonts.ascender() - fonts.descender()) * size +
                         fonts.lineSpacing() * size * static_cast<float>(lines.size() - 1);
    return {width, height};
}

float MeasureText(FontSystem& fonts, std::string_view text, float size) {
    // A maxWidth of 0 turns wrapping off, but '\n' still splits lines, so the result is the widest
    // of them and not their sum.
    return MeasureTextBlock(fonts, text, size, 0.0f).x;
}

}  // namespace render
