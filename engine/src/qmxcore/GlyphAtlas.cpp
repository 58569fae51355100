/*
 * Packs rendered glyphs into square coverage pages, in shelves filled from left to right and from
 * top to bottom, and remembers where each one lies. GetSlot renders a character on its first
 * request and has Place find room for it; the rows it writes are marked dirty until TakeDirtyRows
 * collects them.
 */
#include "qmxcore/GlyphAtlas.h"

#include <algorithm>

namespace qmxcore {

namespace {
// One empty pixel around each glyph so bilinear sampling never bleeds a neighbour in.
constexpr int kPadding = 1;
}  // namespace

CGlyphAtlas::CGlyphAtlas(int pageSize) : mPageSize(std::max(pageSize, 16)) {}

void CGlyphAtlas::Clear() {
    mPages.clear();
    mSlots.clear();
    mShelfX = mShelfY = mShelfHeight = 0;
}

bool CGlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    int needW = width + 2 * kPadding;
    int needH = height + 2 * kPadding;
    // Would not fit even an empty page; refused before the shelf state changes.
    if (needW > mPageSize || needH > mPageSize) {
        return false;
    }
    if (mPages.empty() || mShelfX + needW > mPageSize) {
        // Next shelf on this page, or a new page when the shelf would not fit.
        mShelfY += mShelfHeight;
        mShelfX = 0;
        mShelfHeight = 0;
    }
    if (mPages.empty() || mShelfY + needH > mPageSize) {
        SAtlasPage fresh;
        fresh.image.width = mPageSize;
        fresh.image.height = mPageSize;
        fresh.image.pixels.assign(size_t(mPageSize) * size_t(mPageSize), 0);
        mPages.push_back(std::move(fresh));
        mShelfX = mShelfY = mShelfHeight = 0;
    }
    // Only the last page takes new glyphs; gaps on earlier ones stay unused. A 10x12 glyph takes
    // up 12x14, and x and y point inside its border.
    page = int(mPages.size()) - 1;
    x = mShelfX + kPadding;
    y = mShelfY + kPadding;
    mShelfX += needW;
    mShelfHeight = std::max(mShelfHeight, needH);
    return true;
}

// Hands out the changed rows as a half-open range and resets it, so each change is reported once.
bool CGlyphAtlas::TakeDirtyRows(size_t page, int& top, int& bottom) {
    if (page >= mPages.size() || mPages[page].dirtyTop >= mPages[page].dirtyBottom) {
        return false;
    }
    top = mPages[page].dirtyTop;
    bottom = mPages[page].dirtyBottom;
    mPages[page].dirtyTop = mPages[page].dirtyBottom = 0;
    return true;
}

const SGlyphSlot& CGlyphAtlas::GetSlot(CTrueTypeFace& face, char32_t c) {
    auto found = mSlots.find(c);
    if (found != mSlots.end()) {
        return found->second;
    }
    SGlyphSlot slot;
    SCoverageImage image;
    int offsetX = 0;
    // If rendering or placing fails, the slot keeps its defaults and is still cached below, so the
    // character is not tried again until Clear.
    if (face.RenderGlyph(c, image, offsetX) &&
        Place(image.width, image.height, slot.page, slot.x, slot.y)) {
        slot.width = image.width;
        slot.height = image.height;
        slot.offsetX = offsetX;
        SAtlasPage& page = mPages[size_t(slot.page)];
        for (int row = 0; row < image.height; ++row) {
            // Copied row by row because the glyph's rows are image.width long and the page's are
            // mPageSize.
            std::copy_n(image.pixels.begin() + ptrdiff_t(row) * image.width, image.width,
                        page.image.pixels.begin() + ptrdiff_t(slot.y + row) * mPageSize + slot.x);
        }
        ++page.revision;
        // top >= bottom means nothing is pending. Otherwise the ranges are joined: rows 1 to 13
        // and 15 to 20 become 1 to 20.
        if (page.dirtyTop >= page.dirtyBottom) {
            page.dirtyTop = slot.y;
            page.dirtyBottom = slot.y + slot.height;
        } else {
            page.dirtyTop = std::min(page.dirtyTop, slot.y);
            page.dirtyBottom = std::max(page.dirtyBottom, slot.y + slot.height);
        }
    }
    return mSlots.emplace(c, slot).first->second;
}

}  // namespace qmxcore
