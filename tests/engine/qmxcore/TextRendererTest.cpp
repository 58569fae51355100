/*
 * Checks text drawing from font creation to the resulting draw calls, using a harness that gives
 * access to a render system and a device that keeps its draws. A font is created by name first; a
 * draw then turns characters into textured quads from the font's glyph atlas, and the text
 * renderer's record and the device's draw list show what came out. Both lists grow from draw to
 * draw, so they are emptied before counting.
 */
#include "qmxcore/TextRenderer.h"

#include <gtest/gtest.h>

#include "engine/qmxgame/GUITestSupport.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Font.h"

using testing_support::FontFixture;
using testing_support::GuiHarness;
using testing_support::ReferenceFont;

TEST(TextRenderer, FontsOfTheRenderSystemMeasureByTheTrueTypeMetrics) {
    GuiHarness h;
    qmxcore::CFont font;
    ASSERT_GE(h.Render().CreateFontW(&font, L"Main", 32, 0, 0, 0, 100, 9), 0);
    ReferenceFont reference(32);
    // Latin and Cyrillic text must both match a reference font built at the same size, 32; the
    // loop variable turns the literals into std::wstring.
    for (const std::wstring text : {L"Lantern Wharf", L"Маяк на пристани", L"f"}) {
        EXPECT_FLOAT_EQ(font.GetLineWidth(text), float(reference.Width(text)));
    }
    EXPECT_FLOAT_EQ(font.GetHeight(), float(reference.Height()));
}

TEST(TextRenderer, DrawsGlyphQuadsFromTheAtlas) {
    GuiHarness h;
    qmxcore::CFont font;
    ASSERT_GE(h.Render().CreateFontW(&font, L"Main", 0, 0, 0, 0, 100, 9), 0);
    h.Device().ClearDraws();
    h.Render().GetTextRenderer().ClearRecord();
    const qmxmath::Rect2 rect(100, 100, 500, 140);
    ASSERT_GE(h.Render().Draw2DText2D(&font, L"Hello wharf", rect, 0, -1, 5, 0xFF102030), 0);
    ASSERT_EQ(h.Render().GetTextRenderer().GetRecord().size(), 1u);
    const qmxcore::STextDraw& record = h.Render().GetTextRenderer().GetRecord()[0];
    EXPECT_EQ(record.font, L"Main");
    EXPECT_EQ(record.glyphs, 10) << "the blank has no quad";
    EXPECT_EQ(record.lines, 1);
    // Summed over the draws, so the split into batches does not matter: 10 quads of 2 triangles
    // make the 20 expected below.
    int triangles = 0;
    for (const auto& draw : h.Device().GetDraws()) {
        EXPECT_EQ(draw.kind, qmxcore::EDrawKind::PrimitiveUP);
        EXPECT_EQ(draw.texture, L"<created>");
        triangles += draw.primitiveCount;
    }
    EXPECT_EQ(triangles, 20);
    EXPECT_GT(font.GetAtlas().GetGlyphCount(), 0u);
    ASSERT_FALSE(font.GetPageTextures().empty());

    // Only the first characters, and a second draw adds no new glyph pages.
    const int revision = font.GetAtlas().GetPages()[0].revision;
    // The argument after the mode limits the characters: 5 keeps Hello, while -1 takes the whole
    // text. Those letters are in the atlas already, so the page's revision must not move.
    h.Render().Draw2DText2D(&font, L"Hello wharf", rect, 0, 5, 5, 0xFFFFFFFF);
    EXPECT_EQ(h.Render().GetTextRenderer().GetRecord().back().text, L"Hello");
    EXPECT_EQ(font.GetAtlas().GetPages()[0].revision, revision);

    // The world transform in force before the draw is left as it was.
    const qmxmath::Mat4 world = qmxmath::Mat4::Translation(5, 6, 0);
    h.Render().SetTransform2DWorld2D(world);
    h.Render().Draw2DText2D(&font, L"x", rect, 0, -1, 0, 0xFFFFFFFF);
    EXPECT_EQ(h.Render().GetTransform(qmxcore::kTransformWorld), world);
    EXPECT_TRUE(h.Render().IsWorld2D());
}

TEST(TextRenderer, EffectsDrawTheirPassesBehindTheText) {
    GuiHarness h;
    ASSERT_GE(h.Render().AddResourceFontEffect(L"Fancy", testing_support::DemoFontPath().c_str(),
                                               FontFixture(L"outline_effect.xml").c_str(),
                                               FontFixture(L"main_metrik.xml").c_str(), L"en"),
              0);
    qmxcore::CFont font;
    ASSERT_GE(h.Render().CreateFontW(&font, L"Fancy", 0, 0, 0, 0, 100, 9), 0);
    struct Case {
        int mode;
        int triangles;  // per glyph
    };
    // Shadow: one copy; outline: eight; the text itself: one.
    const Case cases[] = {{qmxcore::TEXT_MODE_PLAIN, 2},
                          {qmxcore::TEXT_MODE_SHADOW, 4},
                          {qmxcore::TEXT_MODE_EFFECT, 20}};
    // A glyph quad is 2 triangles: plain text needs 1 quad, shadow 1 + 1 = 2 quads or 4 triangles,
    // and the full effect 1 + 8 + 1 = 10 quads or 20 triangles.
    for (const Case& c : cases) {
        h.Device().ClearDraws();
        h.Render().Draw2DText2D(&font, L"A", qmxmath::Rect2(0, 0, 100, 40), c.mode, -1, 0,
                                0xFFFFFFFF);
        int triangles = 0;
        for (const auto& draw : h.Device().GetDraws()) {
            triangles += draw.primitiveCount;
        }
        EXPECT_EQ(triangles, c.triangles) << c.mode;
    }
}

TEST(TextRenderer, AnUnknownFontDrawsNothingAndIsLoggedOnce) {
    GuiHarness h;
    qmxcore::CoreLog().ClearEntries();
    qmxcore::CFont font;
    // The missing name is asked for at two sizes, so the single log line expected at the end shows
    // that a new size does not repeat the report.
    EXPECT_LT(h.Render().CreateFontW(&font, L"NoSuchFont", 20, 0, 0, 0, 100, 9), 0);
    EXPECT_LT(h.Render().CreateFontW(&font, L"NoSuchFont", 30, 0, 0, 0, 100, 9), 0);
    h.Device().ClearDraws();
    // The font left by the failed creation is a real object, yet drawing with it must fail just as
    // with a null font, and neither call may reach the device.
    EXPECT_LT(h.Render().Draw2DText2D(&font, L"Nothing", qmxmath::Rect2(0, 0, 100, 40), 0, -1, 0,
                                      0xFFFFFFFF),
              0);
    EXPECT_LT(h.Render().Draw2DText2D(nullptr, L"Nothing", qmxmath::Rect2(0, 0, 100, 40), 0, -1, 0,
                                      0xFFFFFFFF),
              0);
    EXPECT_TRUE(h.Device().GetDraws().empty());
    EXPECT_EQ(qmxcore::CoreLog().Count(L"No find font NoSuchFont"), 1);
}
