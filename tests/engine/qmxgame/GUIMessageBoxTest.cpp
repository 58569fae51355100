/*
 * Checks the message box on a game core with scripted input: how it sizes itself around its text,
 * which click closes it and with what result, and where its alignment codes put it. The fixture
 * loads the box from XML and clears it; a test then sets texts, button captions and the check box,
 * and calls VisibleBox before it measures parts or clicks them. A frame updates the input system,
 * then the cursor, then the box, so that a click reaches the box in the same frame.
 */
#include <gtest/gtest.h>

#include "engine/qmxgame/GUITestSupport.h"
#include "qmxcore/Font.h"
#include "qmxgame/GUICheckBox.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxxml/XmlUpper.h"

using testing_support::GuiHarness;

namespace {

// The box takes the harness's core in its initializer, so h must stay declared above box: it is
// then built before it and destroyed after it.
class GUIMessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(qmxxml::LoadDocument(document, h.Fixture("message_box.xml")));
        TiXmlElement* element =
            qmxxml::FirstChildElementUpper(document.RootElement(), "MessageBox");
        ASSERT_NE(element, nullptr);
        // A negative result counts as a failed load. A fatal failure in SetUp also keeps the test
        // body from running on a half-loaded box.
        ASSERT_GE(box.Load(element, 3, 0), 0);
        box.Clear();
    }
    // The box's parts as drawn: design-space rectangles on the screen now.
    qmxmath::Rect2 PartRect(const wchar_t* name) {
        // The first argument 1 asks for design space; AlignsOnItsPosition passes 0 to get pixels.
        // The child is used without a null check, so the name must be a part in the fixture.
        return box.GetChild(name)->GetRectRender2D(1, 1);
    }
    // Design space has y upwards with y0 as the top edge, so the y comparisons run the opposite
    // way to the x ones.
    bool Inside(const qmxmath::Rect2& inner, const qmxmath::Rect2& outer) {
        const float e = 1e-3f;
        return inner.x0 >= outer.x0 - e && inner.x1 <= outer.x1 + e && inner.y0 <= outer.y0 + e &&
               inner.y1 >= outer.y1 - e;
    }
    GuiHarness h;
    TiXmlDocument document;
    qmxgame::CGUIMessageBox box{&h.Core(), nullptr};
};

const std::wstring kLongText =
    L"Find the seven lanterns hidden on the wharf before the tide comes in, then bring "
    L"the brass key to the harbour master, who waits by the crane.";

}  // namespace

TEST_F(GUIMessageBoxTest, WrapsALongTextIntoItsRectangle) {
    box.SetTitle3D(L"Hint", 0, L"", 300.0f);
    // The 200 is the wrap width and must match the one given to WrapText below.
    box.SetText3D(kLongText, 1, L"", 200.0f);
    box.SetButtonProperty(L"OK", L"", L"");
    box.SetCheckProperty(1, L"Do not show hints");
    EXPECT_FALSE(box.IsShown());
    box.VisibleBox(1, 4);
    EXPECT_TRUE(box.IsShown());

    qmxcore::CFont* font = box.GetChild(L"Text")->GetFont();
    ASSERT_NE(font, nullptr);
    // The expected lines come from the box's own font, so the checks follow its metrics and not
    // fixed numbers. More than three lines are required, to be sure that the text really wraps.
    std::vector<std::wstring> lines = font->WrapText(kLongText, 200.0f);
    ASSERT_GT(lines.size(), 3u);
    float widest = 0.0f;
    for (const std::wstring& line : lines) {
        EXPECT_LE(font->GetLineWidth(line), 200.0f);
        widest = std::max(widest, font->GetLineWidth(line));
    }
    const qmxmath::Rect2 boxRect = box.GetRectRender2D(1, 1);
    const qmxmath::Rect2 text = PartRect(L"Text");
    // The text rectangle shrinks to the widest line and does not keep the full 200.
    EXPECT_NEAR(text.Width(), widest, 1e-3);
    // The first line takes the font height and each further one a line height: four lines make the
    // height plus three line heights.
    EXPECT_NEAR(text.Height(), font->GetHeight() + float(lines.size() - 1) * font->GetLineHeight(),
                1e-3);
    for (const wchar_t* part : {L"Title", L"Text", L"BOk", L"Check", L"CheckText"}) {
        EXPECT_TRUE(box.GetChild(part)->GetVisible()) << qmxcore::ToUtf8(part);
        EXPECT_TRUE(Inside(PartRect(part), boxRect)) << qmxcore::ToUtf8(part);
    }
    // Cancel has an empty caption and stays hidden, and the close button is hidden because OK has
    // a caption.
    EXPECT_FALSE(box.GetChild(L"BCancel")->GetVisible());
    EXPECT_FALSE(box.GetChild(L"BClose")->GetVisible());
    // Title above the text above the check box above the button.
    EXPECT_GT(PartRect(L"Title").y1, PartRect(L"Text").y0 - 1e-3);
    // With y upwards, the lower edge y1 of the upper part may not fall below the top edge y0 of
    // the part under it.
    EXPECT_GT(PartRect(L"Text").y1, PartRect(L"Check").y0 - 1e-3);
    EXPECT_GT(PartRect(L"Check").y1, PartRect(L"BOk").y0 - 1e-3);
    // The back picture covers the box.
    EXPECT_TRUE(Inside(boxRect, PartRect(L"Back")));
    // With the check above, this makes the two rectangles equal within the tolerance.
    EXPECT_TRUE(Inside(PartRect(L"Back"), boxRect));

    // The text is drawn as the same lines.
    h.Render().GetTextRenderer().ClearRecord();
    box.Render();
    // Without this flag the test would pass if the text was never drawn, as the loop would then
    // compare nothing.
    bool drawn = false;
    for (const auto& record : h.Render().GetTextRenderer().GetRecord()) {
        if (record.text == kLongText) {
            drawn = true;
            EXPECT_EQ(record.lines, int(lines.size()));
        }
    }
    EXPECT_TRUE(drawn);
}

TEST_F(GUIMessageBoxTest, ReportsTheButtonThatClosedIt) {
    box.SetText3D(L"Short", 0, L"", 400.0f);
    box.SetButtonProperty(L"OK", L"Cancel", L"");
    box.SetCheckProperty(1, L"Tick");
    box.VisibleBox(1, 4);
    EXPECT_EQ(box.UpdateBox(0.02f, &h.Cursor()), 0);
    // Centres are taken after VisibleBox and in design space, which is what MoveTo expects.
    qmxmath::Vec2 ok = PartRect(L"BOk").Center();
    qmxmath::Vec2 tick = PartRect(L"Check").Center();
    // Tick the box first: nothing closes.
    h.MoveTo(tick.x, tick.y);
    h.Input().PressButton(0);
    h.Frame(box);
    h.Input().ReleaseButton(0);
    h.Frame(box);
    EXPECT_TRUE(box.IsShown());
    EXPECT_EQ(box.GetCheck(), 1);
    h.MoveTo(ok.x, ok.y);
    h.Input().PressButton(0);
    // Frame would call Update and return nothing, so these two frames are stepped by hand to read
    // what UpdateBox returns. The press alone gives 0; the flags come in the frame of the release.
    h.Core().GetInputSystem()->Update();
    h.Cursor().Update(0.02f);
    EXPECT_EQ(box.UpdateBox(0.02f, &h.Cursor()), 0);
    h.Input().ReleaseButton(0);
    h.Core().GetInputSystem()->Update();
    h.Cursor().Update(0.02f);
    // The flags are combined, and MSGBOX_CHECKED comes from the tick made earlier.
    EXPECT_EQ(box.UpdateBox(0.02f, &h.Cursor()),
              qmxgame::MSGBOX_CLOSED | qmxgame::MSGBOX_OK | qmxgame::MSGBOX_CHECKED);
    EXPECT_FALSE(box.IsShown());
    EXPECT_EQ(box.UpdateBox(0.02f, &h.Cursor()), 0) << "a closed box reports nothing more";
    EXPECT_EQ(box.GetCheck(), 1) << "the tick stays readable after closing";

    // Without any caption the close button stands alone, and closes.
    box.Clear();
    box.SetText3D(L"Short", 0, L"", 400.0f);
    box.VisibleBox(1, 4);
    EXPECT_TRUE(box.GetChild(L"BClose")->GetVisible());
    EXPECT_FALSE(box.GetChild(L"BOk")->GetVisible());
    EXPECT_FALSE(box.GetChild(L"Check")->GetVisible());
    qmxmath::Vec2 close = PartRect(L"BClose").Center();
    h.Click(box, close.x, close.y);
    EXPECT_FALSE(box.IsShown());
}

TEST_F(GUIMessageBoxTest, AlignsOnItsPosition) {
    box.SetText3D(L"Placed", 0, L"", 400.0f);
    box.SetButtonProperty(L"OK", L"", L"");
    box.SetPosition3D(qmxmath::Vec3{100.0f, 0.0f, 50.0f});
    struct Case {
        int h, v;
        float left, top;  // relative to the position, in box widths and heights
    };
    // Codes 1 and 4 centre the box on the position (100, 50): a box 200 wide and 80 high has its
    // left edge at 100 - 100 = 0 and its top at 50 + 40 = 90.
    const Case cases[] = {{0, 0, 0.0f, 0.0f}, {1, 4, -0.5f, 0.5f}, {2, 8, -1.0f, 1.0f}};
    for (const Case& c : cases) {
        box.VisibleBox(c.h, c.v);
        qmxmath::Rect2 r = box.GetRectRender2D(1, 1);
        EXPECT_NEAR(r.x0, 100.0f + c.left * r.Width(), 1e-3) << c.h;
        EXPECT_NEAR(r.y0, 50.0f + c.top * r.Height(), 1e-3) << c.v;
    }
    // The 2D render rectangle (pixels, y down) of the centred box.
    box.VisibleBox(1, 4);
    qmxmath::Rect2 design = box.GetRectRender2D(1, 1);
    qmxmath::Rect2 pixels = box.GetRectRender2D(0, 1);
    // The design origin lies at pixel (640, 480) and y turns over, so a top at 90 becomes pixel
    // row 390.
    EXPECT_NEAR(pixels.x0, design.x0 + 640.0f, 1e-3);
    EXPECT_NEAR(pixels.y0, 480.0f - design.y0, 1e-3);
}
