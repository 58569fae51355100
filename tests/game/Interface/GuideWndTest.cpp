// The strategy guide headless: the demo's window file (or the demo's layout with the pages of a
// fixture), driven by scripted mouse clicks on its buttons and frames of a chosen length.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "Interface/GuideWnd.h"
#include "MenuWindowHarness.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Texture.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/ScriptFunctions.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace interface_test {
namespace {

std::string GuideFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GuideWndTest : public MenuWindowTest {
protected:
    GuideWndTest() { GuideWnd = &guide; }
    ~GuideWndTest() override { GuideWnd = nullptr; }

    void LoadDemo() { Load(guide, L"Data\\Interface\\GuideWnd.xml"); }
    // The demo's layout with its pages taken from a fixture of tests/fixtures/guide/, or with
    // one control left out; 0 or more when it loads.
    int LoadVariant(const std::string& pagesFixture, const std::string& dropControl = "") {
        std::string text =
            GuideFileText(std::string(LW_SOURCE_DIR) + "/Data/Interface/GuideWnd.xml");
        if (!pagesFixture.empty()) {
            const std::string pages =
                GuideFileText(std::string(LW_SOURCE_DIR) + "/tests/fixtures/guide/" + pagesFixture);
            const size_t from = text.find("<Component>");
            const size_t to = text.find("</Component>") + std::string("</Component>").size();
            text.replace(from, to - from, pages.substr(pages.find("<Component")));
        }
        if (!dropControl.empty()) {
            text = std::regex_replace(
                text, std::regex("<[A-Za-z]+ Name=\"" + dropControl + "\"[^>]*/>"), "");
        }
        std::ofstream(temp.Native("GuideWnd.xml"), std::ios::binary) << text;
        return guide.Load(temp.Wide(L"GuideWnd.xml").c_str(), 9, 0);
    }
    qmxgame::CGUIBaseObject* Child(const wchar_t* name) {
        qmxgame::CGUIBaseObject* child = guide.GetChild(name);
        EXPECT_NE(child, nullptr) << qmxcore::ToUtf8(name);
        return child;
    }
    bool Shown(const wchar_t* name) { return Child(name)->GetVisible() != 0; }
    // A frame of the guide's own length, the mouse where it is.
    void Step(float dt) {
        engine.core.GetInputSystem()->Update();
        cursor.Update(dt);
        guide.Update(dt, &cursor);
    }
    void MoveOnto(const wchar_t* name) {
        const qmxmath::Rect2 r = Child(name)->GetRectRender2D(1, 1);
        input->MoveMouse(512 + int((r.x0 + r.x1) * 0.5f), 384 - int((r.y0 + r.y1) * 0.5f));
    }
    // Opens the page's first screenshot with a click; the frames after it are the test's.
    void OpenFirstShot() {
        MoveOnto(L"Guide_LSmallPic1");
        Step(0.0f);
        input->PressButton(0);
        Step(0.0f);
        input->ReleaseButton(0);
        Step(0.0f);
        ASSERT_EQ(guide.GetOpened(), 0);
    }
    float Way(int shot) {
        const qmxmath::Vec3 d = guide.GetBigPlace() - guide.GetSmallHome(shot);
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    std::wstring Text(const wchar_t* key) { return guide.LookUpText(L"k_guide", key); }

    CGuideWnd guide{&engine.core, nullptr};
};

TEST_F(GuideWndTest, TheContentsComeFirstAndEachChapterOpensThePageItsMarkerNames) {
    LoadDemo();
    EXPECT_EQ(guide.GetVisible(), 0);
    guide.Show(1);
    ASSERT_EQ(guide.GetVisible(), 1);
    EXPECT_FALSE(Shown(L"Guide_LGuideText"));
    for (int k = 0; k < 9; ++k) {
        EXPECT_TRUE(Shown((L"Guide_BtChapter" + std::to_wstring(k)).c_str())) << k;
    }
    EXPECT_TRUE(Shown(L"Guide_BtBonusLevel"));
    EXPECT_EQ(Child(L"Guide_BtMenu")->GetText(),
              guide.LookUpText(L"k_extras", L"t_extr_menu_continue_game"));
    // The demo: chapters 0 to 8, then Gull Isle's bonus chapter as key 9.
    const std::map<int, int> chapters = {{0, 1}, {1, 3},  {2, 5},  {3, 6},  {4, 8},
                                         {5, 9}, {6, 10}, {7, 11}, {8, 14}, {9, 19}};
    EXPECT_EQ(guide.GetChapters(), chapters);
    EXPECT_EQ(guide.GetBonusLimit(), 18);

    Click(guide, L"Guide_BtChapter3");
    EXPECT_EQ(guide.GetPage(), 6);
    EXPECT_TRUE(Shown(L"Guide_LGuideText"));
    EXPECT_EQ(Child(L"Guide_LPage")->GetText(), L"6");
    EXPECT_FALSE(Shown(L"Guide_BtChapter3"));
    Click(guide, L"Guide_BtOpenContent");
    EXPECT_TRUE(Shown(L"Guide_BtChapter3"));
    EXPECT_FALSE(Shown(L"Guide_LGuideText"));
    EXPECT_EQ(Child(L"Guide_LPage")->GetText(), L"");
}

TEST_F(GuideWndTest, PagesTurnToTheirEndsAndTheBonusPagesWaitForTheBonusChapter) {
    LoadDemo();
    guide.Show(1);
    Click(guide, L"Guide_BtChapter0");
    EXPECT_EQ(guide.GetPage(), 1);
    qmxgame::CGUIBaseObject* prev = Child(L"Guide_BtPrevImg");
    qmxgame::CGUIBaseObject* next = Child(L"Guide_BtNextImg");
    EXPECT_EQ(prev->GetEnable(), 0);
    EXPECT_FLOAT_EQ(prev->GetAlpha(), 0.5f);
    Click(guide, L"Guide_BtPrevImg");
    EXPECT_EQ(guide.GetPage(), 1) << "disabled at the first page";
    Click(guide, L"Guide_BtNextImg");
    EXPECT_EQ(guide.GetPage(), 2);
    EXPECT_EQ(prev->GetEnable(), 1);
    EXPECT_FLOAT_EQ(prev->GetAlpha(), 1.0f);

    // Without the bonus chapter the last open page is the one before Gull Isle's.
    Click(guide, L"Guide_BtOpenContent");
    Click(guide, L"Guide_BtChapter8");
    for (int i = 0; i < 6; ++i) {
        Click(guide, L"Guide_BtNextImg");
    }
    EXPECT_EQ(guide.GetPage(), 18);
    EXPECT_EQ(next->GetEnable(), 0);
    EXPECT_FLOAT_EQ(next->GetAlpha(), 0.5f);
    Click(guide, L"Guide_BtOpenContent");
    qmxgame::CGUIBaseObject* bonus = Child(L"Guide_BtBonusLevel");
    EXPECT_EQ(bonus->GetEnable(), 0);
    EXPECT_FLOAT_EQ(bonus->GetAlpha(), 0.5f);
    Click(guide, L"Guide_BtBonusLevel");
    EXPECT_FALSE(Shown(L"Guide_LGuideText")) << "the bonus chapter's button does nothing";

    // With it, both work, up to the last page.
    CurrentUser.BonusOpened = 1;
    guide.Show(1);
    EXPECT_EQ(bonus->GetEnable(), 1);
    EXPECT_FLOAT_EQ(bonus->GetAlpha(), 1.0f);
    Click(guide, L"Guide_BtBonusLevel");
    EXPECT_EQ(guide.GetPage(), 19);
    EXPECT_EQ(next->GetEnable(), 1);
    Click(guide, L"Guide_BtNextImg");
    EXPECT_EQ(guide.GetPage(), 20);
    EXPECT_EQ(next->GetEnable(), 0);
    EXPECT_FLOAT_EQ(next->GetAlpha(), 0.5f);
    Click(guide, L"Guide_BtNextImg");
    EXPECT_EQ(guide.GetPage(), 20);
}

TEST_F(GuideWndTest, EveryLineOfAPageStartsWithTheMarker) {
    // The demo's first page: three lines, each after its marker.
    LoadDemo();
    guide.Show(1);
    Click(guide, L"Guide_BtChapter0");
    const std::wstring marker = Text(L"t_Marker");
    ASSERT_FALSE(marker.empty());
    const std::wstring shown = Child(L"Guide_LGuideText")->GetText();
    size_t lines = 0;
    for (size_t at = 0; at != std::wstring::npos; at = shown.find(L'\n', at + 1)) {
        EXPECT_EQ(shown.compare(at == 0 ? 0 : at + 1, marker.size(), marker), 0) << at;
        ++lines;
    }
    EXPECT_EQ(lines, 3u);

    // Texts of our own for the three pages of a fixture.
    std::ofstream(temp.Native("texts.xml"), std::ios::binary)
        << "<Texts><Section Name=\"k_guide\"><Key Name=\"t_Marker\">*</Key>"
           "<Key Name=\"1\">one\\ntwo\\nthree</Key><Key Name=\"2\">one\\n</Key>"
           "</Section></Texts>";
    engine.core.GetTextManager()->Release();
    ASSERT_TRUE(engine.core.GetTextManager()->Load(temp.Wide(L"texts.xml")));
    ASSERT_GE(LoadVariant("no_bonus_marker.xml"), 0);
    guide.Show(1);
    Click(guide, L"Guide_BtChapter0");
    EXPECT_EQ(Child(L"Guide_LGuideText")->GetText(), L"*one\n*two\n*three");
    Click(guide, L"Guide_BtNextImg");
    EXPECT_EQ(Child(L"Guide_LGuideText")->GetText(), L"*one\n*") << "ends with the marker";
    Click(guide, L"Guide_BtNextImg");
    EXPECT_EQ(Child(L"Guide_LGuideText")->GetText(), L"") << "no text, no marker";
}

TEST_F(GuideWndTest, APageShowsItsScreenshotsFromTheirNumberedFiles) {
    LoadDemo();
    guide.Show(1);
    Click(guide, L"Guide_BtChapter6");
    ASSERT_EQ(guide.GetPage(), 10);
    ASSERT_EQ(guide.GetPages()[9].scr[0], 12);
    ASSERT_EQ(guide.GetPages()[9].scr[2], 7);
    const bool shown[] = {true, false, true, false};
    const wchar_t* files[] = {L"quillhaven-tas012.jpg", nullptr, L"quillhaven-tas007.jpg", nullptr};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(guide.GetSmallPic(i)->GetVisible() != 0, shown[i]);
        EXPECT_EQ(Shown((L"Guide_LSmallPic" + std::to_wstring(i + 1)).c_str()), shown[i]);
        if (shown[i]) {
            qmxcore::CTexture* texture = guide.GetShotTexture(i);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->GetName(), files[i]);
            EXPECT_EQ(texture->GetWidth(), 320);
            EXPECT_EQ(guide.GetSmallPic(i)->GetMesh()->GetSubMesh(0)->GetTexture(0), texture);
        }
    }
    // A page whose screenshot file is missing: its texture is empty, the screenshot still there.
    ASSERT_GE(LoadVariant("three_chapters.xml"), 0);
    guide.Show(1);
    Click(guide, L"Guide_BtChapter1");
    Click(guide, L"Guide_BtNextImg");
    ASSERT_EQ(guide.GetPage(), 3);
    EXPECT_EQ(guide.GetPages()[2].scr[1], 99);
    EXPECT_EQ(guide.GetShotTexture(1), nullptr);
    EXPECT_NE(guide.GetSmallPic(1)->GetVisible(), 0);
    // The page without Text kept the key of the page before it.
    EXPECT_EQ(guide.GetPages()[2].key, L"2");
}

TEST_F(GuideWndTest, TheBigViewGrowsAndShrinksAtItsSpeedsWhileThePointerIsOverIt) {
    LoadDemo();
    guide.Show(1);
    Click(guide, L"Guide_BtChapter1");
    OpenFirstShot();
    qmxgame::CStaticObject3D* big = guide.GetBigPic();
    EXPECT_NE(big->GetVisible(), 0);
    EXPECT_FLOAT_EQ(guide.GetProgress(), 0.0f);
    EXPECT_FLOAT_EQ(big->GetScale().x, 0.0f);
    EXPECT_TRUE(Shown(L"Guide_BkgBlackModel"));
    EXPECT_FLOAT_EQ(Child(L"Guide_BkgBlackModel")->GetAlpha(), 0.0f);
    // The small screenshot is 144 high, the big view 480.
    EXPECT_NEAR(guide.GetScaleRatio(), 0.3f, 1e-4f);

    const float d = Way(0);
    ASSERT_GT(d, 100.0f);
    // "Guide_CloseBigPic" right after opening: not yet a tenth of the way, nothing.
    Step(0.002f);
    EXPECT_NEAR(guide.GetProgress(), 1000.0f * 0.002f / d, 1e-4f);
    input->PressButton(0);
    Step(0.001f);
    input->ReleaseButton(0);
    Step(0.001f);
    EXPECT_LT(guide.GetProgress(), 0.1f);
    EXPECT_FALSE(guide.IsClosing());

    // Away from the view it moves once more (the frame before saw the pointer over it), then
    // stands still; the first frame back over it does not move it yet.
    input->MoveMouse(2, 2);
    Step(0.01f);
    const float before = guide.GetProgress();
    for (int i = 0; i < 3; ++i) {
        Step(0.01f);
    }
    EXPECT_FLOAT_EQ(guide.GetProgress(), before);
    MoveOnto(L"Guide_LCloseBigPic");
    Step(0.01f);
    EXPECT_FLOAT_EQ(guide.GetProgress(), before);
    // Then each frame grows it by 1000 units a second, on the way from its screenshot.
    Step(0.01f);
    const float p = before + 1000.0f * 0.01f / d;
    EXPECT_NEAR(guide.GetProgress(), p, 1e-4f);
    const qmxmath::Vec3 at = guide.GetBigPlace() * p + guide.GetSmallHome(0) * (1.0f - p);
    EXPECT_NEAR(big->GetPosition3D().x, at.x, 1e-2f);
    EXPECT_NEAR(big->GetPosition3D().z, at.z, 1e-2f);
    EXPECT_NEAR(big->GetScale().x, p + (1.0f - p) * 0.3f, 1e-4f);
    EXPECT_NEAR(Child(L"Guide_BkgBlackModel")->GetAlpha(), p, 1e-4f);
    EXPECT_EQ(guide.GetSmallPic(0)->GetVisible(), 0);
    int frames = 0;
    while (guide.GetProgress() < 1.0f && frames < 100) {
        Step(0.01f);
        ++frames;
    }
    EXPECT_NEAR(frames, (1.0f - p) * d / 10.0f, 1.0f);
    EXPECT_FLOAT_EQ(big->GetScale().x, 1.0f);
    EXPECT_FLOAT_EQ(big->GetPosition3D().x, guide.GetBigPlace().x);

    // A click closes it at 2000 units a second.
    input->PressButton(0);
    Step(0.0f);
    input->ReleaseButton(0);
    Step(0.0f);
    EXPECT_TRUE(guide.IsClosing());
    Step(0.01f);
    EXPECT_NEAR(guide.GetProgress(), 1.0f - 2000.0f * 0.01f / d, 1e-4f);
    frames = 1;
    while (guide.GetOpened() >= 0 && frames < 100) {
        Step(0.01f);
        ++frames;
    }
    EXPECT_NEAR(frames, d / 20.0f, 1.0f);
    EXPECT_EQ(big->GetVisible(), 0);
    EXPECT_FALSE(Shown(L"Guide_BkgBlackModel"));
    EXPECT_FALSE(Shown(L"Guide_LCloseBigPic"));
    EXPECT_NE(guide.GetSmallPic(0)->GetVisible(), 0);
    EXPECT_FALSE(guide.IsClosing());
}

TEST_F(GuideWndTest, TheContentsIgnoreNextThePlaceIsKeptAndClosingHidesTheGuide) {
    LoadDemo();
    guide.Show(1);
    // Next and previous work only on a page (their commands, as a modder's layout may show
    // them on the contents).
    qmxgame::SCommandEvent event;
    engine.core.GetScriptFunctions()->RunCommand(L"Guide_NextImg", event);
    EXPECT_EQ(guide.GetPage(), 0);
    EXPECT_FALSE(Shown(L"Guide_LGuideText"));

    Click(guide, L"Guide_BtChapter2");
    Click(guide, L"Guide_BtNextImg");
    ASSERT_EQ(guide.GetPage(), 6);
    // Hovering a screenshot lights it for the next frame drawn.
    MoveOnto(L"Guide_LSmallPic1");
    Frame(guide);
    EXPECT_EQ(guide.GetHighlighted(), 0);
    guide.Render();
    EXPECT_EQ(guide.GetHighlighted(), -1);

    Click(guide, L"Guide_BtMenu");
    EXPECT_EQ(guide.GetVisible(), 0);
    guide.Show(1);
    EXPECT_EQ(guide.GetPage(), 6);
    EXPECT_TRUE(Shown(L"Guide_LGuideText"));
    EXPECT_EQ(Child(L"Guide_LPage")->GetText(), L"6");
}

// --- the file's faults, each with its fixture ---

TEST_F(GuideWndTest, AMissingControlFailsTheLoadNamingIt) {
    for (const char* control : {"Guide_LPage", "Guide_LCloseBigPic", "Guide_BtChapter4"}) {
        SCOPED_TRACE(control);
        qmxcore::CoreLog().ClearEntries();
        CGuideWnd broken{&engine.core, nullptr};
        GuideWnd = &broken;
        std::string text =
            GuideFileText(std::string(LW_SOURCE_DIR) + "/Data/Interface/GuideWnd.xml");
        text = std::regex_replace(
            text, std::regex("<[A-Za-z]+ Name=\"" + std::string(control) + "\"[^>]*/>"), "");
        std::ofstream(temp.Native("Broken.xml"), std::ios::binary) << text;
        EXPECT_LT(broken.Load(temp.Wide(L"Broken.xml").c_str(), 9, 0), 0);
        EXPECT_TRUE(qmxcore::CoreLog().Contains(L"no control " + qmxcore::FromUtf8(control)));
        GuideWnd = &guide;
    }
}

TEST_F(GuideWndTest, ABonusMarkerPastThePagesStopsAtTheLastPage) {
    ASSERT_GE(LoadVariant("bonus_past_the_pages.xml"), 0);
    EXPECT_EQ(guide.GetPages().size(), 3u);
    EXPECT_EQ(guide.GetBonusLimit(), 3);
    guide.Show(1);
    qmxgame::SCommandEvent event;
    engine.core.GetScriptFunctions()->RunCommand(L"Guide_OpenChapter0", event);
    for (int i = 0; i < 5; ++i) {
        engine.core.GetScriptFunctions()->RunCommand(L"Guide_NextImg", event);
    }
    EXPECT_EQ(guide.GetPage(), 3);
    EXPECT_EQ(Child(L"Guide_BtNextImg")->GetEnable(), 0);
    // Its chapter (key 1) names page 9: the page shown is the last.
    engine.core.GetScriptFunctions()->RunCommand(L"Guide_OpenChapter1", event);
    EXPECT_EQ(guide.GetPage(), 3);
}

TEST_F(GuideWndTest, WithoutPagesThePageCommandsLeaveTheContents) {
    ASSERT_GE(LoadVariant("no_pages.xml"), 0);
    EXPECT_TRUE(guide.GetPages().empty());
    guide.Show(1);
    Click(guide, L"Guide_BtChapter0");
    qmxgame::SCommandEvent event;
    for (const wchar_t* command :
         {L"Guide_OpenChapter3", L"Guide_OpenBonusLevel", L"Guide_NextImg", L"Guide_PrevImg"}) {
        engine.core.GetScriptFunctions()->RunCommand(command, event);
    }
    EXPECT_FALSE(Shown(L"Guide_LGuideText"));
    EXPECT_TRUE(Shown(L"Guide_BtChapter0"));
}

TEST_F(GuideWndTest, FewerChaptersShowAndHideOnlyTheirOwnButtons) {
    ASSERT_GE(LoadVariant("three_chapters.xml"), 0);
    const std::map<int, int> chapters = {{0, 1}, {1, 2}, {2, 4}};
    EXPECT_EQ(guide.GetChapters(), chapters);
    EXPECT_EQ(guide.GetBonusLimit(), 3);
    guide.Show(1);
    Click(guide, L"Guide_BtChapter1");
    EXPECT_EQ(guide.GetPage(), 2);
    EXPECT_FALSE(Shown(L"Guide_BtChapter0"));
    EXPECT_FALSE(Shown(L"Guide_BtChapter1"));
    EXPECT_FALSE(Shown(L"Guide_BtBonusLevel"));
    for (int k = 0; k < kGuideChapters; ++k) {
        EXPECT_FALSE(Shown((L"Guide_BtChapter" + std::to_wstring(k)).c_str()))
            << "a contents button over the page: " << k;
    }
    Click(guide, L"Guide_BtOpenContent");
    EXPECT_TRUE(Shown(L"Guide_BtChapter0"));
    EXPECT_TRUE(Shown(L"Guide_BtChapter5"));
    // A chapter without a marker opens page 1.
    Click(guide, L"Guide_BtChapter5");
    EXPECT_EQ(guide.GetPage(), 1);
    // Without a bonus marker every page is open.
    ASSERT_GE(LoadVariant("no_bonus_marker.xml"), 0);
    EXPECT_EQ(guide.GetBonusLimit(), 3);
}

// Markers past the contents' buttons are told with their file and row and left out: the
// window loads, and no contents button stays over a page.
TEST_F(GuideWndTest, ChapterMarkersPastTheButtonsAreToldAndLeftOut) {
    const std::wstring fixture =
        qmxcore::FromUtf8(LW_SOURCE_DIR "/tests/fixtures/guide/chapters_out_of_range.xml");
    // The fixture is the window file's content part: read under a root of its own, on the
    // same rows.
    const std::string text = "<GuideWnd>" + GuideFileText(qmxcore::ToUtf8(fixture)) + "</GuideWnd>";
    TiXmlDocument document;
    ASSERT_TRUE(qmxxml::ParseDocument(document, text.data(), text.size(), fixture));
    qmxcore::CoreLog().ClearEntries();
    SGuideContents contents;
    ReadGuidePages(document.RootElement(), contents);
    EXPECT_EQ(contents.pages.size(), 5u);
    const std::map<int, int> read = {{0, 1}, {1, 2}, {2, 4}};
    EXPECT_EQ(contents.chapters, read);
    EXPECT_EQ(contents.bonusLimit, 3);
    for (const wchar_t* told : {L"row 8: chapter marker Chapter12 left out",
                                L"row 12: chapter marker ChapterBonus again left out"}) {
        EXPECT_TRUE(qmxcore::CoreLog().Contains(fixture + L", " + told)) << qmxcore::ToUtf8(told);
    }

    ASSERT_GE(LoadVariant("chapters_out_of_range.xml"), 0);
    EXPECT_EQ(guide.GetChapters(), read);
    guide.Show(1);
    Click(guide, L"Guide_BtChapter1");
    EXPECT_EQ(guide.GetPage(), 2);
    EXPECT_TRUE(Shown(L"Guide_LGuideText"));
    for (int k = 0; k < kGuideChapters; ++k) {
        EXPECT_FALSE(Shown((L"Guide_BtChapter" + std::to_wstring(k)).c_str())) << k;
    }
    EXPECT_FALSE(Shown(L"Guide_BtBonusLevel"));
}

TEST_F(GuideWndTest, ABigViewWithNoWayToGoIsThereAtOnce) {
    // The screenshots' model file of the fixture folder comes before the demo's; the
    // window's own pictures are still the demo's, named by their path.
    engine.core.GetFileSystem()->InsertPath(SourceRoot() + L"/tests/fixtures/guide/", 1,
                                            qmxfile::FILE_TYPE_MODEL);
    std::string text = GuideFileText(std::string(LW_SOURCE_DIR) + "/Data/Interface/GuideWnd.xml");
    text = std::regex_replace(text, std::regex("FileModel=\"Guide_window.QMXM\""),
                              "FileModel=\"Data\\Models\\Guide_window.QMXM\"");
    std::ofstream(temp.Native("GuideWnd.xml"), std::ios::binary) << text;
    ASSERT_GE(guide.Load(temp.Wide(L"GuideWnd.xml").c_str(), 9, 0), 0);
    ASSERT_FLOAT_EQ(Way(0), 0.0f);
    guide.Show(1);
    Click(guide, L"Guide_BtChapter1");
    OpenFirstShot();
    // Even a frame of no time: 0 over a way of 0 would leave the view nowhere.
    Step(0.0f);
    EXPECT_FLOAT_EQ(guide.GetProgress(), 1.0f);
    EXPECT_FLOAT_EQ(guide.GetBigPic()->GetScale().x, 1.0f);
    input->PressButton(0);
    Step(0.0f);
    input->ReleaseButton(0);
    Step(0.0f);
    Step(0.01f);
    EXPECT_EQ(guide.GetOpened(), -1);
    EXPECT_FLOAT_EQ(guide.GetProgress(), 0.0f);
    EXPECT_TRUE(std::isfinite(guide.GetBigPic()->GetPosition3D().x));
}

}  // namespace
}  // namespace interface_test
