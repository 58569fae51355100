// The item pop-up: what it shows for an item, how it grows and shrinks, which input closes
// it, and what it leaves out while it closes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PanelTestWorld.h"
#include "qmxgame/GUIBaseObject.h"

namespace {

using panel_test::PanelWorld;

// Both frame helpers refresh the input system before they step the pop-up, so a press or release
// scripted since the last frame counts in the frame that follows.
class PredmetMenuTest : public PanelWorld {
protected:
    CPredmetMenu& Menu() { return *panel.GetPredmetMenu(); }
    // Frames of the pop-up until it is fully open; their results.
    std::vector<int> OpenFully() {
        // The limit of 100 frames, two seconds at 0.02 s each, ends the loop when the pop-up never
        // leaves its opening state, so a broken opening fails the checks instead of hanging the
        // run.
        std::vector<int> results;
        while (Menu().GetState() == CPredmetMenu::kOpening && results.size() < 100) {
            engine.core.GetInputSystem()->Update();
            results.push_back(panel.UpdatePredmetMenu(0.02f, &cursor));
        }
        return results;
    }
    int MenuFrame() {
        engine.core.GetInputSystem()->Update();
        return panel.UpdatePredmetMenu(0.02f, &cursor);
    }
};

// The second item is shown while the first is still up, so the name, text and count must all be
// replaced by a new call. A single key gives an empty count label, three coins give "3".
TEST_F(PredmetMenuTest, ShowsTheNameAndACountOnlyForStacks) {
    struct SCase {
        const wchar_t* item;
        int count;
        const wchar_t* shownCount;
    };
    for (const SCase& c : {SCase{L"brass_key", 1, L""}, SCase{L"copper_coin", 3, L"3"}}) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.item));
        Know(c.item, c.count);
        ASSERT_TRUE(panel.ShowPredmetMenu(c.item));
        EXPECT_EQ(Menu().GetPredmetName(), c.item);
        EXPECT_EQ(Menu().GetChild(L"Text")->GetText(), std::wstring(L"text of ") + c.item);
        EXPECT_EQ(Menu().GetChild(L"L_Item")->GetText(), c.shownCount);
        // The label carries the right text and yet stays invisible as a child, so the form does
        // not draw it a second time.
        EXPECT_EQ(Menu().GetChild(L"L_Item")->GetVisible(), 0) << "drawn on its own";
        EXPECT_TRUE(Playing(L"I_Otkrytie_okna"));
    }
}

TEST_F(PredmetMenuTest, GrowsFromHalfSizeAndLandsTheItemFromItsPlace) {
    Know(L"copper_coin", 3);
    ASSERT_TRUE(panel.ShowPredmetMenu(L"copper_coin"));
    EXPECT_EQ(Menu().GetState(), CPredmetMenu::kOpening);
    EXPECT_EQ(Menu().GetVisible(), 1);
    EXPECT_FLOAT_EQ(Menu().GetScale().x, 0.5f);
    EXPECT_FLOAT_EQ(Menu().GetAlpha(), 0.0f);
    // The opening ends when its phase reaches a quarter turn: 1.5708 / 7 is 0.224 s, or 11.2
    // frames of 0.02 s, so the twelfth frame completes it. Each of these frames must return 0,
    // which means still open.
    const std::vector<int> opening = OpenFully();
    EXPECT_EQ(opening, std::vector<int>(opening.size(), 0));
    // A quarter turn at 7 per second: about 0.22 s.
    EXPECT_EQ(opening.size(), 12u);
    EXPECT_EQ(Menu().GetState(), CPredmetMenu::kShown);
    EXPECT_FLOAT_EQ(Menu().GetScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Menu().GetAlpha(), 1.0f);
    // Which of the five sounds plays is not fixed, so the loop counts them. The sum fails both
    // when none plays and when two play at once.
    int chimes = 0;
    for (int i = 1; i <= 5; ++i) {
        chimes += Playing((L"I_Poluchenie_obekta_" + std::to_wstring(i)).c_str()) ? 1 : 0;
    }
    EXPECT_EQ(chimes, 1) << "one of the five receiving sounds";
    // The demo's item place is the centre of the design space; the flight starts 100 up.
    const qmxmath::Vec3 place = Menu().GetItemWorld().GetTranslation();
    const qmxmath::Vec3 start = Menu().GetPredmetPosition();
    EXPECT_FLOAT_EQ(start.x, place.x);
    EXPECT_FLOAT_EQ(start.z, place.z);
}

// The cases share one pop-up and run in order. The first two leave it shown and the next case
// shows it again; the closing case must stay last, because the checks after the loop start from
// the state it leaves behind.
TEST_F(PredmetMenuTest, OnlyAPressAfterOpeningOrOkClosesIt) {
    Know(L"brass_key");
    struct SStep {
        const char* what;
        int button;  // -1: nothing pressed
        bool pressBeforeOpening;
        std::vector<int> results;  // press frame, release frame, then the frames after
    };
    const std::vector<SStep> steps = {
        {"a press begun before opening", 0, true, {0, 0, 0}},
        {"the right button", 1, false, {0, 0, 0}},
        {"a press after opening", 0, false, {0, -1, 0}},
    };
    for (const SStep& s : steps) {
        SCOPED_TRACE(s.what);
        // The press is taken in by the input system before the pop-up shows and is held through
        // the whole opening. Its release afterwards must not count as a click, or the click that
        // picked up an item could also dismiss its pop-up.
        if (s.pressBeforeOpening) {
            input->PressButton(s.button);
            engine.core.GetInputSystem()->Update();
        }
        ASSERT_TRUE(panel.ShowPredmetMenu(L"brass_key"));
        OpenFully();
        std::vector<int> results;
        if (!s.pressBeforeOpening) {
            input->PressButton(s.button);
        }
        results.push_back(MenuFrame());
        input->ReleaseButton(s.button);
        // A left press made after the opening closes on its release, not on the press: the press
        // frame gives 0, the release frame -1, and the closing frames give 0 again.
        results.push_back(MenuFrame());
        results.push_back(MenuFrame());
        EXPECT_EQ(results, s.results);
    }
    // The closing shrinks the form while it fades, then the pop-up is gone.
    EXPECT_EQ(Menu().GetState(), CPredmetMenu::kClosing);
    EXPECT_TRUE(Playing(L"I_Zakrytie_okna"));
    EXPECT_LT(Menu().GetScale().x, 1.0f);
    int frames = 0;
    int result = 0;
    // The result is assigned inside the condition, so the value that ends the loop is kept for the
    // check below. It must be -2, the answer once the pop-up is gone, and not the -1 that
    // announces the closing.
    while ((result = MenuFrame()) == 0 && frames < 100) {
        ++frames;
    }
    EXPECT_EQ(result, -2);
    EXPECT_EQ(Menu().GetVisible(), 0);
    EXPECT_FLOAT_EQ(Menu().GetScale().x, 0.5f);
    EXPECT_FLOAT_EQ(Menu().GetAlpha(), 0.0f);
}

// A click on the button goes through the cursor, so every step here keeps the order input system,
// cursor, pop-up. The results match those of a click elsewhere: 0 while pressed, -1 on release.
TEST_F(PredmetMenuTest, OkButtonClosesIt) {
    Know(L"brass_key");
    ASSERT_TRUE(panel.ShowPredmetMenu(L"brass_key"));
    OpenFully();
    qmxgame::CGUIBaseObject* ok = Menu().GetChild(L"BOk");
    ASSERT_NE(ok, nullptr);
    const qmxmath::Rect2 r = ok->GetRectRender2D(1, 1);
    input->MoveMouse(static_cast<int>((r.x0 + r.x1) / 2), static_cast<int>((r.y0 + r.y1) / 2));
    // The press is on the button, the release too: a click on it.
    engine.core.GetInputSystem()->Update();
    // One frame without a press lets the cursor reach the button first, so that the press begins
    // on it.
    cursor.Update(0.02f);
    input->PressButton(0);
    engine.core.GetInputSystem()->Update();
    cursor.Update(0.02f);
    EXPECT_EQ(panel.UpdatePredmetMenu(0.02f, &cursor), 0);
    input->ReleaseButton(0);
    engine.core.GetInputSystem()->Update();
    cursor.Update(0.02f);
    EXPECT_EQ(panel.UpdatePredmetMenu(0.02f, &cursor), -1);
}

// A refused item must change nothing: the name and the shown state of the earlier item stay as
// they were.
TEST_F(PredmetMenuTest, UnknownItemIsReportedAndLeavesTheWindow) {
    Know(L"brass_key");
    ASSERT_TRUE(panel.ShowPredmetMenu(L"brass_key"));
    OpenFully();
    EXPECT_FALSE(panel.ShowPredmetMenu(L"no_such_item"));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"SetPredmet. No find logic push predmet."));
    EXPECT_EQ(Menu().GetPredmetName(), L"brass_key");
    EXPECT_EQ(Menu().GetState(), CPredmetMenu::kShown);
    // This panel was never loaded, so it has no pop-up to show, and the call has to return false
    // instead of using a null one.
    CGamePanel lonely(&engine.core, nullptr);
    EXPECT_FALSE(lonely.ShowPredmetMenu(L"brass_key")) << "no pop-up";
    // Taking the episode away comes last because the panel stays without it for the rest of the
    // test. Even an item known before is then refused.
    panel.SetEpisode(nullptr);
    EXPECT_FALSE(panel.ShowPredmetMenu(L"brass_key")) << "no episode";
}

TEST_F(PredmetMenuTest, ClosingDrawsNeitherTheItemNorTheCount) {
    Know(L"copper_coin", 3);
    ASSERT_TRUE(panel.ShowPredmetMenu(L"copper_coin"));
    OpenFully();
    // The mesh name is read while the item is shown; it is the key by which the item's draws are
    // found among the device's records.
    const std::wstring mesh = Menu().GetItemMesh()->GetName();
    auto drawn = [&] {
        // Clearing first limits the records to this one render. The pair holds the item's own
        // draws and the total of all draws.
        engine.Device().ClearDraws();
        panel.RenderPredmetMenu();
        int itemDraws = 0;
        for (const qmxnull::SDrawRecord& draw : engine.Device().GetDraws()) {
            itemDraws += draw.what == mesh ? 1 : 0;
        }
        return std::make_pair(itemDraws, engine.Device().GetDraws().size());
    };
    const auto shown = drawn();
    EXPECT_EQ(shown.first, 1);
    input->PressButton(0);
    MenuFrame();
    input->ReleaseButton(0);
    ASSERT_EQ(MenuFrame(), -1);
    const auto closing = drawn();
    EXPECT_EQ(closing.first, 0);
    // With ten draws while shown, one of them the item, leaving out just the item would give nine.
    // The total must be below nine, so something besides the item has to be missing.
    EXPECT_LT(closing.second, shown.second - 1) << "the count is left out too";
}

TEST(PredmetMenuLoad, MissingItemPlaceFailsThePanel) {
    interface_test::CDemoEngine engine(interface_test::SourceRoot());
    CPredmetMenu menu(&engine.core, nullptr);
    // A window file whose triangle file has no "Object_place_T" is still read from the
    // fixed file name; a core without the model folders cannot find it.
    qmxgame::CGameCore bare;
    // The root folder is the same as the demo engine's, so the window file itself can be found and
    // the load fails over the item's place.
    bare.GetFileSystem()->SetRootFolder(interface_test::SourceRoot());
    CPredmetMenu lost(&bare, nullptr);
    EXPECT_LT(lost.Load(L"Data\\Interface\\PredmetMenu.xml", 3, 0), 0);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Load transform for panel object"));
    // The failed load has already written the message, so the log is emptied before the good load;
    // otherwise the check for its absence would find the old entry.
    qmxcore::CoreLog().ClearEntries();
    EXPECT_EQ(menu.Load(L"Data\\Interface\\PredmetMenu.xml", 3, 0), 0);
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load transform for panel object"));
    EXPECT_EQ(menu.GetVisible(), 1) << "shown until first opened and closed";
}

}  // namespace
