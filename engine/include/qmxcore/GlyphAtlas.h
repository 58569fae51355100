#pragma once
// Glyphs of one face packed into square 8-bit coverage pages on the CPU, row by row
// (shelf packing). A device uploads the pages as alpha textures; the revision tells it
// when a page has changed since its last upload.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "qmxcore/TrueTypeFace.h"

namespace qmxcore {

struct SGlyphSlot {
    int page = -1;  // -1: nothing to draw (blank)
    int x = 0;      // cell in the page, pixels
    int y = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0;  // cell's left edge relative to the pen position
};

struct SAtlasPage {
    SCoverageImage image;
    int revision = 0;  // grows with every glyph added to the page
    // Rows changed since the device copy was last brought up to date (empty: top >= bottom).
    int dirtyTop = 0;
    int dirtyBottom = 0;
};

class CGlyphAtlas {
public:
    explicit CGlyphAtlas(int pageSize = 512);

    // The glyph's slot, rendered and packed on first use. A glyph larger than a page
    // gets no slot (page -1) rather than a clipped image.
    const SGlyphSlot& GetSlot(CTrueTypeFace& face, char32_t c);
    const std::vector<SAtlasPage>& GetPages() const { return mPages; }
    // The rows of a page changed since the last call, then forgets them; false when none.
    bool TakeDirtyRows(size_t page, int& top, int& bottom);
    int GetPageSize() const { return mPageSize; }
    size_t GetGlyphCount() const { return mSlots.size(); }
    void Clear();

private:
    bool Place(int width, int height, int& page, int& x, int& y);

    int mPageSize;
    std::vector<SAtlasPage> mPages;
    std::unordered_map<char32_t, SGlyphSlot> mSlots;
    int mShelfX = 0;
    int mShelfY = 0;
    int mShelfHeight = 0;
};

}  // namespace qmxcore
