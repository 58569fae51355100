// The credits on their demo file and on small pages of the test's own: the page reader,
// the layout of the lines, turning pages with wrap-around, the logos of each page, the
// drawn lines, and OK or Esc back to where the options came from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Interface/CreditsMenu.h"
#include "MenuWindowHarness.h"
#include "Utils/Utils.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/TextRenderer.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace {

using interface_test::MenuWindowTest;

// Puts one credits window on the engine of the base fixture. A test loads either the demo file or
// a small document of its own, opens the window by setting the global screen states, and then
// judges it by its page list, the visibility of its children, those states and the recorded text
// draws.
class CreditsTest : public MenuWindowTest {
protected:
    CreditsTest() {
        // The global holds the address of a member of this fixture, so the destructor has to clear
        // it; otherwise it would point at a destroyed window once the test is over.
        CreditsMenu = &credits;
        // Drawn() takes its result from the renderer's record, so recording has to be on before a
        // test renders.
        engine.core.GetRenderSystem()->GetTextRenderer().SetRecording(true);
    }
    ~CreditsTest() override { CreditsMenu = nullptr; }

    void LoadDemo() { Load(credits, L"Data\\Interface\\CreditsMenu.xml"); }
    // A window of the demo's layout with the test's own pages.
    void LoadPages(const std::string& pages) {
        // The fixed part holds the children the tests look up by name. The caller's text goes in
        // just before the closing tag, so it has to be a whole Pages element, or an empty string
        // for a window with no pages.
        const std::string text =
            "<CreditsMenu Name='CreditsMenu' FileModel='Menus.qmxm' KeyText='k_credits_menu'"
            " Font='Main' FontHeight='22'>"
            "<Label Name='TextRect' Z='-10' Width='440' Height='260'/>"
            "<Label Name='TextRectLeft' X='30' Z='-60' Width='190' Height='90'/>"
            "<Label Name='TextRectRight' X='-10' Z='-60' Width='190' Height='90'/>"
            "<Label Name='Disiners' Z='-292' Width='440' Height='30'/>"
            "<Picture Name='PLogo' Model='cred_logo'/>"
            "<Label Name='LEngine' Width='420' Height='90'/>"
            "<Button Name='BMinus' Model='cred_prev'/><Button Name='BPlus' Model='cred_next'/>"
            "<Button Name='BOk' Model='menu_single' Command='CreditsBCOk'/>" +
            pages + "</CreditsMenu>";
        // A fatal failure here ends this helper and not the test that called it, so the lines
        // after LoadPages still run on a window that was not loaded.
        ASSERT_TRUE(qmxxml::ParseDocument(document, text.data(), text.size(), L"credits"));
        ASSERT_GE(credits.Load(document.RootElement(), nullptr, 9, 0), 0);
    }
    // Entering screen 4 as the game controller does.
    void Open(int returnState) {
        // ReturnState is the screen that OK and Esc lead back to, so it is set before the window
        // opens. The other three states start out equal, and a later difference between them shows
        // how far a change of screen has come.
        ReturnState = returnState;
        ScreenState = RequestedState = PendingMenuState = kScreenCredits;
        credits.Show();
        Settle(credits);
    }
    std::vector<int> Types(int page) const {
        std::vector<int> types;
        // at() throws for a page that was not read, so the test fails there and does not read past
        // the end of the list.
        for (const SCreditItem& line : credits.GetPages().at(page)) {
            types.push_back(line.type);
        }
        return types;
    }
    // The name must be one of the loaded layout's children, because the result is dereferenced at
    // once.
    bool Shown(const wchar_t* child) const { return credits.GetChild(child)->GetVisible() != 0; }
    // The texts the last Render drew.
    std::vector<qmxcore::STextDraw> Drawn() {
        qmxcore::CTextRenderer& texts = engine.core.GetRenderSystem()->GetTextRenderer();
        // Without the clearing, lines of an earlier page would still be in the record and a check
        // that a text is gone would fail. The list is returned by value, so it stays as it was
        // when a later frame is drawn.
        texts.ClearRecord();
        credits.Render();
        return texts.GetRecord();
    }
    // Compares whole strings: "the demo team" is not found in "Story and art: the demo team", it
    // has to be drawn as a line of its own.
    static bool HasText(const std::vector<qmxcore::STextDraw>& drawn, const std::wstring& text) {
        for (const qmxcore::STextDraw& draw : drawn) {
            if (draw.text == text) {
                return true;
            }
        }
        return false;
    }

    // Declared before the window and therefore destroyed after it, so the parsed elements outlive
    // the window that was loaded from them.
    TiXmlDocument document;
    CCreditsMenu credits{&engine.core, nullptr};
};

TEST_F(CreditsTest, DemoPagesAreReadWithTheirTextsFontsAndLogos) {
    LoadDemo();
    ASSERT_EQ(credits.GetPages().size(), 3u);
    using T = SCreditItem;
    // Ten entries, so index 0 below is the title and index 9 the designers' line. Empty lines take
    // an index too, which matters when a test picks a line by number.
    EXPECT_EQ(Types(0), (std::vector<int>{T::kTitle, T::kEmptyLine, T::kText, T::kText,
                                          T::kEmptyLine, T::kTextLeft, T::kTextRight, T::kTextLeft,
                                          T::kTextRight, T::kDisiners}));
    EXPECT_EQ(Types(1), (std::vector<int>{T::kLogo, T::kTextLogo}));
    EXPECT_EQ(credits.GetPages()[0][0].text, L"Lantern Wharf demo");
    EXPECT_EQ(credits.GetPages()[0][9].text, L"Designed by the demo team");
    EXPECT_EQ(credits.GetDyText(), 6.0f);
    EXPECT_EQ(credits.GetDyEmptyLine(), 20.0f);
    EXPECT_TRUE(credits.GetFontTitle().IsCreated());
    EXPECT_TRUE(credits.GetFontText().IsCreated());
    EXPECT_GT(credits.GetFontTitle().GetHeight(), credits.GetFontText().GetHeight());

    const SCreditItem& logo = credits.GetPages()[1][0];
    const SCreditItem& textLogo = credits.GetPages()[1][1];
    // A logo line points at the form's own child and not at a copy. The words of a text logo are
    // therefore asked of the LEngine label below, and showing or hiding the child is what shows or
    // hides the logo.
    EXPECT_EQ(logo.control, credits.GetChild(L"PLogo"));
    EXPECT_EQ(textLogo.control, credits.GetChild(L"LEngine"));
    EXPECT_EQ(credits.GetChild(L"LEngine")->GetText(),
              L"Engine: our own layer on SDL2, OpenGL, FFmpeg");
    EXPECT_FALSE(Shown(L"PLogo")) << "logos wait for their page";
    EXPECT_FALSE(Shown(L"LEngine"));
    EXPECT_FALSE(credits.GetVisible());
}

TEST_F(CreditsTest, LinesAreReadOnlyWithWhatTheyNeed) {
    LoadPages(
        "<Pages><Page>"
        "<Text/><Text NameText='t_demo'/><title NameText='t_title'/><Unknown NameText='t_demo'/>"
        "<Logo/><Logo Name='PLogo'/><Logo Name='NoSuchChild'/>"
        "<TextLogo Name='LEngine'/><TextLogo NameText='t_engine'/>"
        "<TextLogo Name='LEngine' NameText='t_engine'/>"
        "<TextLeft NameText='t_role_code' KeyText='k_main_menu'/><TextRight/>"
        "<EmptyLine/><Disiners/><Disiners NameText='t_designers' KeyText='k_main_menu'/>"
        "</Page></Pages>");
    using T = SCreditItem;
    // Of the fifteen elements eight are kept. Dropped are the Text, Logo, TextRight and Disiners
    // without attributes, the unknown element, and the two TextLogo elements that have just a name
    // or just a text. The second Logo kept is NoSuchChild, at index 3: a logo needs a name, but
    // the name need not be found.
    EXPECT_EQ(Types(0), (std::vector<int>{T::kText, T::kTitle, T::kLogo, T::kLogo, T::kTextLogo,
                                          T::kTextLeft, T::kEmptyLine, T::kDisiners}));
    const auto& page = credits.GetPages()[0];
    EXPECT_EQ(page[1].text, L"Credits") << "element names ignore case";
    EXPECT_EQ(page[3].control, nullptr) << "a logo the layout lacks is kept and skipped";
    EXPECT_EQ(std::wstring(page[5].key.Section), L"k_main_menu") << "its own section";
    EXPECT_EQ(std::wstring(page[7].key.Section), L"k_credits_menu")
        << "the designers always read the form's section";
    // The element names k_main_menu, yet the words come out right, so the form's section is used
    // for the lookup itself and not merely stored in the key.
    EXPECT_EQ(page[7].text, L"Designed by the demo team");
}

TEST_F(CreditsTest, WithoutPagesTheWindowStillOpensAndCloses) {
    LoadPages("");
    EXPECT_TRUE(credits.GetPages().empty());
    Open(kScreenMainMenu);
    EXPECT_TRUE(Drawn().empty());
    // With no pages there is no index to wrap to, so both buttons have to leave the page number at
    // 0, and neither may reach into the empty list.
    Click(credits, L"BPlus");
    Click(credits, L"BMinus");
    EXPECT_EQ(credits.GetCurrentPage(), 0);
    Click(credits, L"BOk");
    EXPECT_EQ(Leave(credits), kScreenMainMenu);
}

TEST_F(CreditsTest, LinesAreStackedInTheirColumns) {
    LoadPages(
        "<Pages dy_text='-5' dy_empty_line='20'>"
        "<FontTitle Name='Main' Height='26'/><FontText Name='Main' Height='20'/><Page>"
        "<Title NameText='t_demo'/><Text NameText='t_story'/><Text NameText='t_sounds'/>"
        "<EmptyLine/><Text NameText='t_thanks'/>"
        "<TextLeft NameText='t_role_code'/><TextRight NameText='t_team_code'/>"
        "<TextLeft NameText='t_role_tests'/>"
        "<Disiners NameText='t_designers'/>"
        "</Page><Page><Text NameText='t_thanks'/><Logo Name='PLogo'/></Page></Pages>");
    const qmxcore::CRenderSystem* render = engine.core.GetRenderSystem();
    const float kw = render->GetKW();
    const float kh = render->GetKH();
    const float title = credits.GetFontTitle().GetHeight();
    const float text = credits.GetFontText().GetHeight();
    ASSERT_GT(text, 0.0f);
    const auto& page = credits.GetPages()[0];
    const qmxmath::Rect2 rc = credits.GetChild(L"TextRect")->GetRectRender2D();
    const qmxmath::Rect2 rl = credits.GetChild(L"TextRectLeft")->GetRectRender2D();
    const qmxmath::Rect2 rr = credits.GetChild(L"TextRectRight")->GetRectRender2D();
    const qmxmath::Rect2 rd = credits.GetChild(L"Disiners")->GetRectRender2D();

    // The centre: a title, three texts and an empty line and the designers' line.
    const float centre = (title - 7 * kh) + 3 * (text - 5 * kh) + 2 * 20 * kh;
    // Worked through with kh = 1, a title 26 high and texts 20 high: 19 for the title, 3 * 15 for
    // the texts and 2 * 20 for the two gaps make 104. The block then starts 52 + 70 = 122 above
    // the middle of the rectangle, the first text 19 below that start, the second 34 and the last
    // 69. The 70 is not multiplied by kh, unlike the other offsets.
    const float top = (rc.y0 + rc.y1) / 2 - centre / 2 - 70;
    EXPECT_EQ(page[0].y0, RoundFloat(top));
    EXPECT_EQ(page[0].y1, RoundFloat(top + title));
    EXPECT_EQ(page[0].x0, RoundFloat(rc.x0));
    EXPECT_EQ(page[0].x1, RoundFloat(rc.x1));
    EXPECT_EQ(page[0].width, std::fabs(page[0].x1 - page[0].x0));
    // The expected places are summed from the unrounded top and rounded once at the end. Adding to
    // page[0].y0 instead would carry its rounding error down the column and could miss by a pixel.
    EXPECT_EQ(page[1].y0, RoundFloat(top + title - 7 * kh));
    EXPECT_EQ(page[2].y0, RoundFloat(top + title - 7 * kh + text - 5 * kh))
        << "texts pack 5 pixels tighter than their height";
    EXPECT_EQ(page[4].y0, RoundFloat(top + title - 7 * kh + 2 * (text - 5 * kh) + 20 * kh))
        << "after the empty line";
    EXPECT_EQ(page[4].height, std::fabs(page[4].y1 - page[4].y0));

    // The side columns: both as tall as the taller (two lines), outside their rectangles.
    const float column = 2 * (text - 5 * kh);
    // The left column moves 100 units further left and the right one 100 further right, scaled by
    // kw. With a step of 15 the shared height is 30, so both columns start 15 above their middles;
    // centred by its own single line, the right one would start 7.5 above and no longer match the
    // first line on the left.
    EXPECT_EQ(page[5].x0, RoundFloat(rl.x0 - 100 * kw));
    EXPECT_EQ(page[5].x1, RoundFloat(rl.x1 - 100 * kw));
    EXPECT_EQ(page[5].y0, RoundFloat((rl.y0 + rl.y1) / 2 - column / 2));
    EXPECT_EQ(page[7].y0, RoundFloat((rl.y0 + rl.y1) / 2 - column / 2 + text - 5 * kh));
    EXPECT_EQ(page[6].x0, RoundFloat(rr.x0 + 100 * kw));
    EXPECT_EQ(page[6].y0, RoundFloat((rr.y0 + rr.y1) / 2 - column / 2));

    // The designers' line: its child's rectangle, raised.
    EXPECT_FLOAT_EQ(page[8].y0, rd.y0 - 168 * kh);
    // This line is not rounded to whole pixels like the columns, hence the comparison that allows
    // for the last bits of a float.
    EXPECT_FLOAT_EQ(page[8].y1, rd.y1 - 168 * kh);
    EXPECT_FLOAT_EQ(page[8].x0, rd.x0);

    // A page with a logo keeps the layout's places: its lines are not laid out.
    EXPECT_EQ(credits.GetPages()[1][0].y1, 0.0f);
    // The text stands before the logo on that page and still has an empty rectangle, so the whole
    // page is searched for a logo before any line is placed.
    EXPECT_EQ(credits.GetPages()[1][0].x1, 0.0f);
}

TEST_F(CreditsTest, PagesTurnBothWaysAndWrap) {
    LoadDemo();
    Open(kScreenMainMenu);
    ASSERT_EQ(credits.GetCurrentPage(), 0);
    // Each step starts from the page the one before it reached: 0, 1, 2, 0 forwards, then 2, 1, 0
    // backwards. Both wraps are crossed, and the logo page at index 1 is entered and left in both
    // directions, so its logos must go out whichever way the page is turned.
    const struct {
        const wchar_t* button;
        int page;
        bool logos;
    } steps[] = {
        {L"BPlus", 1, true},   {L"BPlus", 2, false}, {L"BPlus", 0, false},
        {L"BMinus", 2, false}, {L"BMinus", 1, true}, {L"BMinus", 0, false},
    };
    for (const auto& step : steps) {
        Click(credits, step.button);
        EXPECT_EQ(credits.GetCurrentPage(), step.page) << qmxcore::ToUtf8(step.button);
        EXPECT_EQ(Shown(L"PLogo"), step.logos) << step.page;
        EXPECT_EQ(Shown(L"LEngine"), step.logos) << step.page;
    }
    EXPECT_EQ(RequestedState, kScreenCredits) << "turning pages leaves the screen alone";
}

TEST_F(CreditsTest, WithOnePageBothButtonsKeepIt) {
    LoadPages("<Pages><Page><Logo Name='PLogo'/><Text NameText='t_demo'/></Page></Pages>");
    Open(kScreenMainMenu);
    EXPECT_TRUE(Shown(L"PLogo"));
    // The page left and the page entered are the same here. A turn that showed the new page's logo
    // first and hid the old page's afterwards would lose the picture.
    for (const wchar_t* button : {L"BPlus", L"BMinus", L"BPlus"}) {
        Click(credits, button);
        EXPECT_EQ(credits.GetCurrentPage(), 0) << qmxcore::ToUtf8(button);
        EXPECT_TRUE(Shown(L"PLogo")) << qmxcore::ToUtf8(button);
    }
}

TEST_F(CreditsTest, ReopeningStartsAtTheFirstPage) {
    LoadDemo();
    Open(kScreenMainMenu);
    Click(credits, L"BPlus");
    // Makes sure the logo really was on, since the check at the end that it is hidden would
    // otherwise prove nothing.
    ASSERT_TRUE(Shown(L"PLogo"));
    Click(credits, L"BOk");
    Leave(credits);
    Open(kScreenMainMenu);
    EXPECT_EQ(credits.GetCurrentPage(), 0);
    EXPECT_FALSE(Shown(L"PLogo")) << "the logo page's picture went with it";
}

TEST_F(CreditsTest, OkAndEscGoBackWhereTheOptionsCameFrom) {
    LoadDemo();
    // Two different places to return to, each by both ways out: a window that always went to one
    // fixed screen would fail half of the rows.
    const struct {
        int returnState;
        bool esc;
        int expected;
    } cases[] = {
        {kScreenMainMenu, false, kScreenMainMenu},
        {kScreenMainMenu, true, kScreenMainMenu},
        {kScreenPause, false, kScreenPause},
        {kScreenPause, true, kScreenPause},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.returnState << (c.esc ? " by Esc" : ""));
        Open(c.returnState);
        if (c.esc) {
            // The key is held for one frame and then let go, so the next round does not open with
            // Esc still down.
            input->PressKey(qmxcore::kVkEscape);
            Frame(credits);
            input->ReleaseKey(qmxcore::kVkEscape);
        } else {
            Click(credits, L"BOk");
        }
        // Leaving has two stages. From the pause screen, the choice is first noted in
        // PendingMenuState while RequestedState stays on the credits; Leave() then runs the
        // closing and returns the screen asked for. The idle frame at the end lets the same window
        // open again in the next round.
        EXPECT_EQ(PendingMenuState, c.expected);
        EXPECT_EQ(RequestedState, kScreenCredits) << "only after the closing";
        EXPECT_EQ(Leave(credits), c.expected);
        EXPECT_EQ(credits.GetFrame().GetState(), CMenuFrame::kIdle);
    }
}

TEST_F(CreditsTest, KeysAndClicksDuringTheOpeningAreLost) {
    LoadDemo();
    // The same steps as Open() without the settling, so that the key arrives while the window is
    // still opening.
    ReturnState = kScreenMainMenu;
    ScreenState = RequestedState = PendingMenuState = kScreenCredits;
    credits.Show();
    Key(credits, qmxcore::kVkEscape);
    // If the opening were already over, the key would be an ordinary one and the test would show
    // nothing. After Settle() both states must be unchanged: the key is not kept and carried out
    // late.
    ASSERT_TRUE(credits.GetFrame().IsAnimating());
    Settle(credits);
    EXPECT_EQ(RequestedState, kScreenCredits);
    EXPECT_EQ(PendingMenuState, kScreenCredits);
}

TEST_F(CreditsTest, RenderDrawsTheLinesOfTheCurrentPageOnly) {
    LoadDemo();
    Open(kScreenMainMenu);
    std::vector<qmxcore::STextDraw> drawn = Drawn();
    for (const wchar_t* text : {L"Lantern Wharf demo", L"Story and art: the demo team",
                                L"Programming", L"the demo team", L"Designed by the demo team"}) {
        EXPECT_TRUE(HasText(drawn, text)) << qmxcore::ToUtf8(text);
    }
    // A text that was not drawn would slip through this loop, but both texts named in it are among
    // those the loop above requires.
    for (const qmxcore::STextDraw& draw : drawn) {
        if (draw.text == L"Programming") {
            EXPECT_EQ(draw.format, 4u) << "side columns start at the left";
        }
        if (draw.text == L"Lantern Wharf demo") {
            EXPECT_EQ(draw.format, 5u);
            EXPECT_EQ(draw.mode, 2);
        }
    }
    Click(credits, L"BPlus");
    drawn = Drawn();
    EXPECT_FALSE(HasText(drawn, L"Lantern Wharf demo"));
    EXPECT_TRUE(HasText(drawn, L"Engine: our own layer on SDL2, OpenGL, FFmpeg"))
        << "the text logo is its label";
    Click(credits, L"BPlus");
    EXPECT_TRUE(HasText(Drawn(), L"Thank you for playing"));
}

TEST_F(CreditsTest, TheDemosLinesDoNotCrowdOneAnother) {
    LoadDemo();
    Open(kScreenMainMenu);
    // Per column, each line starts below the one before it ends.
    for (const int column : {SCreditItem::kText, SCreditItem::kTextLeft, SCreditItem::kTextRight}) {
        // Starts anew for each column, so the first line of a column is not compared with the last
        // line of another.
        const SCreditItem* above = nullptr;
        for (const SCreditItem& line : credits.GetPages()[0]) {
            const bool centre = line.type == SCreditItem::kTitle || line.type == SCreditItem::kText;
            if (line.type != column && !(column == SCreditItem::kText && centre))
                continue;
            if (above != nullptr) {
                EXPECT_GE(line.y0, above->y1) << qmxcore::ToUtf8(line.text);
            }
            above = &line;
        }
    }
}

TEST_F(CreditsTest, LanguageChangeRereadsEveryLine) {
    LoadDemo();
    Open(kScreenMainMenu);
    const float before = credits.GetPages()[0][2].y0;
    // The new language has to be in the text manager before ReLoadTexts(), which reads the words
    // from there.
    engine.core.GetTextManager()->Release();
    engine.config.InitTextManager(engine.core.GetTextManager(), L"ru");
    credits.ReLoadTexts();
    EXPECT_EQ(credits.GetPages()[0][0].text, L"Демо «Lantern Wharf»");
    EXPECT_EQ(credits.GetPages()[0][9].text, L"Дизайн: команда демо");
    EXPECT_EQ(credits.GetChild(L"LEngine")->GetText(),
              L"Движок: наш собственный слой на SDL2, OpenGL, FFmpeg");
    EXPECT_EQ(credits.GetChild(L"LTitle")->GetText(), L"Авторы");
    // The heights depend on the fonts and the number of lines, not on the words, so another
    // language leaves them alone. ReInit() must also begin from the rectangles again; building on
    // the earlier result would raise the line once more.
    EXPECT_EQ(credits.GetPages()[0][2].y0, before) << "laid out again in the same places";
    EXPECT_GE(credits.ReInit(), 0);
    EXPECT_EQ(credits.GetPages()[0][2].y0, before);
}

}  // namespace
