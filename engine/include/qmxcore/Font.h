#pragma once
// A font the game holds: a TrueType face at a size, its glyph atlas, the optional
// outline/shadow effect, and the description's scales, spacing and render settings.
// Measuring and wrapping work in the 2D design space and need no device, so the null
// device measures exactly as the GL one does. Fonts are made by the render system's
// CreateFontW from a registered resource font.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qmxcore/FontFiles.h"
#include "qmxcore/GlyphAtlas.h"
#include "qmxcore/TrueTypeFace.h"

namespace qmxcore {

class CRenderSystem;
class CTexture;

// Text placement codes for drawing in a rectangle (the same family the message box uses
// for its alignment): horizontal 0 left, 1 centre, 2 right; vertical 0 top, 4 centre,
// 8 bottom; 0x10 wraps words into the rectangle's width.
enum ETextFormat : unsigned {
    TEXT_LEFT = 0x0,
    TEXT_CENTER = 0x1,
    TEXT_RIGHT = 0x2,
    TEXT_TOP = 0x0,
    TEXT_VCENTER = 0x4,
    TEXT_BOTTOM = 0x8,
    TEXT_WORDBREAK = 0x10,
};

struct SLaidLine {
    std::wstring text;
    float x = 0.0f;  // left edge of the line relative to the rectangle's left
    float y = 0.0f;  // top edge of the line relative to the rectangle's top
    float width = 0.0f;
};

class CFont {
public:
    CFont() = default;
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Called by the font library; replaces whatever the font held.
    void Attach(const std::wstring& name, std::shared_ptr<CTrueTypeFace> face,
                const SFontEffect& effect);
    void Release();
    bool IsCreated() const { return mFace != nullptr; }
    const std::wstring& GetName() const { return mName; }

    void SetScale(float scaleX, float scaleY);
    void SetInterval(int intervalX, int intervalY);
    void SetScaleRaster(int scaleRaster) { mScaleRaster = scaleRaster; }
    void SetRenderSetings(int id, int shadowId, int effectId);
    float GetScaleX() const { return mScaleX; }
    float GetScaleY() const { return mScaleY; }
    int GetIntervalX() const { return mIntervalX; }
    int GetIntervalY() const { return mIntervalY; }
    int GetScaleRaster() const { return mScaleRaster; }
    int GetRenderSetingID() const { return mRenderId; }
    int GetRenderSetingShadowID() const { return mShadowId; }
    int GetRenderSetingEffectID() const { return mEffectId; }

    // Height of one line of characters, and the distance from one line's top to the
    // next; 0 for a font that was never created.
    float GetHeight() const;
    float GetLineHeight() const;
    // Width of one line (characters after a line break are not counted): pen advances
    // times ScaleX with IntervalX between characters, widened by ink that overhangs.
    float GetLineWidth(std::wstring_view line) const;
    // Width of the widest line and height of all lines (line breaks respected).
    void GetTextSize(std::wstring_view text, float& width, float& height) const;
    // Lines of the text, broken at line breaks and, with maxWidth > 0, between words so
    // that no line is wider than maxWidth (a single word wider than that is cut between
    // characters). Blanks at a wrap point are dropped.
    std::vector<std::wstring> WrapText(std::wstring_view text, float maxWidth) const;
    // Lines placed in a box of the given size by the format codes above.
    std::vector<SLaidLine> LayoutText(std::wstring_view text, float boxWidth, float boxHeight,
                                      unsigned format) const;

    CTrueTypeFace* GetFace() const { return mFace.get(); }
    CGlyphAtlas& GetAtlas() { return mAtlas; }
    const SFontEffect& GetEffect() const { return mEffect; }
    // Drops the atlas pages and their textures; they are rebuilt as texts are drawn
    // again (a device reset).
    void ResetAtlas();

    // Device copies of the atlas pages, kept by the text renderer that made the font.
    struct SPageTexture {
        CTexture* texture = nullptr;
        int revision = -1;
    };
    std::vector<SPageTexture>& GetPageTextures() { return mPageTextures; }
    void SetRenderSystem(CRenderSystem* render) { mRender = render; }

private:
    void ReleasePageTextures();

    std::wstring mName;
    std::shared_ptr<CTrueTypeFace> mFace;
    SFontEffect mEffect;
    CGlyphAtlas mAtlas;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    int mIntervalX = 0;
    int mIntervalY = 0;
    int mScaleRaster = 1;
    int mRenderId = -1;
    int mShadowId = -1;
    int mEffectId = -1;
    CRenderSystem* mRender = nullptr;
    std::vector<SPageTexture> mPageTextures;
};

}  // namespace qmxcore
