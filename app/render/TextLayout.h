// Line breaking, alignment and glyph placement of UTF-8 text; also the text measuring that UI layout calls.
#pragma once

#include "app/render/DrawList.h"
#include "app/render/FontSystem.h"
#include "app/render/RichText.h"

#include <optional>

#include <string_view>
#include <vector>

namespace render {

struct PlacedGlyph {
    const GlyphInfo* glyph = nullptr;  // valid until the next FontSystem::BeginFrame
    engine::Rect rect;                 // pixels, y down
    std::optional<engine::Color> tint;  // a <color> run's colour; none: the text's own
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // only glyphs with pixels (spaces leave none)
    std::vector<float> lineWidths;
    float width = 0;   // widest line, trailing spaces excluded
    float height = 0;  // ascender to descender of the first and last lines
};

struct TextStyle {
    float size = 24.0f;  // em size in pixels
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = false;       // break to the box width
    bool pixelSnap = false;  // round pens and baselines to whole pixels when drawn at the raster size (sharp UI)
    bool bold = false;       // the whole text
    float sizeUnit = 1.0f;   // pixels per unit of a <size=N> tag
};

// Lays `text` out in `box` (y down). Without wrapping the box only positions the block; text wider than it
// overflows symmetrically according to the alignment. Breaks: '\n' always; with wrapping, after spaces and
// between CJK characters, never before closing punctuation such as "，。！？" and, when a word alone is too
// wide, inside it. Leading spaces of a wrapped line are dropped.
// `text` is taken literally; the RichText overload draws each run in its style. Runs of other sizes share lines:
// a line is as tall, and as far from the one above, as its largest character needs.
TextBlock LayoutText(FontSystem& fonts, std::string_view text, engine::Rect box, const TextStyle& style);
TextBlock LayoutText(FontSystem& fonts, const RichText& text, engine::Rect box, const TextStyle& style);

// Width in pixels of the widest line of `text` at `size`, unwrapped; rasterises nothing.
float MeasureText(FontSystem& fonts, std::string_view text, float size);

// Width and height of `text` wrapped to `maxWidth` (no wrapping when maxWidth <= 0); rasterises nothing.
engine::Vector2 MeasureTextBlock(FontSystem& fonts, std::string_view text, float size, float maxWidth);

}  // namespace render
