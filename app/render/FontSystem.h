// The two game fonts (CJK text, colour emoji): per-character metrics and glyphs rasterised on demand into atlases.
#pragma once

#include "app/render/FontLocator.h"
#include "app/render/GlyphAtlas.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace render {

// A glyph ready to draw. Positions are in pixels at `rasterSize`; scale them by size / rasterSize for the size
// being drawn. A glyph without pixels (a space) has an invalid slot.
struct GlyphInfo {
    bool color = false;  // true: premultiplied RGBA in colorAtlas(); false: coverage in textAtlas()
    AtlasSlot slot;
    float bearingX = 0;  // from the pen to the bitmap's left edge
    float bearingY = 0;  // from the baseline up to the bitmap's top edge
    float rasterSize = 0;
};

// Bold comes from the bold face when one was found, else the regular outline is emboldened; italic is always a
// shear of the upright outline (the CJK fonts have no italics). Emoji ignore both.
struct GlyphStyle {
    bool bold = false;
    bool italic = false;
};

class FontSystem {
public:
    // Loads what it can; a missing font is logged once and its characters fall back (emoji to the text font's
    // "missing glyph" box, text to nothing at all).
    explicit FontSystem(const FontFiles& files);
    ~FontSystem();
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    bool hasTextFont() const;
    bool hasBoldFont() const;
    bool hasEmojiFont() const;

    // Vertical metrics in em units (multiply by the font size in pixels): the text font's ideographic box,
    // ascender 0.88 and descender -0.12 for Noto Sans CJK, and the distance between line baselines.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineSpacing() const { return lineSpacing_; }

    // Pen advance of one character in em units; no rasterising, so measuring never touches the atlases.
    // Zero for control characters, variation selectors and zero-width joiners.
    float Advance(char32_t cp, bool bold = false);
    // Rasterises on first use for the bucket of `size` (see RasterSize); null when no loaded font can show cp.
    const GlyphInfo* Glyph(char32_t cp, float size, GlyphStyle style = {});

    // The size glyphs are actually rasterised at for text drawn at `size` pixels: sizes are rounded up to a
    // bucket (steps of 2 px to 32, 4 to 64, 8 to 128, then capped at 128) so zooming labels do not fill the
    // atlas with near-duplicates; drawing scales the quads by size / bucket.
    static float RasterSize(float size);

    // Call once before building a frame: empties a glyph cache whose atlas overflowed in the last frame.
    void BeginFrame();

    GlyphAtlas& textAtlas() { return textAtlas_; }
    GlyphAtlas& colorAtlas() { return colorAtlas_; }
    int cachedGlyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    struct Faces;
    enum class Source : std::uint8_t { None, Text, Bold, Emoji };
    struct CharInfo {
        Source source = Source::None;
        std::uint32_t glyphIndex = 0;
        float advance = 0;
        bool embolden = false;  // bold wanted, drawn from the regular face
    };
    const CharInfo& Char(char32_t cp, bool bold);
    bool RasteriseText(const CharInfo& info, int raster, bool italic, GlyphInfo& out);
    bool RasteriseEmoji(const CharInfo& info, int raster, GlyphInfo& out);

    std::unique_ptr<Faces> faces_;
    float ascender_ = 0.88f, descender_ = -0.12f, lineSpacing_ = 1.2f;
    float emojiStrikeHeight_ = 0;
    std::unordered_map<std::uint32_t, CharInfo> chars_;  // code point, bit 31: bold
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;
    GlyphAtlas textAtlas_;
    GlyphAtlas colorAtlas_;
};

}  // namespace render
