// Shelf packing of glyph bitmaps into pages, with dirty-row tracking for texture uploads.
#include "app/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace render {

// The limits are clamped so that a page has at least one pixel and one page may always be kept.
GlyphAtlas::GlyphAtlas(int pageSize, int bytesPerPixel, int maxPages, int padding)
    : pageSize_(std::max(pageSize, 1)),
      bytesPerPixel_(std::max(bytesPerPixel, 1)),
      maxPages_(std::max(maxPages, 1)),
      padding_(std::max(padding, 0)) {}

void GlyphAtlas::AddPage() {
    Page page;
    // The zero fill is what makes the padding blank, since Write touches only the area inside a
    // slot.
    page.pixels.assign(static_cast<std::size_t>(pageSize_) * pageSize_ * bytesPerPixel_, 0);
    page.dirty = {0, pageSize_};  // a new texture needs its blank rows uploaded once
    pages_.push_back(std::move(page));
}

bool GlyphAtlas::PlaceInPage(Page& page, int width, int height, int& outX, int& outY) const {
    // A shelf is reused for glyphs up to a quarter shorter than it, so one size of text packs densely while a
    // tiny glyph does not waste a tall row.
    for (Shelf& shelf : page.shelves) {
        // A shelf 20 high takes heights 15 to 20; a height of 14 (56 < 60) has to go elsewhere. A
        // shelf's height is fixed by the first glyph put on it.
        if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.nextX + width <= pageSize_) {
            outX = shelf.nextX;
            outY = shelf.y;
            shelf.nextX += width;
            return true;
        }
    }
    // Width is not checked for a new shelf: Allocate has already made sure that it fits the page.
    if (page.nextShelfY + height > pageSize_) return false;
    page.shelves.push_back({page.nextShelfY, height, width});
    outX = 0;
    outY = page.nextShelfY;
    page.nextShelfY += height;
    return true;
}

// Tries the pages in order and takes the first fit. With padding 1, a 10 x 12 glyph takes 12 x 14
// pixels, so on an empty page its slot starts at (1, 1) and the next one on that shelf at x = 13.
AtlasSlot GlyphAtlas::Allocate(int width, int height) {
    if (width < 0 || height < 0) return {};
    const int paddedW = width + 2 * padding_, paddedH = height + 2 * padding_;
    if (paddedW > pageSize_ || paddedH > pageSize_) return {};
    int x = 0, y = 0;
    for (int p = 0; p < pageCount(); ++p) {
        if (PlaceInPage(pages_[p], paddedW, paddedH, x, y)) return {p, x + padding_, y + padding_, width, height};
    }
    AddPage();
    // Cannot fail, as the padded size was checked against the page and this page is empty.
    PlaceInPage(pages_.back(), paddedW, paddedH, x, y);
    return {pageCount() - 1, x + padding_, y + padding_, width, height};
}

void GlyphAtlas::Write(const AtlasSlot& slot, const std::uint8_t* pixels, int srcStride) {
    if (!slot.valid() || slot.page >= pageCount() || slot.width == 0 || slot.height == 0) return;
    Page& page = pages_[slot.page];
    const std::size_t rowBytes = static_cast<std::size_t>(slot.width) * bytesPerPixel_;
    for (int row = 0; row < slot.height; ++row) {
        std::uint8_t* dst =
            page.pixels.data() + (static_cast<std::size_t>(slot.y + row) * pageSize_ + slot.x) * bytesPerPixel_;
        std::memcpy(dst, pixels + static_cast<std::size_t>(row) * srcStride, rowBytes);
    }
    // One range covers all writes: rows 1-13 and then 100-110 become 1-110. The empty case is
    // separate because a min with the default 0 would stretch the range to the top row.
    if (page.dirty.empty()) {
        page.dirty = {slot.y, slot.y + slot.height};
    } else {
        page.dirty.first = std::min(page.dirty.first, slot.y);
        page.dirty.end = std::max(page.dirty.end, slot.y + slot.height);
    }
}

bool GlyphAtlas::BeginFrame() {
    // Filling exactly maxPages_ pages is allowed; only going past it empties the atlas.
    if (pageCount() <= maxPages_) return false;
    pages_.clear();
    ++generation_;
    return true;
}

// The range is reported once, so the caller has to upload it or those rows stay outdated in the
// texture.
GlyphAtlas::DirtyRows GlyphAtlas::TakeDirtyRows(int page) {
    if (page < 0 || page >= pageCount()) return {};
    DirtyRows rows = pages_[page].dirty;
    pages_[page].dirty = {};
    return rows;
}

}  // namespace render
