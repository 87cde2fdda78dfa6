// Textured and solid triangles gathered into as few draw calls as the textures they sample allow.
#pragma once

#include "app/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace render {

// How a vertex is coloured: its colour alone, times the red channel of a glyph page, or times an RGBA texture
// (a colour-emoji page or a sprite; both hold premultiplied alpha). The shape modes are solid colour cut to a
// rounded rect, an ellipse or an elliptic ring with an anti-aliased edge; their u, v are the pixel's offset from
// the shape's centre, in target pixels, and the vertex's ShapeParams give its size.
enum class QuadMode : std::uint8_t { Solid = 0, Coverage = 1, Rgba = 2, RoundedRect = 3, Ellipse = 4, Ring = 5 };

// Target pixels: the shape's half size, a rounded rect's corner radius, a ring's band width.
struct ShapeParams {
    float halfWidth = 0, halfHeight = 0, radius = 0, ringWidth = 0;
};

struct QuadVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;  // straight alpha; the shader premultiplies
    std::uint8_t mode, pad[3];
    ShapeParams shape;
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
                 ColorTexture texture = {}, ShapeParams shape = {});
    // A convex polygon drawn as a fan from its first point.
    void AddFan(const std::vector<Corner>& points, engine::Color color, QuadMode mode, ColorTexture texture = {},
                ShapeParams shape = {});

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<QuadBatch>& batches() const { return batches_; }

private:
    QuadBatch& BatchFor(QuadMode mode, int glyphPage, ColorTexture texture);
    std::uint32_t Push(const Corner& c, engine::Color color, QuadMode mode, const ShapeParams& shape);

    std::vector<QuadVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<QuadBatch> batches_;
    ClipRect clip_;
};

}  // namespace render
