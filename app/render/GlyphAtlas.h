// Pages of packed glyph bitmaps kept in CPU memory; the renderer uploads the rows that changed.
#pragma once

#include <cstdint>
#include <vector>

namespace render {

struct AtlasSlot {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
    bool valid() const { return page >= 0; }
};

// Shelf packing into square pages of `pageSize` pixels. Every slot keeps `padding` blank pixels on each side so
// linear filtering never pulls in a neighbour. Pages are added on demand; when more than `maxPages` were needed,
// the next BeginFrame empties the atlas (and bumps `generation`) instead of growing further, so a frame in
// progress never loses a glyph it already placed and memory stays bounded between frames.
class GlyphAtlas {
public:
    GlyphAtlas(int pageSize, int bytesPerPixel, int maxPages, int padding = 1);

    // An invalid slot only when width or height (plus padding) exceeds the page, or either is negative.
    AtlasSlot Allocate(int width, int height);
    // Copies a bitmap of slot.width x slot.height pixels; `srcStride` is in bytes.
    void Write(const AtlasSlot& slot, const std::uint8_t* pixels, int srcStride);
    // True when the atlas was emptied; every slot handed out before is then stale.
    bool BeginFrame();

    struct DirtyRows {
        int first = 0, end = 0;  // [first, end)
        bool empty() const { return end <= first; }
    };
    // The rows of `page` written since the last call, then forgets them.
    DirtyRows TakeDirtyRows(int page);

    int pageSize() const { return pageSize_; }
    int bytesPerPixel() const { return bytesPerPixel_; }
    int maxPages() const { return maxPages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::uint8_t* pagePixels(int page) const { return pages_[page].pixels.data(); }
    std::uint32_t generation() const { return generation_; }

private:
    struct Shelf {
        int y = 0, height = 0, nextX = 0;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        DirtyRows dirty;
    };
    bool PlaceInPage(Page& page, int width, int height, int& outX, int& outY) const;
    void AddPage();

    int pageSize_, bytesPerPixel_, maxPages_, padding_;
    std::vector<Page> pages_;
    std::uint32_t generation_ = 0;
};

}  // namespace render
