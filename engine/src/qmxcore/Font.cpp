/*
 * Holds one open face together with its glyph atlas, scale and intervals, and turns strings into
 * measured and placed lines. WrapText splits the text, GetLineWidth measures a line, and
 * LayoutText places the lines in a box; wrapping and measuring go through the same CLineMeter, so
 * line breaks and alignment agree on widths. Until Attach has given it a face, measuring returns
 * zero and the layout is empty. The scale applies to the face's metrics, while the intervals are
 * added as they are.
 */
#include "qmxcore/Font.h"

#include <algorithm>

#include "qmxcore/RenderSystem.h"

namespace qmxcore {

void CFont::Attach(const std::wstring& name, std::shared_ptr<CTrueTypeFace> face,
                   const SFontEffect& effect) {
    // Drops the old face, atlas and page textures first. Scale, intervals and render ids are not
    // touched, so they carry over to the new face.
    Release();
    mName = name;
    mFace = std::move(face);
    mEffect = effect;
    // Pages that hold about a hundred glyphs of the face: small fonts do not pay for
    // large textures.
    int side = 128;
    // The face must not be null here. Height 12 asks for 120 and stays at 128, height 20 asks for
    // 200 and gets 256, and from 52 up the side is 1024.
    while (side < 1024 && side < mFace->GetHeight() * 10) {
        side *= 2;
    }
    mAtlas = CGlyphAtlas(side);
}

CFont::~CFont() {
    ReleasePageTextures();
}

void CFont::Release() {
    mName.clear();
    mFace.reset();
    mEffect = SFontEffect();
    ResetAtlas();
}

// Pages and textures have to go together: a texture kept from the old pages would show old glyphs
// at places the emptied atlas hands out again.
void CFont::ResetAtlas() {
    mAtlas.Clear();
    ReleasePageTextures();
}

void CFont::ReleasePageTextures() {
    for (SPageTexture& page : mPageTextures) {
        if (page.texture && mRender) {
            mRender->ReleaseTexture(page.texture);
        }
    }
    mPageTextures.clear();
}

void CFont::SetScale(float scaleX, float scaleY) {
    // A zero or negative scale would make every text vanish or mirror; keep it drawable.
    mScaleX = scaleX > 0.0f ? scaleX : 1.0f;
    mScaleY = scaleY > 0.0f ? scaleY : 1.0f;
}

void CFont::SetInterval(int intervalX, int intervalY) {
    mIntervalX = intervalX;
    mIntervalY = intervalY;
}

void CFont::SetRenderSetings(int id, int shadowId, int effectId) {
    mRenderId = id;
    mShadowId = shadowId;
    mEffectId = effectId;
}

float CFont::GetHeight() const {
    return mFace ? float(mFace->GetHeight()) * mScaleY : 0.0f;
}

// The step from one line to the next. A skip of 20 at scale 1.5 with interval 2 gives 32.
float CFont::GetLineHeight() const {
    return mFace ? float(mFace->GetLineSkip()) * mScaleY + float(mIntervalY) : 0.0f;
}

namespace {
// Measures a line character by character: the extent of the ink and the pen together,
// as SDL_ttf measures a string, so a glyph that reaches past its advance (a final "f")
// or left of its origin widens the line.
class CLineMeter {
public:
    CLineMeter(CTrueTypeFace& face, float scaleX, int intervalX)
        : mFace(face), mScaleX(scaleX), mIntervalX(float(intervalX)) {}
    // The width the line would have with c appended; Add commits it.
    float WidthWith(wchar_t c) const {
        // The trial step runs on copies, so the meter itself stays as it was if c is turned down.
        float pen = mPen, left = mLeft, right = mRight;
        Step(c, pen, left, right);
        return right - left;
    }
    void Add(wchar_t c) {
        Step(c, mPen, mLeft, mRight);
        mEmpty = false;
    }
    float Width() const { return mRight - mLeft; }

private:
    void Step(wchar_t c, float& pen, float& left, float& right) const {
        // The interval stands between characters, so the first one gets none.
        if (!mEmpty) {
            pen += mIntervalX;
        }
        const SGlyphMetrics& glyph = mFace.GetGlyph(char32_t(c));
        // As a first glyph at scale 1, minX -1, maxX 9 and advance 8 give left -1, right 9 and pen
        // 8: a width of 10.
        left = std::min(left, pen + float(glyph.minX) * mScaleX);
        right = std::max(right, pen + float(glyph.maxX) * mScaleX);
        pen += float(glyph.advance) * mScaleX;
        // The pen counts as well, so a trailing blank, which has no ink, still widens the line by
        // its advance.
        right = std::max(right, pen);
    }

    CTrueTypeFace& mFace;
    float mScaleX;
    float mIntervalX;
    float mPen = 0.0f;
    float mLeft = 0.0f;
    float mRight = 0.0f;
    bool mEmpty = true;
};
}  // namespace

float CFont::GetLineWidth(std::wstring_view line) const {
    if (!mFace) {
        return 0.0f;
    }
    CLineMeter meter(*mFace, mScaleX, mIntervalX);
    for (wchar_t c : line) {
        if (c == L'\n') {
            break;
        }
        if (c != L'\r') {
            meter.Add(c);
        }
    }
    return meter.Width();
}

void CFont::GetTextSize(std::wstring_view text, float& width, float& height) const {
    width = 0.0f;
    height = 0.0f;
    if (!mFace) {
        return;
    }
    // A maximum width of 0 turns wrapping off, so only the line breaks in the text split it.
    std::vector<std::wstring> lines = WrapText(text, 0.0f);
    for (const std::wstring& line : lines) {
        width = std::max(width, GetLineWidth(line));
    }
    // WrapText returns at least one line even for empty text, so the subtraction cannot wrap
    // around. Three lines with height 16 and line height 20 give 56.
    height = GetHeight() + float(lines.size() - 1) * GetLineHeight();
}

std::vector<std::wstring> CFont::WrapText(std::wstring_view text, float maxWidth) const {
    std::vector<std::wstring> lines;
    size_t paragraphStart = 0;
    while (true) {
        // Text after the last break is a paragraph too, even when empty: "a\n" gives two lines.
        size_t paragraphEnd = text.find(L'\n', paragraphStart);
        std::wstring paragraph(text.substr(paragraphStart, paragraphEnd == std::wstring_view::npos
                                                               ? std::wstring_view::npos
                                                               : paragraphEnd - paragraphStart));
        paragraph.erase(std::remove(paragraph.begin(), paragraph.end(), L'\r'), paragraph.end());
        if (maxWidth <= 0.0f || !mFace) {
            lines.push_back(paragraph);
        } else {
            size_t start = 0;
            const size_t count = paragraph.size();
            if (count == 0) {
                lines.emplace_back();
            }
            while (start < count) {
                CLineMeter meter(*mFace, mScaleX, mIntervalX);
                size_t i = start;
                size_t lastBlank = std::wstring::npos;
                for (; i < count; ++i) {
                    // The first character is taken whatever its width. Without that, a box
                    // narrower than one glyph would never move start forward and the loop would
                    // not end.
                    if (i > start && meter.WidthWith(paragraph[i]) > maxWidth) {
                        break;
                    }
                    meter.Add(paragraph[i]);
                    if (paragraph[i] == L' ') {
                        lastBlank = i;
                    }
                }
                size_t end = i;
                size_t resume = i;
                // The break goes back to the last blank unless the overflowing character is itself
                // a blank, which means a word ended just there. With room for four characters, "ab
                // cd" stops at 'd' and yields "ab", and the next line starts at 'c'. A word with
                // no blank before it is cut at i.
                if (i < count && paragraph[i] != L' ' && lastBlank != std::wstring::npos &&
                    lastBlank > start) {
                    end = lastBlank;
                    resume = lastBlank + 1;
                }
                std::wstring line = paragraph.substr(start, end - start);
                // Only a wrapped line loses its trailing blanks; the last line of a paragraph
                // keeps them. For a line of blanks alone, npos + 1 is 0 and the whole line is
                // erased.
                if (i < count) {
                    line.erase(line.find_last_not_of(L' ') + 1);
                }
                lines.push_back(std::move(line));
                start = resume;
                if (i < count) {
                    // Blanks at the wrap point belong to neither line.
                    while (start < count && paragraph[start] == L' ') {
                        ++start;
                    }
                }
            }
        }
        if (paragraphEnd == std::wstring_view::npos) {
            break;
        }
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

std::vector<SLaidLine> CFont::LayoutText(std::wstring_view text, float boxWidth, float boxHeight,
                                         unsigned format) const {
    std::vector<SLaidLine> laid;
    if (!mFace) {
        return laid;
    }
    // WrapText takes 0 as "do not wrap", so a box without width is raised to 1 to keep wrapping
    // on.
    std::vector<std::wstring> lines =
        WrapText(text, (format & TEXT_WORDBREAK) ? std::max(boxWidth, 1.0f) : 0.0f);
    const float lineHeight = GetLineHeight();
    const float total = GetHeight() + float(lines.size() - 1) * lineHeight;
    float y = 0.0f;
    if (format & TEXT_VCENTER) {
        // A box of 100 and a total of 56 start at 22. Text taller than the box starts above it, at
        // a negative y.
        y = (boxHeight - total) * 0.5f;
    } else if (format & TEXT_BOTTOM) {
        y = boxHeight - total;
    }
    for (std::wstring& line : lines) {
        SLaidLine placed;
        // Measured before the text is moved out of line below.
        placed.width = GetLineWidth(line);
        if (format & TEXT_CENTER) {
            placed.x = (boxWidth - placed.width) * 0.5f;
        } else if (format & TEXT_RIGHT) {
            placed.x = boxWidth - placed.width;
        }
        placed.y = y;
        placed.text = std::move(line);
        laid.push_back(std::move(placed));
        y += lineHeight;
    }
    return laid;
}

}  // namespace qmxcore
