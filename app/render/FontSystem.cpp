// FreeType loading, character-to-font choice and on-demand rasterising of text and colour emoji glyphs.
#include "app/render/FontSystem.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace render {

namespace {
// Turns characters into advances and atlas bitmaps. The constructor opens the faces and derives
// the line metrics; Char then picks a font for each character and caches the choice with its
// advance in ems, independent of size. Glyph builds on that choice, rounds the wanted size to a
// raster size, and renders into the text atlas (one byte a pixel) or the colour atlas (four),
// caching the result by character, style and raster size. BeginFrame drops the cached glyphs of an
// atlas that was cleared, while the choices made by Char stay.
constexpr int TextPageSize = 1024;
constexpr int TextMaxPages = 4;   // 1 MB each
constexpr int ColorPageSize = 1024;
constexpr int ColorMaxPages = 2;  // 4 MB each
// Must stay below 256: Glyph keeps the raster size in the low eight bits of its cache key.
constexpr int MaxRaster = 128;
constexpr const char* TextFamily = "Noto Sans CJK SC";

// In these ranges the emoji font wins even when the text font has the character too. Elsewhere it
// is only asked for what the text font lacks, so digits, which an emoji font may also contain,
// stay ordinary text.
bool PrefersEmoji(char32_t cp) {
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF) ||
           (cp >= 0x2300 && cp <= 0x23FF);
}

// Char leaves these without a source, so Glyph returns null for them. Joiners, variation selectors
// and skin tones are among them: emoji sequences are not combined, and a base emoji is drawn
// without its tone.
bool IsZeroWidth(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x200B && cp <= 0x200F) || cp == 0x2060 ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
           (cp >= 0xE0000 && cp <= 0xE007F);
}

// Area-weighted resample of premultiplied RGBA along one axis, for `lines` rows (horizontal) or columns.
void ResampleAxis(const std::vector<float>& src, int srcLen, std::vector<float>& dst, int dstLen, int lines,
                  bool horizontal, int srcW, int dstW) {
    // Source pixels per destination pixel. Shrinking 5 to 2 gives 2.5: the first output takes
    // pixels 0 and 1 whole and half of pixel 2, the second takes the other half and pixels 3 and
    // 4, and each sum is divided by 2.5.
    const float ratio = static_cast<float>(srcLen) / static_cast<float>(dstLen);
    for (int line = 0; line < lines; ++line) {
        for (int d = 0; d < dstLen; ++d) {
            const float x0 = d * ratio, x1 = (d + 1) * ratio;
            float acc[4] = {0, 0, 0, 0};
            for (int s = static_cast<int>(x0); s < srcLen && s < x1; ++s) {
                const float w = std::min(x1, s + 1.0f) - std::max(x0, static_cast<float>(s));
                if (w <= 0) continue;
                const std::size_t i = horizontal ? (static_cast<std::size_t>(line) * srcW + s) * 4
                                                 : (static_cast<std::size_t>(s) * srcW + line) * 4;
                for (int c = 0; c < 4; ++c) acc[c] += src[i + c] * w;
            }
            const std::size_t o = horizontal ? (static_cast<std::size_t>(line) * dstW + d) * 4
                                             : (static_cast<std::size_t>(d) * dstW + line) * 4;
            for (int c = 0; c < 4; ++c) dst[o + c] = acc[c] / ratio;
        }
    }
}
}  // namespace

struct FontSystem::Faces {
    FT_Library library = nullptr;
    FT_Face text = nullptr;
    FT_Face bold = nullptr;
    FT_Face emoji = nullptr;
    // The size last set on each face, 0 before the first; RasteriseText uses it to skip needless
    // size changes.
    int textPixelSize = 0, boldPixelSize = 0;
    // Faces go before the library, because FT_Done_FreeType also frees any face still open and
    // closing it again would be a double free.
    ~Faces() {
        if (text) FT_Done_Face(text);
        if (bold) FT_Done_Face(bold);
        if (emoji) FT_Done_Face(emoji);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {
// The bold flag must match in both directions, so a bold face is refused as the regular one too. A
// face may have no family name at all.
bool IsTextFace(FT_Face face, bool bold) {
    return face->family_name && std::strcmp(face->family_name, TextFamily) == 0 &&
           ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) == bold;
}

// The face the locator named, or, when that index holds another family, the face of the same file that has it.
FT_Face OpenTextFace(FT_Library library, const FontFile& file, bool bold) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.faceIndex, &face) != 0) return nullptr;
    if (IsTextFace(face, bold)) return face;
    // Read before the face is closed, as the loop still needs it.
    const long count = face->num_faces;
    FT_Done_Face(face);
    for (long i = 0; i < count; ++i) {
        if (FT_New_Face(library, file.path.c_str(), i, &face) != 0) continue;
        if (IsTextFace(face, bold)) return face;
        FT_Done_Face(face);
    }
    return nullptr;
}
}  // namespace

FontSystem::FontSystem(const FontFiles& files)
    : faces_(std::make_unique<Faces>()),
      textAtlas_(TextPageSize, 1, TextMaxPages),
      colorAtlas_(ColorPageSize, 4, ColorMaxPages) {
    if (FT_Init_FreeType(&faces_->library) != 0) {
        engine::Log::Error("render: FreeType failed to initialise; no text will be drawn");
        // With no library every face stays null, so Char finds no source and Glyph returns null
        // for every character.
        faces_->library = nullptr;
        return;
    }
    if (files.text.found()) faces_->text = OpenTextFace(faces_->library, files.text, false);
    if (files.bold.found()) faces_->bold = OpenTextFace(faces_->library, files.bold, true);
    if (!faces_->text) {
        engine::Log::Error("render: cannot open the text font \"" + std::string(TextFamily) + "\" in '" +
                           files.text.path + "'; text will be missing");
    } else {
        const FT_Face f = faces_->text;
        const float upem = static_cast<float>(f->units_per_EM);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        // FreeType marks a missing OS/2 table with version 0xFFFF. The descender is negative, so
        // subtracting it adds: 880, -120 and no gap in 1000 units give 1.0, which is raised to the
        // minimum spacing of 1.2.
        if (os2 && os2->version != 0xFFFF && os2->sTypoAscender > 0) {
            ascender_ = os2->sTypoAscender / upem;
            descender_ = os2->sTypoDescender / upem;
            lineSpacing_ = std::max(1.2f, (os2->sTypoAscender - os2->sTypoDescender + os2->sTypoLineGap) / upem);
        } else {
            ascender_ = f->ascender / upem;
            descender_ = f->descender / upem;
            lineSpacing_ = std::max(1.2f, f->height / upem);
        }
    }
    if (files.emoji.found()) {
        FT_Face face = nullptr;
        // Only a face with fixed bitmap sizes is accepted. The first one is selected here once and
        // stays selected, since RasteriseEmoji does its own scaling.
        if (FT_New_Face(faces_->library, files.emoji.path.c_str(), files.emoji.faceIndex, &face) == 0 &&
            face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0) {
            faces_->emoji = face;
            emojiStrikeHeight_ = static_cast<float>(face->available_sizes[0].height);
        } else if (face) {
            FT_Done_Face(face);
        }
    }
    if (!faces_->emoji) {
        engine::Log::Warning("render: no colour emoji font ('" + files.emoji.path +
                             "'); emoji draw as the text font's missing-glyph box");
    }
}

FontSystem::~FontSystem() = default;

bool FontSystem::hasTextFont() const { return faces_->text != nullptr; }
bool FontSystem::hasBoldFont() const { return faces_->bold != nullptr; }
bool FontSystem::hasEmojiFont() const { return faces_->emoji != nullptr; }

float FontSystem::RasterSize(float size) {
    // Written this way round so that NaN is rejected along with zero and negative sizes.
    if (!(size > 0)) return 0;
    // Rounding up to coarse steps limits how many sizes of a glyph get cached: 17.2 becomes 18, 33
    // becomes 36, 65 becomes 72, and anything over 128 becomes 128.
    int s = std::max(8, static_cast<int>(std::ceil(size)));
    if (s <= 32) {
        s = (s + 1) / 2 * 2;
    } else if (s <= 64) {
        s = (s + 3) / 4 * 4;
    } else {
        s = std::min(MaxRaster, (s + 7) / 8 * 8);
    }
    return static_cast<float>(s);
}

// FreeType's own emboldening strength (FT_GlyphSlot_Embolden): one 24th of an em, added to the advance too.
constexpr float EmboldenEm = 1.0f / 24.0f;

const FontSystem::CharInfo& FontSystem::Char(char32_t cp, bool bold) {
    // Code points end at 0x10FFFF, which leaves the top bit free for the bold flag.
    const std::uint32_t key = static_cast<std::uint32_t>(cp) | (bold ? 0x80000000u : 0u);
    auto it = chars_.find(key);
    if (it != chars_.end()) return it->second;
    CharInfo info;
    FT_Face emoji = faces_->emoji;
    // A character the bold face lacks but the regular one has is emboldened, so bold never loses a glyph.
    FT_Face text = faces_->text;
    FT_UInt textIndex = text ? FT_Get_Char_Index(text, cp) : 0;
    Source textSource = Source::Text;
    if (bold && faces_->bold) {
        const FT_UInt boldIndex = FT_Get_Char_Index(faces_->bold, cp);
        // When neither face has the character, the bold face supplies the missing-glyph box.
        if (boldIndex || !textIndex) {
            text = faces_->bold, textIndex = boldIndex, textSource = Source::Bold;
        }
    }
    // Tested before IsZeroWidth, which would swallow the tab as a control character.
    if (cp == '\t' && text) {
        info.advance = 4.0f * Advance(' ', bold);
    } else if (!IsZeroWidth(cp)) {
        const FT_UInt emojiIndex = emoji ? FT_Get_Char_Index(emoji, cp) : 0;
        if (emojiIndex && (PrefersEmoji(cp) || !textIndex)) {
            // Emoji are scaled so their bitmap spans the text's ideographic box: one em tall.
            if (FT_Load_Glyph(emoji, emojiIndex, FT_LOAD_DEFAULT | FT_LOAD_COLOR) == 0) {
                info.source = Source::Emoji;
                info.glyphIndex = emojiIndex;
                // FreeType gives the advance in 64ths of a pixel: 8704 is 136 pixels, or 1.0625 em
                // on a strike 128 high.
                info.advance = static_cast<float>(emoji->glyph->advance.x) / 64.0f / emojiStrikeHeight_;
            }
        } else if (text) {
            // Index 0 is the font's missing-glyph box: better a visible box than a silently dropped character.
            if (FT_Load_Glyph(text, textIndex, FT_LOAD_NO_SCALE) == 0) {
                info.source = textSource;
                info.glyphIndex = textIndex;
                info.advance = static_cast<float>(text->glyph->advance.x) / static_cast<float>(text->units_per_EM);
                info.embolden = bold && textSource == Source::Text;
                // Characters with no advance, such as combining marks, must not start to move the
                // pen.
                if (info.embolden && info.advance > 0) info.advance += EmboldenEm;
            }
        }
    }
    // Failed loads are cached as well, so they are not tried again.
    return chars_.emplace(key, info).first->second;
}

float FontSystem::Advance(char32_t cp, bool bold) { return Char(cp, bold).advance; }

bool FontSystem::RasteriseText(const CharInfo& info, int raster, bool italic, GlyphInfo& out) {
    const bool boldFace = info.source == Source::Bold;
    FT_Face face = boldFace ? faces_->bold : faces_->text;
    int& pixelSize = boldFace ? faces_->boldPixelSize : faces_->textPixelSize;
    if (pixelSize != raster) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(raster)) != 0) return false;
        pixelSize = raster;
    }
    if (!info.embolden && !italic) {
        if (FT_Load_Glyph(face, info.glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    } else {
        // Synthetic styles change the outline before it is rendered; both keep the pen on the baseline.
        if (FT_Load_Glyph(face, info.glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
        // Emboldening and slanting here work on outlines, so any other glyph format is refused.
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
        if (info.embolden) FT_GlyphSlot_Embolden(face->glyph);
        if (italic) FT_GlyphSlot_Oblique(face->glyph);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0) return false;
    out.color = false;
    out.bearingX = static_cast<float>(face->glyph->bitmap_left);
    out.bearingY = static_cast<float>(face->glyph->bitmap_top);
    // A space has no pixels: it succeeds without taking atlas room, and no warning is logged.
    if (bitmap.width == 0 || bitmap.rows == 0) return true;
    out.slot = textAtlas_.Allocate(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    if (!out.slot.valid()) return false;
    // The bitmap lives in the face's glyph slot, which the next load overwrites, so it goes into
    // the atlas now.
    textAtlas_.Write(out.slot, bitmap.buffer, bitmap.pitch);
    return true;
}

bool FontSystem::RasteriseEmoji(const CharInfo& info, int raster, GlyphInfo& out) {
    FT_Face face = faces_->emoji;
    if (FT_Load_Glyph(face, info.glyphIndex, FT_LOAD_RENDER | FT_LOAD_COLOR) != 0) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.pitch < 0 || bitmap.width == 0 || bitmap.rows == 0)
        return false;
    const int srcW = static_cast<int>(bitmap.width), srcH = static_cast<int>(bitmap.rows);
    // At raster 32 a strike 128 high gives 0.25, so a 136 by 128 bitmap becomes 34 by 32.
    const float scale = std::min(1.0f, static_cast<float>(raster) / emojiStrikeHeight_);
    const int dstW = std::max(1, static_cast<int>(std::lround(srcW * scale)));
    const int dstH = std::max(1, static_cast<int>(std::lround(srcH * scale)));

    std::vector<float> src(static_cast<std::size_t>(srcW) * srcH * 4);
    for (int y = 0; y < srcH; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::size_t>(y) * bitmap.pitch;
        for (int x = 0; x < srcW; ++x) {
            float* p = &src[(static_cast<std::size_t>(y) * srcW + x) * 4];
            // FreeType delivers BGRA with premultiplied alpha. Swapping red and blue is enough,
            // and averaging premultiplied values keeps transparent pixels from tinting the edges.
            p[0] = row[x * 4 + 2], p[1] = row[x * 4 + 1], p[2] = row[x * 4 + 0], p[3] = row[x * 4 + 3];
        }
    }
    std::vector<float> wide(static_cast<std::size_t>(dstW) * srcH * 4), done(static_cast<std::size_t>(dstW) * dstH * 4);
    // Width is reduced first, over all srcH rows; the second pass then has only dstW columns to
    // shrink in height.
    ResampleAxis(src, srcW, wide, dstW, srcH, true, srcW, dstW);
    ResampleAxis(wide, srcH, done, dstH, dstW, false, dstW, dstW);
    std::vector<std::uint8_t> pixels(done.size());
    for (std::size_t i = 0; i < done.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(std::clamp(std::lround(done[i]), 0L, 255L));

    out.color = true;
    out.bearingX = static_cast<float>(face->glyph->bitmap_left) * scale;
    // Places the emoji in the text's line instead of using the font's own top: with an ascender of
    // 0.88 and height 32 it rises 28.16 pixels above the baseline and reaches 3.84 below.
    out.bearingY = ascender_ * static_cast<float>(dstH);
    out.slot = colorAtlas_.Allocate(dstW, dstH);
    if (!out.slot.valid()) return false;
    colorAtlas_.Write(out.slot, pixels.data(), dstW * 4);
    return true;
}

const GlyphInfo* FontSystem::Glyph(char32_t cp, float size, GlyphStyle style) {
    const CharInfo& info = Char(cp, style.bold);
    if (info.source == Source::None) return nullptr;
    int raster = static_cast<int>(RasterSize(size));
    if (raster <= 0) return nullptr;
    // An emoji bitmap is one em tall, so its raster size is its height; never upscale the native strike.
    if (info.source == Source::Emoji) raster = std::min(raster, static_cast<int>(emojiStrikeHeight_));
    const bool emoji = info.source == Source::Emoji;
    // Emoji ignore bold and italic, so all styles share one bitmap.
    const std::uint64_t styleBits = emoji ? 0 : (style.bold ? 2 : 0) | (style.italic ? 1 : 0);
    // Bits 0 to 7 hold the raster size, 8 and 9 the style, and the code point starts at 10. Bold
    // 'A' at 18 is 66560 + 512 + 18 = 67090.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(cp) << 10) | (styleBits << 8) | static_cast<std::uint64_t>(raster);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    GlyphInfo glyph;
    glyph.rasterSize = static_cast<float>(raster);
    const bool ok = emoji ? RasteriseEmoji(info, raster, glyph) : RasteriseText(info, raster, style.italic, glyph);
    if (!ok) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        engine::Log::Warning(std::string("render: cannot rasterise ") + code + " at " + std::to_string(raster) + " px");
        // The half-filled result is reset and cached anyway, so the failure is not retried and
        // logged on every call.
        glyph = GlyphInfo{};
        glyph.rasterSize = static_cast<float>(raster);
    }
    // Points into the cache, where BeginFrame may erase the entry, so callers must not keep it
    // across frames.
    return &glyphs_.emplace(key, glyph).first->second;
}

void FontSystem::BeginFrame() {
    // Both atlases must start their frame, so the calls are made separately; joined by || the
    // second could be skipped.
    const bool textCleared = textAtlas_.BeginFrame();
    const bool colorCleared = colorAtlas_.BeginFrame();
    if (!textCleared && !colorCleared) return;
    // Entries of a cleared atlas hold slots whose pixels are gone; once erased, they are rendered
    // again on the next request.
    std::erase_if(glyphs_, [&](const auto& entry) {
        return entry.second.color ? colorCleared : textCleared;
    });
}

}  // namespace render
