// Textured and solid triangles gathered into as few draw calls as the textures they sample allow.
#pragma once

#include "app/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace render {

// How a vertex is coloured: its colour alone, times the red channel of a glyph page, or times an RGBA texture
// (a colour-emoji page or a sprite; both hold premultiplied alpha).
enum class QuadMode : std::uint8_t { Solid = 0, Coverage = 1, Rgba = 2 };

struct QuadVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;  // straight alpha; the shader premultiplies
    std::uint8_t mode, pad[3];
};

// The RGBA texture a batch samples.
struct ColorTexture {
    enum class Source : std::uint8_t { None, EmojiPage, Sprite };
    Source source = Source::None;
    std::uint32_t index = 0;  // page number or TextureId
    bool operator==(const ColorTexture&) const = default;
};

// Scissor in target pixels, origin top-left; no area means no clipping.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled() const { return width > 0 && height > 0; }
    bool operator==(const ClipRect&) const = default;
};

struct QuadBatch {
    int glyphPage = -1;  // -1: samples no glyph page
    ColorTexture color;
    ClipRect clip;
    int firstIndex = 0;
    int indexCount = 0;
};

// Keeps submission order. A batch ends only when a triangle needs a different glyph page or RGBA texture than the
// batch already samples, or the clip changes; solid triangles fit in any batch.
class QuadBatcher {
public:
    void Clear();
    void SetClip(const ClipRect& clip);

    struct Corner {
        float x, y, z, u, v;
    };
    // Corners in order around the quad.
    void AddQuad(const Corner (&corners)[4], engine::Color color, QuadMode mode, int glyphPage = -1,
                 ColorTexture texture = {});
    // A convex polygon drawn as a fan from its first point.
    void AddFan(const std::vector<Corner>& points, engine::Color color, QuadMode mode, ColorTexture texture = {});

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<QuadBatch>& batches() const { return batches_; }

private:
    QuadBatch& BatchFor(QuadMode mode, int glyphPage, ColorTexture texture);
    std::uint32_t Push(const Corner& c, engine::Color color, QuadMode mode);

    std::vector<QuadVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<QuadBatch> batches_;
    ClipRect clip_;
};

}  // namespace render
