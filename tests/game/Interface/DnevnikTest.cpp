// The diary's spreads, page turns and closing, headless with scripted mouse input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "MenuWindowHarness.h"
#include "ParticleEngine/ParticleEffect.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxsound/SoundSystem.h"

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
    void SetUp() override {
        // The candles read their emitter kinds from here, as at start-up.
        engine.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml");
        Load(diary, L"Data\\Interface\\Dnevnik.xml");
    }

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

    void FrameOf(float dt) {
        engine.core.GetInputSystem()->Update();
        cursor.Update(dt);
        diary.Update(dt, &cursor);
    }
    // A click in frames so short that a turn it starts is still under way after it.
    void QuickClick(const wchar_t* child) {
        const qmxmath::Rect2 r = diary.GetChild(child)->GetRectRender2D(1, 1);
        input->MoveMouse(512 + int((r.x0 + r.x1) * 0.5f), 384 - int((r.y0 + r.y1) * 0.5f));
        FrameOf(0.001f);
        input->PressButton(0);
        FrameOf(0.001f);
        input->ReleaseButton(0);
        FrameOf(0.001f);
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

TEST_F(DnevnikTest, AClickDuringATurnIsIgnored) {
    OpenWith({L"note_wharf", L"note_lantern", L"note_warehouse"}, 2);
    QuickClick(L"BRight");
    ASSERT_EQ(diary.GetDirection(), 1);
    QuickClick(L"BLeft");
    EXPECT_EQ(diary.GetDirection(), 1);
    TurnToEnd(0.001f);
    EXPECT_EQ(diary.GetSpread(), 3);
    // Once the turn is over a click counts again.
    QuickClick(L"BLeft");
    EXPECT_EQ(diary.GetDirection(), -1);
}

TEST_F(DnevnikTest, ClosingPlaysItsSound) {
    qmxsound::CSoundSystem& sound = *engine.core.GetSoundSystem();
    sound.Init(4);
    ASSERT_TRUE(sound.Load(L"DataLoc\\Sounds\\Sounds.xml"));
    OpenWith({L"note_wharf"}, 1);
    EXPECT_FALSE(sound.IsPlaying(L"I_Zakrytie_dnevnika"));
    Click(diary, L"BClose");
    EXPECT_TRUE(sound.IsPlaying(L"I_Zakrytie_dnevnika"));
}

TEST_F(DnevnikTest, TheCandlesFadeWithTheBookAndBurnWhileItIsOpen) {
    ASSERT_NE(diary.GetCandles(), nullptr) << "the candle effect of the demo data";
    CurrentUser.DiaryPages = {L"note_wharf"};
    diary.Open(nullptr);
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(diary.UpdateFade(0.01f), 0);
    }
    // A quarter of the second in, the book and its candles are half shown.
    EXPECT_NEAR(diary.GetCandles()->GetAlpha(), 0.5f, 0.02f);
    EXPECT_NEAR(diary.GetChild(L"BFon")->GetAlpha(), 0.5f, 0.02f);
    // They burn as long as the book stays open, not only for the effect's first second.
    for (int i = 0; i < 200 && diary.UpdateFade(0.01f) == 0; ++i) {
    }
    for (int i = 0; i < 400; ++i) {
        Frame(diary);
    }
    ASSERT_EQ(diary.GetState(), 0);
    EXPECT_TRUE(diary.GetCandles()->IsPlaying());
    EXPECT_GT(diary.GetCandles()->GetParticleCount(), 0);
}

TEST_F(DnevnikTest, AHintClosedWithItsBoxTickedTurnsCasualHintsOff) {
    CHintMenu hints(&engine.core);
    ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    HintMenu = &hints;
    for (bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        CurrentUser.CasualHints = 1;
        OpenWith({L"note_wharf"}, 1);
        ASSERT_EQ(hints.SetCurrentHint(L"HintDnevnik"), 1);
        ASSERT_EQ(hints.Show(qmxmath::Vec3{}, 1, 0, 0, 0.0f, 0.0f, 1, 4), 1);
        Frame(diary);
        ASSERT_NE(hints.IsShown(), 0);
        if (tick) {
            Click(diary, *hints.GetMessageBox(), L"Check");
        }
        EXPECT_EQ(CurrentUser.CasualHints, 1) << "not while the hint is open";
        Click(diary, *hints.GetMessageBox(), L"BOk");
        Frame(diary);
        EXPECT_EQ(hints.IsShown(), 0);
        EXPECT_EQ(CurrentUser.CasualHints, tick ? 0 : 1);
    }
}

}  // namespace
}  // namespace interface_test
