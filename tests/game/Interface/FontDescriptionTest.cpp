/*
 * Checks how a font description is read from XML attributes and turned into an engine font. The
 * first test drives LoadInitInfoFont alone and pins which defaults fill the gaps. The second goes
 * on through LoadFont and CreateFontFromInitInfo, which need a name already registered with the
 * render system. That is why the fixture's SetUp adds the resource font "Main" to its own game
 * core before each test body runs.
 */
#include "Interface/FontDescription.h"

#include <gtest/gtest.h>

#include "qmxcore/Font.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace {

TiXmlElement* Parse(TiXmlDocument& document, const std::string& xml) {
    // A failed parse is reported but does not stop the test, so the root element is still
    // returned. The element belongs to the document, so parsing into the same document again ends
    // the life of the earlier one.
    EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"font"));
    return document.RootElement();
}

class FontDescriptionTest : public testing::Test {
protected:
    void SetUp() override {
        const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
        render().AddResourceFont(L"Main", (root + L"/DataLoc/Fonts/DejaVuSans.ttf").c_str(),
                                 (root + L"/DataLoc/Fonts/DejaVuSans.xml").c_str(), L"en");
    }
    qmxcore::CRenderSystem& render() { return *core.GetRenderSystem(); }
    qmxgame::CGameCore core;
};

}  // namespace

TEST_F(FontDescriptionTest, AttributesFallBackToTheEnginesDefault) {
    TiXmlDocument document;
    qmxgame::SInitInfoFont info;
    LoadInitInfoFont(info, Parse(document, "<FontTitle Name='Main' ScaleX='2' Height='30'/>"));
    EXPECT_EQ(std::wstring(info.Name), L"Main");
    EXPECT_FLOAT_EQ(info.ScaleX, 2.0f);
    EXPECT_FLOAT_EQ(info.ScaleY, qmxgame::GetDefInitFont().ScaleY);
    EXPECT_EQ(info.Height, 30);
    EXPECT_EQ(info.Width, 0);
    EXPECT_EQ(info.IntervalX, qmxgame::GetDefInitFont().IntervalX);
    EXPECT_EQ(std::wstring(info.RenderName), L"RS_FONTRENDER");

    // The same info is loaded again on purpose: the name "Main" from the first load must not
    // survive, while a given RenderName replaces the default.
    LoadInitInfoFont(info, Parse(document, "<F RenderName='MT_TEXTURE_ALPHA' Bold='2'/>"));
    EXPECT_EQ(std::wstring(info.Name), L"") << "no fallback for the name";
    EXPECT_EQ(std::wstring(info.RenderName), L"MT_TEXTURE_ALPHA");
    EXPECT_EQ(info.Bold, 2);

    LoadInitInfoFont(info, nullptr);
    EXPECT_EQ(info.IntervalX, qmxgame::GetDefInitFont().IntervalX);
    EXPECT_EQ(std::wstring(info.Name), L"");

    // A fresh description has its own defaults.
    qmxgame::SInitInfoFont fresh;
    // These values come from the constructor, not from GetDefInitFont, which fills attributes
    // missing from the XML.
    EXPECT_EQ(fresh.IntervalX, 1);
    EXPECT_EQ(fresh.MaxChar, 100u);
    EXPECT_EQ(std::wstring(fresh.RenderNameShadow), L"RS_FONTRENDER");
}

TEST_F(FontDescriptionTest, CreatesFontsOfRegisteredNames) {
    TiXmlDocument document;
    qmxcore::CFont font;
    // Each of these four calls lacks one thing: the element, the name, a registered name, the
    // render system. The result 0 means that no font was made.
    EXPECT_EQ(LoadFont(&font, nullptr, &render(), 9), 0);
    EXPECT_EQ(LoadFont(&font, Parse(document, "<F ScaleX='2'/>"), &render(), 9), 0) << "empty name";
    EXPECT_EQ(LoadFont(&font, Parse(document, "<F Name='Unknown'/>"), &render(), 9), 0);
    EXPECT_EQ(LoadFont(&font, Parse(document, "<F Name='Main'/>"), nullptr, 9), 0);
    // The lower-case "main" still finds the font registered as "Main", so the lookup ignores case.
    ASSERT_EQ(LoadFont(&font,
                       Parse(document,
                             "<F Name='main' Height='30' ScaleY='1.5' IntervalX='2' "
                             "RenderName='MT_TEXTURE_ALPHA'/>"),
                       &render(), 9),
              1);
    EXPECT_TRUE(font.IsCreated());
    EXPECT_EQ(font.GetFace()->GetPixelSize(), 30);
    EXPECT_FLOAT_EQ(font.GetScaleY(), 1.5f);
    EXPECT_EQ(font.GetIntervalX(), 2);
    EXPECT_EQ(font.GetRenderSetingID(), render().GetRenderSetingID(L"MT_TEXTURE_ALPHA"));

    qmxgame::SInitInfoFont info;
    // After Reset the name is empty, so creation fails. Filling in just the name is enough to make
    // it succeed.
    info.Reset();
    EXPECT_EQ(CreateFontFromInitInfo(&font, info, &render(), 9), 0);
    qmxgame::CopyInitInfoText(info.Name, L"Main");
    EXPECT_EQ(CreateFontFromInitInfo(&font, info, &render(), 9), 1);
    EXPECT_EQ(font.GetFace()->GetPixelSize(), 24) << "height 0: the metrics file's size";
}
