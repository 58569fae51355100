// A scene's rows that hand the player a diary note or a library scroll, with the real game
// panel, diary and scroll window of the demo data: what the player sees next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Levels/ActionTestScene.h"
#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "PanelTestWorld.h"
#include "qmxgame/StaticObject3D.h"

namespace panel_test {
namespace {

// Executes one-row scene actions on a test level and checks what the diary, the scroll window and
// the panel hold afterwards. The constructor loads both windows and publishes them with the panel
// through globals before a row can run, and the destructor clears those globals because they point
// into the fixture. Run feeds a row to the level, and the tests then read CurrentUser and the
// windows. ScrollFrame moves only the scroll window, so the panel's timers stand still while a
// scroll flies.
class NotesAndScrollsFromScenesTest : public PanelWorld {
protected:
    NotesAndScrollsFromScenesTest()
        : level(&engine.core), diary(&engine.core, nullptr), scroll(&engine.core, nullptr) {
        EXPECT_GE(diary.Load(L"Data\\Interface\\Dnevnik.xml", 9, 0), 0);
        EXPECT_GE(scroll.Load(L"Data\\Interface\\DataWindow.xml", 9, 0), 0);
        GamePanel = &panel;
        DataWindow = &scroll;
    }
    ~NotesAndScrollsFromScenesTest() override {
        GamePanel = nullptr;
        DataWindow = nullptr;
    }

    void Run(const std::string& row) {
        TActionMap actions = action_test::ParseActions("<Action Name=\"a\">" + row + "</Action>");
        // A failed assertion leaves only Run and not the test, but it keeps at() below from
        // throwing on a missing action.
        ASSERT_EQ(actions.count(L"a"), 1u);
        // Only the first command is executed, so a row has to parse to a single command.
        level.ExecuteCommand(actions.at(L"a").Commands.front(), RUN_NORMAL, 1);
    }
    // The scroll window's flight in, the release that sends it off, its flight out.
    void CloseScroll() {
        // At most 200 frames of 0.02 s, or 4 s: a window that never reaches state 0 fails the
        // caller's checks instead of hanging the run.
        for (int i = 0; i < 200 && scroll.GetState() != 0; ++i) {
            ScrollFrame();
        }
        // Press and release get a frame each, so the window sees the button go down and then come
        // up.
        input->PressButton(0);
        ScrollFrame();
        input->ReleaseButton(0);
        ScrollFrame();
        for (int i = 0; i < 200 && scroll.GetVisible() != 0; ++i) {
            ScrollFrame();
        }
    }
    void ScrollFrame() {
        engine.core.GetInputSystem()->Update();
        scroll.Update(0.02f, &cursor);
    }
    std::wstring Text(const wchar_t* child) const { return diary.GetChild(child)->GetText(); }

    action_test::CTestLevel level;
    CDnevnik diary;
    CDataWindow scroll;
};

TEST_F(NotesAndScrollsFromScenesTest, ANewNoteOpensTheDiaryOnItsSpreadAndLightsThePanel) {
    CurrentUser.DiaryPages = {L"note_wharf"};
    CurrentUser.DiaryPosition = 1;
    ASSERT_FLOAT_EQ(panel.GetDiaryGlowTime(), 0.0f);
    Run(R"(<Open Type="Page" par1="note_lantern"/>)");
    EXPECT_EQ(CurrentUser.DiaryPosition, 2);
    EXPECT_GT(panel.GetDiaryGlowTime(), 0.0f);

    diary.Open(nullptr);
    EXPECT_EQ(diary.GetSpread(), 2);
    // Spread n carries pages 2n - 1 and 2n, so spread 2 shows 3 and 4.
    EXPECT_EQ(Text(L"LPageLeft"), L"3");
    EXPECT_EQ(Text(L"LPageRight"), L"4");
    ASSERT_NE(diary.GetNote(), nullptr);
    EXPECT_EQ(diary.GetNote()->GetChild(L"LText")->GetText(),
              diary.GetNote()->LookUpText(L"k_note_note_lantern", L"t_text"));
    // The new note is on the last spread: there is nothing to turn to on the right, but the first
    // spread is on the left.
    EXPECT_EQ(diary.GetChild(L"BRight")->GetEnable(), 0);
    EXPECT_EQ(diary.GetChild(L"BLeft")->GetEnable(), 1);

    // A note the diary already holds changes nothing: the player stays on the spread read.
    CurrentUser.DiaryPosition = 1;
    Run(R"(<Open Type="Page" par1="note_wharf"/>)");
    EXPECT_EQ(CurrentUser.DiaryPosition, 1);
    EXPECT_EQ(CurrentUser.DiaryPages.size(), 2u);
}

TEST_F(NotesAndScrollsFromScenesTest, AFoundScrollCountsOnThePanelOnceAndFliesToItsCorner) {
    auto* model = new qmxgame::CStaticObject3D(&engine.core);
    model->SetPosition3D({-440.0f, 0.0f, -156.0f});
    level.AddObject(L"S_scroll_wharf", L"", model);
    const std::string row = R"(<Stop Type="Morf" par1="S_scroll_wharf" par_i1="3"/>)";
    const int before = CurrentUser.GhostCount;

    Run(row);
    EXPECT_EQ(CurrentUser.Scrolls, (std::vector<int32_t>{3}));
    EXPECT_EQ(CurrentUser.GhostCount, before + 1);
    EXPECT_EQ(panel.GetChild(L"LGhost")->GetText(), std::to_wstring(before + 1) + L"/3");
    ASSERT_NE(scroll.GetVisible(), 0);
    EXPECT_EQ(scroll.GetNumber(), 3);
    EXPECT_NEAR(scroll.GetPosition3D().x, -440.0f, 1e-3f);
    EXPECT_NEAR(scroll.GetPosition3D().z, -156.0f, 1e-3f);
    EXPECT_EQ(scroll.GetPicture(3)->GetVisible(), 1);
    EXPECT_EQ(scroll.GetChild(L"Text")->GetText(), scroll.LookUpText(L"k_library", L"text3"));
    CloseScroll();
    EXPECT_EQ(scroll.GetVisible(), 0);
    // The flight ends 3 units left of where the model lay, far more than the tolerance, so a
    // window that stayed at its start would fail.
    EXPECT_NEAR(scroll.GetPosition3D().x, -443.0f, 1e-3f);

    // Found again: neither counted nor shown.
    Run(row);
    // The window was closed before this second run, so its being hidden below means the row did
    // not open it again.
    EXPECT_EQ(CurrentUser.Scrolls, (std::vector<int32_t>{3}));
    EXPECT_EQ(CurrentUser.GhostCount, before + 1);
    EXPECT_EQ(scroll.GetVisible(), 0);
}

}  // namespace
}  // namespace panel_test
