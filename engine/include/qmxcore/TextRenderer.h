#pragma once
// Text on screen: the render system's fonts (the registered resource fonts and the fonts
// made of them) and Draw2DText2D. A text becomes textured quads cut from its font's glyph
// atlas and is drawn like any interface sprite, so every device draws it without knowing
// about text; the null device records those draws. Rectangles are in the 2D render space
// (pixels, x right, y down, origin at the top left), moved by the current 2D world
// transform (SetTransform2DWorld2D).
#include <cstdint>
#include <string>
#include <vector>

#include "qmxcore/BoundedRecord.h"
#include "qmxcore/FontLibrary.h"
#include "qmxmath/Rect2.h"

namespace qmxcore {

class CFont;
class CRenderSystem;

// Draw modes: the font's effect file says what the effect and the shadow look like.
enum ETextMode : int {
    TEXT_MODE_PLAIN = 0,
    TEXT_MODE_SHADOW = 1,
    TEXT_MODE_EFFECT = 2,  // outline, and the shadow when the effect has one
};

struct STextDraw {
    std::wstring font;
    std::wstring text;  // what was drawn (after the count cut)
    qmxmath::Rect2 rect;
    unsigned format = 0;
    uint32_t color = 0;
    int mode = 0;
    int lines = 0;
    int glyphs = 0;  // quads of the main pass
};

class CTextRenderer {
public:
    explicit CTextRenderer(CRenderSystem& render);
    ~CTextRenderer();
    CTextRenderer(const CTextRenderer&) = delete;
    CTextRenderer& operator=(const CTextRenderer&) = delete;

    CFontLibrary& GetLibrary() { return mLibrary; }
    // Makes the font from a registered one; negative on failure (logged once per name).
    int CreateFont(CFont* font, const wchar_t* name, int height, int bold);
    // Draws the first count characters (-1: all) in the rectangle by the format codes of
    // qmxcore::ETextFormat. Negative and nothing drawn for a missing or never-created font.
    int Draw(CFont* font, const std::wstring& text, const qmxmath::Rect2& rect, int mode, int count,
             unsigned format, uint32_t color);
    // Interface scales: render-space pixels per unit of the 2D space.
    float GetKW() const;
    float GetKH() const;

    // Tests keep a record of the texts drawn while recording is on (the newest `limit`).
    void SetRecording(bool recording, size_t limit = TBoundedRecord<STextDraw>::kDefaultLimit) {
        mRecord.SetOn(recording, limit);
    }
    const std::vector<STextDraw>& GetRecord() const { return mRecord.Items(); }
    void ClearRecord() { mRecord.Clear(); }

    void Release();

private:
    void UploadPages(CFont& font);

    CRenderSystem& mRender;
    CFontLibrary mLibrary;
    TBoundedRecord<STextDraw> mRecord;
};

}  // namespace qmxcore
