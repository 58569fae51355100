/*
 * Checks the font code from measuring text to loading font files, with expected values taken from
 * SDL_ttf, from the font's own measurements or from literals in the tests. FontTest registers one
 * font in a library and creates mFont from it, and the tests on measuring, wrapping, layout and
 * the glyph atlas work on that font. The FontLibrary and FontFiles tests build what they need
 * themselves. CoreLog is shared between tests, so a test that looks for a message clears the log
 * before the calls that should write it.
 */
#include "qmxcore/Font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/qmxcore/FontTestSupport.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/FontLibrary.h"
#include "support/TempFolder.h"

using testing_support::DemoFontPath;
using testing_support::FontFixture;
using testing_support::ReferenceFont;

namespace {

class FontTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mLibrary.AddResourceFont(L"Main", DemoFontPath(),
                                             FontFixture(L"main_metrik.xml"), L"en"));
        // Size 0 leaves the size to the registered metrics; the tests count on 20 pixels, the size
        // ReferenceFont is opened with. A failed assertion here keeps the test body from running
        // on a font that was not created.
        ASSERT_EQ(mLibrary.CreateFont(mFont, L"Main", 0, 0), 0);
    }
    // Declared before mFont, so the font is destroyed first and the library that created it after
    // it.
    qmxcore::CFontLibrary mLibrary;
    qmxcore::CFont mFont;
};

}  // namespace

TEST_F(FontTest, WidthAndHeightMatchTheTrueTypeMetrics) {
    ReferenceFont reference(20);
    // Width and Height hand this pointer straight to SDL_ttf, so the test stops here when the font
    // did not open.
    ASSERT_NE(reference.mFont, nullptr);
    const std::wstring texts[] = {L"Lantern Wharf", L"W",    L"iiii",
                                  L"Привет, мир",   L"a  b", L"Ёлка 123!"};
    for (const std::wstring& text : texts) {
        EXPECT_FLOAT_EQ(mFont.GetLineWidth(text), float(reference.Width(text)))
            << qmxcore::ToUtf8(text);
    }
    EXPECT_FLOAT_EQ(mFont.GetHeight(), float(reference.Height()));
    float width = 0, height = 0;
    // Empty text has no width but still takes the height of one line.
    mFont.GetTextSize(L"", width, height);
    EXPECT_EQ(width, 0.0f);
    EXPECT_FLOAT_EQ(height, float(reference.Height()));
    // The widest line sets the width. Two lines take one GetHeight plus one GetLineHeight: the
    // line step counts between lines, not after the last.
    mFont.GetTextSize(L"ab\nlonger line", width, height);
    EXPECT_FLOAT_EQ(width, float(reference.Width(L"longer line")));
    EXPECT_FLOAT_EQ(height, mFont.GetHeight() + mFont.GetLineHeight());
}

TEST_F(FontTest, ScaleAndIntervalWidenText) {
    float plain = mFont.GetLineWidth(L"abcd");
    mFont.SetScale(2.0f, 1.0f);
    EXPECT_FLOAT_EQ(mFont.GetLineWidth(L"abcd"), 2.0f * plain);
    // Back to scale 1, because the widths below are compared with plain.
    mFont.SetScale(1.0f, 1.0f);
    mFont.SetInterval(3, 0);
    // Four characters have three gaps, so an interval of 3 adds 3 * 3 = 9 and nothing follows the
    // last character.
    EXPECT_FLOAT_EQ(mFont.GetLineWidth(L"abcd"), plain + 9.0f);
    // Measuring stops at the line break, and a single character gets no interval.
    EXPECT_FLOAT_EQ(mFont.GetLineWidth(L"a"), mFont.GetLineWidth(L"a\nbcd"));
}

TEST_F(FontTest, WrapKeepsEveryLineInsideTheWidth) {
    const std::wstring text =
        L"The lantern on the wharf burns all night, and the keeper counts the ships that "
        L"never come back. Съешь же ещё этих мягких французских булок.";
    const float maxWidth = 180.0f;
    std::vector<std::wstring> lines = mFont.WrapText(text, maxWidth);
    // Guards the loop below: a result of one unbroken line would prove little about wrapping.
    ASSERT_GT(lines.size(), 3u);
    std::wstring joined;
    for (const std::wstring& line : lines) {
        EXPECT_LE(mFont.GetLineWidth(line), maxWidth) << qmxcore::ToUtf8(line);
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), L' ');
        EXPECT_NE(line.back(), L' ');
        joined += (joined.empty() ? L"" : L" ") + line;
    }
    // Joining the lines with single spaces gives the text back, so a wrap drops only the space it
    // breaks at and loses no letters.
    EXPECT_EQ(joined, text);
}

TEST_F(FontTest, WrapCutsLongWordsAndKeepsLineBreaks) {
    struct Case {
        std::wstring text;
        float width;
        std::vector<std::wstring> lines;
    };
    // Exactly three W wide: a line that just fills the width still fits, so seven W split into 3,
    // 3 and 1.
    float w = mFont.GetLineWidth(L"WWW");
    // Line breaks split the text even at width 0, and the blank line between two of them is kept.
    // The \r of a \r\n pair is dropped, empty text gives one empty line, and a run of spaces at a
    // wrap vanishes whole.
    const Case cases[] = {
        {L"WWWWWWW", w, {L"WWW", L"WWW", L"W"}}, {L"a\n\nb", 0.0f, {L"a", L"", L"b"}},
        {L"a\r\nb", 1000.0f, {L"a", L"b"}},      {L"", 100.0f, {L""}},
        {L"WWW   WWW", w, {L"WWW", L"WWW"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mFont.WrapText(c.text, c.width), c.lines) << qmxcore::ToUtf8(c.text);
    }
}

TEST_F(FontTest, LayoutPlacesLinesByTheAlignmentCodes) {
    const float boxW = 300.0f, boxH = 200.0f;
    float lineW = mFont.GetLineWidth(L"Hi");
    struct Case {
        unsigned format;
        float x;
        float y;
    };
    // With one line the free space is the box less the line's width and GetHeight: none of it goes
    // before the text at left and top, half when centred, all of it at right and bottom.
    const Case cases[] = {
        {qmxcore::TEXT_LEFT | qmxcore::TEXT_TOP, 0.0f, 0.0f},
        {qmxcore::TEXT_CENTER | qmxcore::TEXT_VCENTER, (boxW - lineW) / 2,
         (boxH - mFont.GetHeight()) / 2},
        {qmxcore::TEXT_RIGHT | qmxcore::TEXT_BOTTOM, boxW - lineW, boxH - mFont.GetHeight()},
    };
    for (const Case& c : cases) {
        std::vector<qmxcore::SLaidLine> lines = mFont.LayoutText(L"Hi", boxW, boxH, c.format);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FLOAT_EQ(lines[0].x, c.x) << c.format;
        EXPECT_FLOAT_EQ(lines[0].y, c.y) << c.format;
    }
    // The box is only 10 high, yet more than two lines must come back: layout does not drop lines
    // that run past the bottom.
    std::vector<qmxcore::SLaidLine> wrapped =
        mFont.LayoutText(L"one two three four five six", 60.0f, 10.0f, qmxcore::TEXT_WORDBREAK);
    ASSERT_GT(wrapped.size(), 2u);
    EXPECT_FLOAT_EQ(wrapped[1].y - wrapped[0].y, mFont.GetLineHeight());
}

TEST_F(FontTest, AtlasPacksGlyphsOnceWithoutOverlap) {
    qmxcore::CGlyphAtlas atlas(64);
    qmxcore::CTrueTypeFace& face = *mFont.GetFace();
    const std::wstring text = L"AbcЖЯ";
    std::vector<qmxcore::SGlyphSlot> slots;
    for (wchar_t c : text) {
        slots.push_back(atlas.GetSlot(face, char32_t(c)));
        EXPECT_GE(slots.back().page, 0);
    }
    // The six letters all differ, so each needs a glyph of its own.
    EXPECT_EQ(atlas.GetGlyphCount(), text.size());
    int revisions = 0;
    for (const qmxcore::SAtlasPage& page : atlas.GetPages()) {
        revisions += page.revision;
    }
    // A repeated glyph must come from the atlas as it is: if it were drawn again, the sum of the
    // page revisions would change.
    atlas.GetSlot(face, U'A');
    int after = 0;
    for (const qmxcore::SAtlasPage& page : atlas.GetPages()) {
        after += page.revision;
    }
    EXPECT_EQ(revisions, after);
    for (size_t i = 0; i < slots.size(); ++i) {
        for (size_t j = i + 1; j < slots.size(); ++j) {
            const auto& a = slots[i];
            const auto& b = slots[j];
            // Cells may touch but not overlap: one at x 0 with width 10 is apart from one starting
            // at x 10. Cells on different pages never clash.
            bool apart = a.page != b.page || a.x + a.width <= b.x || b.x + b.width <= a.x ||
                         a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " " << j;
        }
    }
    // A glyph's cell holds ink.
    const qmxcore::SAtlasPage& page = atlas.GetPages()[size_t(slots[0].page)];
    int ink = 0;
    for (int y = 0; y < slots[0].height; ++y) {
        for (int x = 0; x < slots[0].width; ++x) {
            // 64 is the page size given to the atlas above, used here as the row stride; change
            // both together.
            ink += page.image.pixels[size_t(slots[0].y + y) * 64 + size_t(slots[0].x + x)];
        }
    }
    EXPECT_GT(ink, 0);
    // A space has nothing to draw, so it gets no cell and page -1 says so.
    EXPECT_EQ(atlas.GetSlot(face, U' ').page, -1);
}

TEST(FontLibrary, PicksSizeLanguageAndLogsUnknownNamesOnce) {
    qmxcore::CFontLibrary library;
    ASSERT_TRUE(library.AddResourceFont(DemoFontPath(), FontFixture(L"main_metrik.xml"), L"en"));
    ASSERT_TRUE(library.AddResourceFontEffect(L"Main", DemoFontPath(),
                                              FontFixture(L"outline_effect.xml"),
                                              FontFixture(L"main_big_metrik.xml"), L"en"));
    qmxcore::CFont font;
    // The name is matched without regard to case. Size 36 picks the registration with the outline
    // effect, while size 0 below ends at the 20 pixel one.
    ASSERT_EQ(library.CreateFont(font, L"main", 36, 0), 0);
    EXPECT_EQ(font.GetFace()->GetPixelSize(), 36);
    EXPECT_EQ(font.GetEffect().outline, 2);
    ASSERT_EQ(library.CreateFont(font, L"Main", 0, 1), 0);
    EXPECT_EQ(font.GetFace()->GetPixelSize(), 20);
    EXPECT_FALSE(font.GetFace()->IsBold());

    qmxcore::CFont other;
    // The font above was asked for with 0 and 1, this one with 20 and 0. Both come down to 20
    // pixels, not bold, hence the same face pointer.
    ASSERT_EQ(library.CreateFont(other, L"Main", 20, 0), 0);
    EXPECT_EQ(other.GetFace(), font.GetFace()) << "same file, size and weight share a face";

    // A registration of the game's language wins over the global one.
    ASSERT_TRUE(library.AddResourceFont(L"Main", DemoFontPath(),
                                        FontFixture(L"main_big_metrik.xml"), L"ru"));
    ASSERT_EQ(library.CreateFont(font, L"Main", 20, 1), 0);
    EXPECT_TRUE(font.GetFace()->IsBold()) << "the ru metrics say bold";

    qmxcore::CoreLog().ClearEntries();
    EXPECT_LT(library.CreateFont(font, L"Nope", 20, 0), 0);
    // Differs from the first name only in case, so it counts as the same unknown name and adds no
    // second row.
    EXPECT_LT(library.CreateFont(font, L"NOPE", 20, 0), 0);
    // The font was usable before these calls; a failed creation leaves it empty, with height 0,
    // and not with its former face.
    EXPECT_FALSE(font.IsCreated());
    EXPECT_EQ(font.GetHeight(), 0.0f);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"No find font"), 1);
}

TEST(FontLibrary, EverySizeOfAFileReadsItsBytesOnce) {
    qmxcore::CFontLibrary library;
    ASSERT_TRUE(library.AddResourceFont(DemoFontPath(), FontFixture(L"main_metrik.xml"), L"en"));
    qmxcore::CFont small;
    qmxcore::CFont big;
    qmxcore::CFont bold;
    ASSERT_EQ(library.CreateFont(small, L"Main", 12, 0), 0);
    ASSERT_EQ(library.CreateFont(big, L"Main", 36, 0), 0);
    ASSERT_EQ(library.CreateFont(bold, L"Main", 36, 2), 0);
    // The faces must differ, or the comparison of their bytes below would hold trivially.
    ASSERT_NE(small.GetFace(), big.GetFace());
    ASSERT_NE(big.GetFace(), bold.GetFace());
    // A reference and not a copy: a second shared_ptr here would keep the bytes alive and held
    // would never expire. It is not used after the releases.
    const auto& bytes = small.GetFace()->GetFileBytes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(big.GetFace()->GetFileBytes(), bytes) << "one copy of the file for every size";
    EXPECT_EQ(bold.GetFace()->GetFileBytes(), bytes);
    // Each face still measures at its own size.
    EXPECT_LT(small.GetHeight(), big.GetHeight());

    // Once no face holds them the bytes go; the next face reads the file again.
    const std::weak_ptr<const std::vector<uint8_t>> held = bytes;
    // All three must let go, since a single remaining face would still own the bytes.
    small.Release();
    big.Release();
    bold.Release();
    EXPECT_TRUE(held.expired());
    qmxcore::CFont again;
    ASSERT_EQ(library.CreateFont(again, L"Main", 20, 0), 0);
    EXPECT_TRUE(again.GetFace()->GetFileBytes());
    EXPECT_GT(again.GetHeight(), 0.0f);
}

TEST(FontFiles, BadFilesAreRefusedWithAMessage) {
    testing_support::TempFolder folder;
    struct Case {
        const char* content;
        const wchar_t* expected;
    };
    // Size 0 and size 100000 are refused with the same message as a missing name, so that text
    // covers the size range too.
    const Case cases[] = {
        {"<FontMetrik Size=\"20\"/>", L"needs a Name"},
        {"<FontMetrik Name=\"A\" Size=\"0\"/>", L"needs a Name"},
        {"<FontMetrik Name=\"A\" Size=\"100000\"/>", L"needs a Name"},
        {"<Other/>", L"No find teg <FontMetrik>"},
        {"<FontMetrik Name=", L"Load font metrik"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the content is on file
        // before it is loaded. Opening it again empties the file of the previous case.
        std::ofstream(folder.Native("m.xml")) << c.content;
        qmxcore::CoreLog().ClearEntries();
        qmxcore::SFontMetrik metrik;
        EXPECT_FALSE(qmxcore::LoadFontMetrik(folder.Wide(L"m.xml"), metrik)) << c.content;
        EXPECT_TRUE(qmxcore::CoreLog().Contains(c.expected)) << c.content;
    }
    qmxcore::CFontLibrary library;
    EXPECT_FALSE(library.AddResourceFont(L"X", DemoFontPath(), folder.Wide(L"none.xml"), L"en"));
    // A refused registration leaves no name behind.
    EXPECT_FALSE(library.HasFont(L"X"));
    // A TTF that is not a font: registration succeeds, creation fails.
    std::ofstream(folder.Native("bad.ttf")) << "not a font";
    ASSERT_TRUE(library.AddResourceFont(L"Bad", folder.Wide(L"bad.ttf"),
                                        FontFixture(L"main_metrik.xml"), L"en"));
    qmxcore::CFont font;
    EXPECT_LT(library.CreateFont(font, L"Bad", 0, 0), 0);
}

TEST(FontFiles, ColorsParseInBothLengths) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t color;
    };
    // Eight digits carry alpha first; six get alpha FF, so 102030 becomes FF102030. A 0x or #
    // prefix is skipped. Five digits, letters outside hex and empty text are refused.
    const Case cases[] = {
        {"FF102030", true, 0xFF102030},
        {"102030", true, 0xFF102030},
        {"0x80ffffff", true, 0x80FFFFFF},
        {"#00000000", true, 0},
        {"12345", false, 0},
        {"GG000000", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t color = 0;
        EXPECT_EQ(qmxcore::ParseColorARGB(c.text, color), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(color, c.color) << c.text;
        }
    }
}
