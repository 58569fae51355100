// Tips in the panel's personage dialogs, the hint marker and the hint window as mode 12,
// on the demo texts and dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Interface/InterfaceTestEngine.h"
#include "ActionTestScene.h"
#include "Interface/GamePanel.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using TNames = std::vector<std::wstring>;

// Notes each sound request as text instead of playing it; the base method is not called. The other
// level methods stay the real ones.
class CTipLevel : public action_test::CTestLevel {
public:
    using CTestLevel::CTestLevel;
    // Volume and pan are rounded to one decimal, so a whole call can be compared as one string.
    void PlaySound(const std::wstring& name, float volume, float pan, int restart) override {
        sounds.push_back(qmxcore::FormatWide(L"%s %.1f %.1f %d", name, volume, pan, restart));
    }
    TNames sounds;
};

// Keeps the marker calls as text and starts no flight. Of the object only its presence is noted,
// as 1 or 0.
class CMarkerPanel : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    void ShowHintAt(const qmxmath::Vec3& target, qmxgame::CBaseGeometryObject* object,
                    int flight) override {
        calls.push_back(qmxcore::FormatWide(L"ShowHintAt %.0f %.0f %.0f %d %d", target.x, target.y,
                                            target.z, object != nullptr ? 1 : 0, flight));
    }
    TNames calls;
};

class SceneTipsTest : public ::testing::Test {
protected:
    // The level reaches its dialogs, logic and user through globals, so these are pointed at the
    // fixture's members before a test runs. EXPECT is used because ASSERT cannot return from a
    // constructor.
    SceneTipsTest() {
        CurrentUser = SUserInfo();
        EXPECT_GE(dialogs.Load(L"Data\\Interface\\GPDialogs.xml", 3), 0);
        GamePanelDialogs = &dialogs;
        Logic = &logic;
        qmxcore::CoreLog().ClearEntries();
    }
    // Runs before the members are destroyed, so no global is left pointing at a dead one.
    // GamePanel is cleared too, because the marker test points it at a panel of its own.
    ~SceneTipsTest() override {
        GamePanelDialogs = nullptr;
        GamePanel = nullptr;
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    // The dialog the manager shows first, with its text.
    std::wstring Shown() {
        // One short update comes first, so that a dialog just queued can become the current one
        // before it is read.
        dialogs.Update(0.01f, nullptr);
        return dialogs.GetCurrentDialog() + L": " + dialogs.GetCurrentText();
    }

    // Comes first because dialogs and level take the address of its core.
    interface_test::CDemoEngine engine{interface_test::SourceRoot()};
    qmxgame::CDialogManager dialogs{&engine.core};
    CLogic logic;
    CTipLevel level{&engine.core};
};

TEST_F(SceneTipsTest, TipsOpenTheirDialogWithTheTipSound) {
    // Only key gets a tip text; rope gets none, which is the silent item case below.
    logic.PushPredmets[L"key"].TextLevelHint = L"A rusty key.";
    const std::wstring sound = L"I_Poyavlenie_podskazki_2 1.0 0.0 0";
    const std::wstring gulls =
        L"The gulls circle the crates: whatever they smell is near the water.";
    struct SCase {
        const char* what;
        // A plain function pointer, so the lambdas may capture nothing. PlaySound is virtual, so
        // calls through the base reference still land in the recording level.
        void (*show)(CBaseBack&);
        std::wstring shown;  // empty: nothing shown and no sound
    };
    // The default tip and item tips open tips_gp; a keyed tip or a ready text opens tips2_gp, as
    // does a null dialog name. A missing or empty text opens nothing and stays silent.
    const SCase cases[] = {
        {"default tip", [](CBaseBack& b) { b.ShowTipText(L""); },
         L"tips_gp: Look around: something here is out of place."},
        {"keyed tip", [](CBaseBack& b) { b.ShowTipText(L"t_tip_gulls"); }, L"tips2_gp: " + gulls},
        {"key without text", [](CBaseBack& b) { b.ShowTipText(L"t_no_such_tip"); }, L""},
        {"other section and dialog",
         [](CBaseBack& b) { b.ShowTip(L"mg_lamps", L"k_minigame", L"tips_gp"); },
         L"tips_gp: Light every lamp on the pier in the right order."},
        {"other section, default dialog",
         [](CBaseBack& b) { b.ShowTip(L"mg_lamps", L"k_minigame", nullptr); },
         L"tips2_gp: Light every lamp on the pier in the right order."},
        {"ready text", [](CBaseBack& b) { b.ShowTipDialog(L"Mind the tide."); },
         L"tips2_gp: Mind the tide."},
        {"empty ready text", [](CBaseBack& b) { b.ShowTipDialog(L""); }, L""},
        {"item tip", [](CBaseBack& b) { b.ShowLogicTip(L"key"); }, L"tips_gp: A rusty key."},
        {"item without tip", [](CBaseBack& b) { b.ShowLogicTip(L"rope"); }, L""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left: after the stop, 100 updates of 0.05 give a closing
        // dialog 5 seconds to finish. The sounds are emptied last, so only this case's are
        // counted.
        dialogs.Stop();
        dialogs.ClearListEvent();
        for (int frame = 0; frame < 100; ++frame)
            dialogs.Update(0.05f, nullptr);
        level.sounds.clear();
        c.show(level);
        if (c.shown.empty()) {
            EXPECT_EQ(dialogs.GetQueueSize(), 0u);
            EXPECT_TRUE(level.sounds.empty());
        } else {
            EXPECT_EQ(Shown(), c.shown);
            EXPECT_EQ(level.sounds, TNames{sound});
        }
    }
}

TEST_F(SceneTipsTest, TooLongATipKeyIsLoggedNotCut) {
    // 99 characters is the longest key accepted: it is looked up, has no text, and so shows
    // nothing without a log entry.
    level.ShowTipText(std::wstring(99, L'k'));
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Tip key too long"));
    // At 100 characters the key is refused. The section name is checked as well, so the next call
    // is logged although its key is good: two entries in all.
    level.ShowTip(std::wstring(100, L'k'), L"k_game_text", nullptr);
    level.ShowTip(L"t_tip_gulls", std::wstring(120, L's'), nullptr);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"Tip key too long"), 2);
    EXPECT_EQ(dialogs.GetQueueSize(), 0u);
    EXPECT_TRUE(level.sounds.empty());
}

TEST_F(SceneTipsTest, TheMarkerNeedsSomethingToPointAt) {
    CMarkerPanel panel(&engine.core, nullptr);
    GamePanel = &panel;
    auto* lantern = new qmxgame::CStaticObject3D(&engine.core);
    lantern->SetPosition3D({10.0f, 0.0f, 20.0f});
    const int bare = level.AddObject(L"bare");
    const int lit = level.AddObject(L"lantern", L"", lantern);
    // A row without an object and the index -1 both give no position to point at, so the panel is
    // never called.
    level.PointHintAt(bare, nullptr, 0);
    level.PointHintAt(-1, nullptr, 0);
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_EQ(level.GetHintMarker(), 0);
    // The target is the lantern's own 3D position; the last two numbers of the call say that an
    // object was passed and the flight value 1 was handed on.
    level.PointHintAt(lit, lantern, 1);
    EXPECT_EQ(panel.calls, TNames{L"ShowHintAt 10 0 20 1 1"});
    EXPECT_EQ(level.GetHintMarker(), 1);
}

TEST_F(SceneTipsTest, HintModeWithoutAWindowClosesAtOnceAndNeverBlocksPicking) {
    // The mode and the hint's name are set even though there is no window to open.
    EXPECT_EQ(level.ShowHint(L"HintMap"), 1);
    EXPECT_TRUE(level.IsHintWindowMode());
    EXPECT_EQ(level.GetHintName(), L"HintMap");
    EXPECT_EQ(level.GetInputBlockCount(), 0);
    // The first update finds no window and ends the mode, which clears the name and still counts
    // one casual hint.
    level.UpdateHintWindow(0.02f, nullptr);
    EXPECT_FALSE(level.IsHintWindowMode());
    EXPECT_TRUE(level.GetHintName().empty());
    EXPECT_EQ(CurrentUser.CasualHints, 1);
    // Outside mode 12 closing does nothing.
    level.CloseHintWindow();
    level.HideHint(L"HintMap");
    EXPECT_TRUE(level.GetModes().empty());
}

}  // namespace
