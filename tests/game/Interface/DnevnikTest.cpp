// The diary's spreads, page turns and closing, headless with scripted mouse input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "MenuWindowHarness.h"
#include "qmxgame/TriangleObject3D.h"

namespace interface_test {
namespace {

// A panel that never lies under the cursor.
class CPanelAwayDouble : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    bool IsCursorOverPanel(qmxgame::CMouseCursor* /*cursor*/, int /*includeBar*/) override {
        return false;
    }
};

class DnevnikTest : public MenuWindowTest {
protected:
    DnevnikTest() : diary(&engine.core, nullptr) {}
    ~DnevnikTest() override {
        HintMenu = nullptr;
        GamePanel = nullptr;
    }
    void SetUp() override { Load(diary, L"Data\\Interface\\Dnevnik.xml"); }

    void OpenWith(std::vector<std::wstring> notes, int spread) {
        CurrentUser.DiaryPages = std::move(notes);
        CurrentUser.DiaryPosition = spread;
        diary.Open(nullptr);
        for (int i = 0; i < 200 && diary.UpdateFade(0.01f) == 0; ++i) {
        }
        ASSERT_EQ(diary.GetState(), 0);
    }
    std::wstring Text(const wchar_t* child) const { return diary.GetChild(child)->GetText(); }
    int Enabled(const wchar_t* child) const { return diary.GetChild(child)->GetEnable(); }
    // Frames of dt until the turn has faded out and in again; the time it took.
    float TurnToEnd(float dt) {
        float time = 0.0f;
        for (int i = 0; i < 100 && (diary.GetDirection() != 0 || diary.GetPageFade() < 1.0f); ++i) {
            engine.core.GetInputSystem()->Update();
            cursor.Update(dt);
            diary.Update(dt, &cursor);
            time += dt;
        }
        return time;
    }

    CDnevnik diary;
};

TEST_F(DnevnikTest, OpensOnTheStoredSpreadWithinTheNotes) {
    struct SCase {
        std::vector<std::wstring> notes;
        int stored;
        int spread;
        const wchar_t* left;
        const wchar_t* right;
        int leftEnabled;
        int rightEnabled;
        bool note;
    };
    const std::vector<SCase> cases = {
        // The newest of five just added: the last spread, no way further.
        {{L"note_wharf", L"a", L"b", L"c", L"note_lantern"}, 5, 5, L"9", L"10", 1, 0, true},
        // A stored spread beyond the notes opens the last one.
        {{L"note_wharf", L"note_lantern"}, 7, 2, L"3", L"4", 1, 0, true},
        {{L"note_wharf", L"note_lantern"}, 0, 1, L"1", L"2", 0, 1, true},
        // No notes: spread 1, nothing to turn to, no note form.
        {{}, 3, 1, L"1", L"2", 0, 0, false},
        // A note whose file fails leaves the spread empty; numbers and buttons still work.
        {{L"note_wharf", L"no_such_note", L"note_lantern"}, 2, 2, L"3", L"4", 1, 1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.stored);
        OpenWith(c.notes, c.stored);
        EXPECT_EQ(diary.GetSpread(), c.spread);
        EXPECT_EQ(CurrentUser.DiaryPosition, c.spread);
        EXPECT_EQ(Text(L"LPageLeft"), c.left);
        EXPECT_EQ(Text(L"LPageRight"), c.right);
        EXPECT_EQ(Enabled(L"BLeft"), c.leftEnabled);
        EXPECT_EQ(Enabled(L"BRight"), c.rightEnabled);
        EXPECT_EQ(diary.GetNote() != nullptr, c.note);
    }
}

TEST_F(DnevnikTest, TurnsFadeOutAndInAndStopAtTheEnds) {
    OpenWith({L"note_wharf", L"note_lantern", L"note_wharf"}, 1);
    // Back from the first spread does nothing.
    Click(diary, L"BLeft");
    EXPECT_EQ(diary.GetDirection(), 0);
    EXPECT_EQ(diary.GetSpread(), 1);

    Click(diary, L"BRight");
    // The click lands in the last of the three frames, which already fades the page.
    EXPECT_EQ(diary.GetDirection(), 1);
    EXPECT_EQ(diary.GetSpread(), 1);
    TurnToEnd(0.001f);
    EXPECT_EQ(diary.GetSpread(), 2);
    EXPECT_EQ(Text(L"LPageLeft"), L"3");
    ASSERT_NE(diary.GetNote(), nullptr);

    // 1/18 s out, then 1/18 s in: the clicking frame of 0.05 s took 0.9 of the way out.
    Click(diary, L"BRight");
    const float time = TurnToEnd(0.001f);
    EXPECT_EQ(diary.GetSpread(), 3);
    EXPECT_NEAR(time, 1.1f / 18.0f, 0.003f);
    EXPECT_EQ(Enabled(L"BRight"), 0);
}

TEST_F(DnevnikTest, CloseButtonFadesOutInASecondAndDropsTheNote) {
    OpenWith({L"note_wharf"}, 1);
    Click(diary, L"BClose");
    EXPECT_EQ(diary.GetState(), -3);
    Frame(diary);
    EXPECT_EQ(diary.GetState(), -1);
    float time = 0.0f;
    for (int i = 0; i < 200 && diary.UpdateFade(0.01f) == 0; ++i) {
        time += 0.01f;
    }
    EXPECT_NEAR(time, 1.0f, 0.02f);
    EXPECT_EQ(diary.GetNote(), nullptr);
}

TEST_F(DnevnikTest, AShownHintBlocksTheCloseButtonButNotTheBackArea) {
    CHintMenu hints(&engine.core);
    ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    HintMenu = &hints;
    CPanelAwayDouble panel(&engine.core, nullptr);
    GamePanel = &panel;
    OpenWith({L"note_wharf"}, 1);
    ASSERT_EQ(hints.SetCurrentHint(L"HintDnevnik"), 1);
    ASSERT_EQ(hints.Show(qmxmath::Vec3{}, 1, 0, 0, 0.0f, 0.0f, 1, 4), 1);
    Frame(diary);
    ASSERT_NE(hints.IsShown(), 0);
    Click(diary, L"BClose");
    EXPECT_EQ(diary.GetState(), 0);

    // The back strip, seen without a camera: the 2D point is read as (x, -z).
    const std::vector<qmxmath::Vec3>& points = diary.GetBackArea()->GetWorldTriangles();
    ASSERT_FALSE(points.empty());
    qmxmath::Vec3 sum;
    for (const qmxmath::Vec3& p : points) {
        sum = sum + p;
    }
    sum = sum * (1.0f / float(points.size()));
    input->PressButton(0);
    engine.core.GetInputSystem()->Update();
    cursor.Update(kMenuDt);
    cursor.SetPosition2D({sum.x, -sum.z});
    EXPECT_EQ(diary.Update(kMenuDt, &cursor), 1);
    EXPECT_EQ(diary.GetState(), -3);
    input->ReleaseButton(0);
}

}  // namespace
}  // namespace interface_test
