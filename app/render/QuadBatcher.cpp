// Batch splitting by sampled texture and clip, preserving submission order.
#include "app/render/QuadBatcher.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {
// Collects quads and fans into one vertex array and one index array, divided into batches that
// each cover a run of consecutive indices. AddQuad and AddFan first get a batch from BatchFor,
// then push vertices and append indices, and finally raise that batch's count. SetClip affects
// only geometry added after it, and Clear resets the clip along with the arrays.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void QuadBatcher::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clip_ = {};
}

void QuadBatcher::SetClip(const ClipRect& clip) { clip_ = clip.enabled() ? clip : ClipRect{}; }

// Must run before the caller appends indices, because a new batch starts at the current index
// count. An unused texture slot can still be claimed: a solid, a glyph on page 0 and a sprite
// share one batch, and a glyph on page 1 then opens a second. The returned reference holds only
// until batches_ grows again.
QuadBatch& QuadBatcher::BatchFor(QuadMode mode, int glyphPage, ColorTexture texture) {
    const int first = static_cast<int>(indices_.size());
    if (batches_.empty() || !(batches_.back().clip == clip_)) {
        batches_.push_back({-1, {}, clip_, first, 0});
    }
    QuadBatch* batch = &batches_.back();
    const bool needsPage = mode == QuadMode::Coverage;
    const bool needsTexture = mode == QuadMode::Rgba;
    const bool pageClash = needsPage && batch->glyphPage >= 0 && batch->glyphPage != glyphPage;
    const bool textureClash =
        needsTexture && batch->color.source != ColorTexture::Source::None && !(batch->color == texture);
    if (pageClash || textureClash) {
        batches_.push_back({-1, {}, clip_, first, 0});
        batch = &batches_.back();
    }
    if (needsPage) batch->glyphPage = glyphPage;
    if (needsTexture) batch->color = texture;
    return *batch;
}

std::uint32_t QuadBatcher::Push(const Corner& c, engine::Color color, QuadMode mode, const ShapeParams& shape) {
    vertices_.push_back({c.x, c.y, c.z, c.u, c.v, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a),
                         static_cast<std::uint8_t>(mode), {0, 0, 0}, shape});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void QuadBatcher::AddQuad(const Corner (&corners)[4], engine::Color color, QuadMode mode, int glyphPage,
                          ColorTexture texture, ShapeParams shape) {
    // The negated test also drops a NaN alpha, and leaving before BatchFor keeps an invisible quad
    // from splitting a batch.
    if (!(color.a > 0)) return;
    QuadBatch& batch = BatchFor(mode, glyphPage, texture);
    const std::uint32_t base = Push(corners[0], color, mode, shape);
    for (int i = 1; i < 4; ++i) Push(corners[i], color, mode, shape);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batch.indexCount += 6;
}

void QuadBatcher::AddFan(const std::vector<Corner>& points, engine::Color color, QuadMode mode, ColorTexture texture,
                         ShapeParams shape) {
    if (points.size() < 3 || !(color.a > 0)) return;
    QuadBatch& batch = BatchFor(mode, -1, texture);
    const std::uint32_t base = Push(points[0], color, mode, shape);
    for (std::size_t i = 1; i < points.size(); ++i) Push(points[i], color, mode, shape);
    // Five points give (0,1,2), (0,2,3) and (0,3,4): three triangles, nine indices.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    batch.indexCount += static_cast<int>(points.size() - 2) * 3;
}

}  // namespace render
