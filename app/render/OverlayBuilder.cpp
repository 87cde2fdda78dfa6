// Geometry of rects, filled images, text, icons and world labels.
#include "app/render/OverlayBuilder.h"

#include "app/render/TextLayout.h"
#include "app/render/Utf8.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

Rect Scaled(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

void AddRect(QuadBatcher& out, const Rect& r, const Rect& uv, engine::Color color, QuadMode mode, int page,
             ColorTexture texture, ShapeParams shape = {}) {
    // Clockwise on screen from the top left, with y down; uv follows the same order so the image
    // is upright.
    const QuadBatcher::Corner corners[4] = {
        {r.x, r.y, 0, uv.x, uv.y},
        {r.xMax(), r.y, 0, uv.xMax(), uv.y},
        {r.xMax(), r.yMax(), 0, uv.xMax(), uv.yMax()},
        {r.x, r.yMax(), 0, uv.x, uv.yMax()},
    };
    out.AddQuad(corners, color, mode, page, texture, shape);
}

// Turns a slot from pixels into 0..1 page coordinates: x = 256 on a 1024 page becomes 0.25. The
// slot leaves out its padding, so the quad does too.
Rect SlotUv(const AtlasSlot& slot, int pageSize) {
    const float inv = 1.0f / static_cast<float>(pageSize);
    return {slot.x * inv, slot.y * inv, slot.width * inv, slot.height * inv};
}

// The two atlases are addressed differently: a colour page travels in the ColorTexture with page
// -1, a coverage page in the page argument.
void AddGlyph(QuadBatcher& out, FontSystem& fonts, const GlyphInfo& g, const Rect& r, engine::Color color) {
    if (g.color) {
        AddRect(out, r, SlotUv(g.slot, fonts.colorAtlas().pageSize()), color, QuadMode::Rgba, -1,
                {ColorTexture::Source::EmojiPage, static_cast<std::uint32_t>(g.slot.page)});
    } else {
        AddRect(out, r, SlotUv(g.slot, fonts.textAtlas().pageSize()), color, QuadMode::Coverage, g.slot.page, {});
    }
}

// A shape without a picture: the shader cuts the solid colour to it, from each pixel's offset to the full rect's
// centre (carried in u, v), so a fill cuts the shape instead of squeezing it.
QuadMode ShapeMode(const UiImage& img, const Rect& full, float scale, ShapeParams& shape, Rect& uv) {
    // A texture wins over the shape. Both results of this line leave uv and the shape parameters
    // as the caller set them.
    if (img.texture || img.shape == ImageShape::Rect) return img.texture ? QuadMode::Rgba : QuadMode::Solid;
    shape.halfWidth = full.width * 0.5f;
    shape.halfHeight = full.height * 0.5f;
    const float half = std::min(shape.halfWidth, shape.halfHeight);
    // A 100 x 40 rect gets u from -50 to 50 and v from -20 to 20, so the middle of the quad is (0,
    // 0).
    uv = {-shape.halfWidth, -shape.halfHeight, full.width, full.height};
    switch (img.shape) {
        case ImageShape::RoundedRect:
            shape.radius = std::clamp(img.cornerRadius * scale, 0.0f, half);
            return QuadMode::RoundedRect;
        case ImageShape::Ring:
            // At least one pixel wide so that a thin ring stays visible. The inner min keeps the
            // lower bound from passing the upper one on shapes under 2 pixels across, as
            // std::clamp requires.
            shape.ringWidth = std::clamp(img.ringWidth * scale, std::min(1.0f, half), half);
            return QuadMode::Ring;
        default: return QuadMode::Ellipse;
    }
}

void BuildImage(const UiImage& img, float scale, QuadBatcher& out) {
    Rect r = Scaled(img.rect, scale);
    Rect uv = img.uv;
    ShapeParams shape;
    // Has to run before the fill trims r, because the shape is measured on the full rect, and it
    // may replace uv with centre offsets that are then trimmed alongside r.
    const QuadMode mode = ShapeMode(img, r, scale, shape, uv);
    const ColorTexture texture = img.texture ? ColorTexture{ColorTexture::Source::Sprite, img.texture} : ColorTexture{};
    const float amount = engine::Mathf::Clamp01(img.fillAmount);
    switch (img.fill) {
        case FillMethod::None: break;
        case FillMethod::Horizontal:
            // Rect and uv are cut by the same fraction, so the picture is cropped and not
            // squeezed. Reversed keeps the right end: a 100 wide image at 0.25 moves right by 75
            // and is 25 wide.
            if (img.fillReverse) {
                r.x += r.width * (1 - amount), uv.x += uv.width * (1 - amount);
            }
            r.width *= amount, uv.width *= amount;
            break;
        case FillMethod::Vertical:
            // With y down, the normal direction fills from the bottom, so it is this case that
            // moves the top edge.
            if (!img.fillReverse) {
                r.y += r.height * (1 - amount), uv.y += uv.height * (1 - amount);
            }
            r.height *= amount, uv.height *= amount;
            break;
        case FillMethod::Radial360: {
            const std::vector<Vector2> polygon = RadialFillPolygon(r, amount, img.fillReverse);
            std::vector<QuadBatcher::Corner> points;
            for (Vector2 p : polygon) {
                // Each polygon point takes the uv at its relative place in the rect, which works
                // for texture coordinates and shape offsets alike, both being linear across it.
                const float fu = r.width > 0 ? (p.x - r.x) / r.width : 0, fv = r.height > 0 ? (p.y - r.y) / r.height : 0;
                points.push_back({p.x, p.y, 0, uv.x + fu * uv.width, uv.y + fv * uv.height});
            }
            out.AddFan(points, img.color, mode, texture, shape);
            return;
        }
    }
    // Also catches a fill amount of 0, which leaves no width or no height.
    if (r.width <= 0 || r.height <= 0) return;
    AddRect(out, r, uv, img.color, mode, -1, texture, shape);
}

// A <color> run keeps its rgb; its alpha still fades with the text's.
engine::Color GlyphColor(const PlacedGlyph& g, engine::Color textColor) {
    if (!g.tint) return textColor;
    return {g.tint->r, g.tint->g, g.tint->b, g.tint->a * textColor.a};
}

// Layout runs on the scaled rect and font size, so the glyph rects come back in final pixels and
// need no further scaling.
void BuildText(const UiText& text, float scale, FontSystem& fonts, QuadBatcher& out) {
    TextStyle style{text.fontSize * scale, text.align, text.verticalAlign, text.wrap, true};
    style.bold = text.bold;
    // Pixels per authored unit. A fontSize of 20 authored as 40 at scale 2 gives 40 / 40 = 1;
    // without an authored size it is just the UI scale.
    style.sizeUnit = text.authoredSize > 0 ? style.size / text.authoredSize : scale;
    const TextBlock block = LayoutText(fonts, ParseRichText(text.text), Scaled(text.rect, scale), style);
    for (const PlacedGlyph& g : block.glyphs) AddGlyph(out, fonts, *g.glyph, g.rect, GlyphColor(g, text.color));
}

// Draws only the first code point of icon.glyph, as large as fits the rect without distortion and
// centred by its bitmap, ignoring bearings and baseline.
void BuildIcon(const UiIcon& icon, float scale, FontSystem& fonts, QuadBatcher& out) {
    if (icon.glyph.empty()) return;
    std::size_t pos = 0;
    const char32_t cp = DecodeUtf8(icon.glyph, pos);
    const Rect r = Scaled(icon.rect, scale);
    if (r.width <= 0 || r.height <= 0) return;
    // First look at the glyph's proportions, then fetch it at the size that fills the rect.
    const GlyphInfo* probe = fonts.Glyph(cp, r.height);
    if (!probe || !probe->slot.valid()) return;
    // Bitmap size in em units, independent of the raster size. The em below is the largest that
    // fits both ways: a glyph 0.8 wide and 1 high in a 40 x 40 rect gives min(50, 40) = 40.
    const float w = probe->slot.width / probe->rasterSize, h = probe->slot.height / probe->rasterSize;
    const float em = std::min(r.width / w, r.height / h);
    const GlyphInfo* g = fonts.Glyph(cp, em);
    if (!g || !g->slot.valid()) return;
    // The second fetch may come from another size bucket, so its bitmap is measured afresh. An em
    // of 45 is rasterised at 48 and drawn at 45 / 48 of its bitmap size.
    const float s = em / g->rasterSize;
    const float gw = g->slot.width * s, gh = g->slot.height * s;
    AddGlyph(out, fonts, *g, {r.x + (r.width - gw) * 0.5f, r.y + (r.height - gh) * 0.5f, gw, gh}, icon.color);
}

}  // namespace

// Returns a fan: the centre, the middle of the top edge, each corner the sweep has passed, then
// the point where it stops. A square at 0.25 gives centre, top middle, top-right corner and right
// middle. Empty when there is nothing to fill.
std::vector<Vector2> RadialFillPolygon(Rect rect, float amount, bool reverse) {
    amount = engine::Mathf::Clamp01(amount);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return {};
    const Vector2 c = rect.center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    const float sweep = amount * 2.0f * engine::Mathf::PI;
    const float side = reverse ? -1.0f : 1.0f;
    // Angle t runs clockwise on screen from straight up: direction (sin t, -cos t) with y down.
    const auto edgePoint = [&](float t) {
        const Vector2 d{side * std::sin(t), -std::cos(t)};
        // Distance along the ray to the vertical sides, and below to the horizontal ones; the
        // nearer is where it leaves the rect. A ray nearly parallel to a pair of sides gets a huge
        // distance so that the other pair decides.
        const float sx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        const float sy = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return c + d * std::min(sx, sy);
    };
    // Corners in sweep order: top-right, bottom-right, bottom-left, top-left (mirrored when reversed).
    const float a = std::atan2(hw, hh);
    // The first angle is the top-right corner measured from straight up, 45 degrees for a square;
    // the others follow by symmetry. Ascending order keeps the outline from crossing itself.
    const float cornerAngles[4] = {a, engine::Mathf::PI - a, engine::Mathf::PI + a, 2.0f * engine::Mathf::PI - a};
    std::vector<Vector2> polygon{c, edgePoint(0)};
    // Strictly less, because the end point is added afterwards and a corner exactly at the sweep
    // would otherwise appear twice.
    for (float t : cornerAngles)
        if (t < sweep) polygon.push_back(edgePoint(t));
    polygon.push_back(edgePoint(sweep));
    return polygon;
}

// Turns commands into quads in list order. A clip goes to the batcher between the quads around it,
// so its position in the list matters.
void BuildUiQuads(const std::vector<UiCommand>& commands, FontSystem& fonts, float uiScale, QuadBatcher& out) {
    const float s = uiScale > 0 ? uiScale : 1.0f;
    for (const UiCommand& command : commands) {
        if (const auto* rect = std::get_if<UiRect>(&command)) {
            const Rect r = Scaled(rect->rect, s);
            if (r.width > 0 && r.height > 0) AddRect(out, r, {}, rect->color, QuadMode::Solid, -1, {});
        } else if (const auto* image = std::get_if<UiImage>(&command)) {
            BuildImage(*image, s, out);
        } else if (const auto* text = std::get_if<UiText>(&command)) {
            BuildText(*text, s, fonts, out);
        } else if (const auto* icon = std::get_if<UiIcon>(&command)) {
            BuildIcon(*icon, s, fonts, out);
        } else if (const auto* clip = std::get_if<UiClip>(&command)) {
            const Rect r = Scaled(clip->rect, s);
            // Rounded outwards so that partly covered edge pixels stay inside: 10.4 to 20.2
            // becomes 10 to 21, a width of 11.
            const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
            const int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
            out.SetClip(r.width > 0 && r.height > 0 ? ClipRect{x0, y0, x1 - x0, y1 - y0} : ClipRect{});
        }
    }
}

// Text is laid out in pixels at its apparent size, so glyphs are rasterised at a fitting
// resolution, and then scaled back into world units to form quads in the scene.
void BuildLabelQuads(const std::vector<Label>& labels, const Camera& camera, float viewportHeight, FontSystem& fonts,
                     QuadBatcher& out) {
    const engine::Matrix4x4 viewProj = camera.projection * camera.view;
    // The first two rows of the view matrix are the camera's right and up axes in world space,
    // since a rotation's inverse is its transpose.
    const Vector3 cameraRight{camera.view.at(0, 0), camera.view.at(0, 1), camera.view.at(0, 2)};
    const Vector3 cameraUp{camera.view.at(1, 0), camera.view.at(1, 1), camera.view.at(1, 2)};
    for (const Label& label : labels) {
        if (label.text.empty() || !(label.size > 0)) continue;
        float clip[4];
        viewProj.MultiplyPoint4(label.position, clip);
        // Skips labels at or behind the camera, where w is not positive, and keeps the division
        // below from blowing up.
        if (clip[3] <= 1e-4f) continue;
        // Pixels per world unit at the label's depth: clip y spans 2 over the viewport height.
        const float pixelsPerUnit = camera.projection.at(1, 1) * viewportHeight * 0.5f / clip[3];
        const float emPixels = label.size * pixelsPerUnit;
        // Too small to read, so no layout or atlas space is spent on it.
        if (emPixels < 2.0f) continue;
        TextStyle style{emPixels, HorizontalAlign::Center, VerticalAlign::Middle, false, false};
        style.bold = label.bold;
        style.sizeUnit = label.authoredSize > 0 ? emPixels / label.authoredSize : pixelsPerUnit;
        // The empty rect makes the glyph positions relative to the origin, which the corners below
        // place at label.position.
        const TextBlock block = LayoutText(fonts, ParseRichText(label.text), {}, style);
        // World units per layout pixel, which undoes pixelsPerUnit so that the label keeps its
        // world size at any distance. The cutoff above keeps the divisor at 2 or more.
        const float k = label.size / emPixels;
        const Vector3 right = (label.faceCamera ? cameraRight.normalized() : label.rotation * Vector3::right()) * k;
        const Vector3 up = (label.faceCamera ? cameraUp.normalized() : label.rotation * Vector3::up()) * k;
        for (const PlacedGlyph& g : block.glyphs) {
            const auto corner = [&](float x, float y, float u, float v) {
                // Layout y runs down while the up axis points up, hence the minus.
                const Vector3 p = label.position + right * x - up * y;
                return QuadBatcher::Corner{p.x, p.y, p.z, u, v};
            };
            const bool color = g.glyph->color;
            const engine::Color tint = GlyphColor(g, label.color);
            const Rect uv = SlotUv(g.glyph->slot, color ? fonts.colorAtlas().pageSize() : fonts.textAtlas().pageSize());
            const Rect& r = g.rect;
            const QuadBatcher::Corner corners[4] = {corner(r.x, r.y, uv.x, uv.y), corner(r.xMax(), r.y, uv.xMax(), uv.y),
                                                    corner(r.xMax(), r.yMax(), uv.xMax(), uv.yMax()),
                                                    corner(r.x, r.yMax(), uv.x, uv.yMax())};
            if (color) {
                out.AddQuad(corners, tint, QuadMode::Rgba, -1,
                            {ColorTexture::Source::EmojiPage, static_cast<std::uint32_t>(g.glyph->slot.page)});
            } else {
                out.AddQuad(corners, tint, QuadMode::Coverage, g.glyph->slot.page);
            }
        }
    }
}

}  // namespace render
