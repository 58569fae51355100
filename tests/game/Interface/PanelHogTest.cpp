// The hidden-object item rows and lists of the panel: filling the rows, what a done task
// does, removing and closing up, and the list lines with their finds, animations and
// colours, driven by scripted records of the episode.
#include <gtest/gtest.h>

#include "Interface/HintMenu.h"
#include "PanelTestWorld.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using panel_test::PanelWorld;

// Fixture for the item rows and the name lists. Items are made known, and some marked as done in
// the saved logic, before they are added to a row; lists come from records that the scripted
// episode holds. The tests then advance time through the update calls and read back the row
// records, the labels' texts and the log. In the rows state 0 is flying in, 1 ready, 2 leaving and
// 3 done.
class PanelHogTest : public PanelWorld {
protected:
    PanelHogTest() { panel.Start(); }
    // Saves the task as finished, which is state 3, under the prefix of its kind. The prefix
    // matters: a row looks only at its own kind of task.
    void Done(const wchar_t* prefix, const std::wstring& name) {
        CurrentUser.LogicSaveInfo.SetSimple(prefix, SSimpleSaveInfo{name, 3, L""});
    }
    SHogListEntry Record(int line, const std::wstring& text, std::vector<int32_t> pieces) {
        SHogListEntry entry;
        entry.Line = line;
        entry.Text = text;
        entry.Active = std::move(pieces);
        return entry;
    }
    qmxgame::CGUIBaseObject* Label(const wchar_t* name) { return panel.GetChild(name); }
};

TEST_F(PanelHogTest, HiddenObjectRowCountsOnlyWhatIsLeftToUse) {
    for (const wchar_t* name : {L"rope_coil", L"brass_key", L"copper_coin"}) {
        Know(name);
    }
    Done(L"hpush", L"brass_key");
    Done(L"push", L"copper_coin") /* another kind of task: no effect on this row */;
    panel.SetMode(L"hpush", L"");
    // The rope is offered twice and must be taken once, so four calls give three records.
    for (const wchar_t* name : {L"rope_coil", L"brass_key", L"copper_coin", L"rope_coil"}) {
        panel.AddHogPushItem(name);
    }
    ASSERT_EQ(panel.GetHogItemCount(), 3) << "no second rope";
    EXPECT_EQ(panel.GetHogItem(0).state, 1);
    EXPECT_EQ(panel.GetHogItem(1).state, 3) << "found before";
    EXPECT_EQ(panel.GetHogItem(2).state, 1);
    // A found item keeps its place in the row, so the coin stands in the third slot, at -252 + 112
    // = -140, and not in the second.
    EXPECT_FLOAT_EQ(panel.GetHogItem(2).slot.x, -252.0f + 56.0f * 2);
    EXPECT_FLOAT_EQ(panel.GetHogItem(2).slot.z, -342.0f);
    // Three records less the key that was found before.
    EXPECT_EQ(Label(L"LOstalosUse")->GetText(), L"Items left: 2");
    // The demo ships the rope's small picture, not the coin's.
    EXPECT_NE(panel.GetHogItem(0).smallModel, nullptr);
    EXPECT_EQ(panel.GetHogItem(2).smallModel, nullptr);
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"P_copper_coin_small")) << "not reported";
    // Used up: it sinks for a third of a second, then is done in place, both pictures gone.
    const float z = panel.GetHogItem(0).position.z;
    panel.RemoveItem(L"rope_coil");
    EXPECT_EQ(panel.GetHogItem(0).state, 2);
    // Sixteen frames of 0.02 s make 0.32 s, just short of a third of a second. The item has sunk
    // 96 units at 300 a second, and the next frame takes it past the limit.
    for (int frame = 0; frame < 16; ++frame) {
        panel.UpdateHogPushItems(0.02f, nullptr);
    }
    EXPECT_EQ(panel.GetHogItem(0).state, 2) << "still sinking after 0.32 s";
    EXPECT_NEAR(panel.GetHogItem(0).position.z, z - 300.0f * 0.32f, 0.01f);
    // The count drops when the item is done, not when it starts to leave.
    EXPECT_EQ(Label(L"LOstalosUse")->GetText(), L"Items left: 2");
    panel.UpdateHogPushItems(0.02f, nullptr);
    EXPECT_EQ(panel.GetHogItem(0).state, 3);
    EXPECT_EQ(panel.GetHogItem(0).model, nullptr);
    EXPECT_EQ(Label(L"LOstalosUse")->GetText(), L"Items left: 1");
    EXPECT_EQ(panel.GetHogItemCount(), 3) << "the record stays";
    panel.AddHogPushItem(L"no_such_item");
    EXPECT_TRUE(
        qmxcore::CoreLog().Contains(L"AddSimpleObject. No find predmet for logic no_such_item"));
}

TEST_F(PanelHogTest, LanguageChangeKeepsTheRowsCount) {
    panel.SetMode(L"hpush", L"");
    for (const wchar_t* name : {L"rope_coil", L"brass_key"}) {
        Know(name);
        panel.AddHogPushItem(name);
    }
    ASSERT_EQ(Label(L"LOstalosUse")->GetText(), L"Items left: 2");
    // The form reads the label's text again from its key; the count follows it.
    panel.ReLoadTexts();
    EXPECT_EQ(Label(L"LOstalosUse")->GetText(), L"Items left: 2");
}

TEST_F(PanelHogTest, SecondRowTakesFourClosesUpAndSkipsDoneItems) {
    for (int i = 0; i < 6; ++i) {
        Know(Item(i));
    }
    // The second row goes by the "push" tasks, unlike the hpush row, which ignores them.
    Done(L"push", Item(5));
    panel.SetMode(L"hog2", L"");
    panel.AddHog2Item(Item(5), 0, {});
    EXPECT_EQ(panel.GetHog2ItemCount(), 0) << "already used";
    panel.AddHog2Item(Item(0), 0, {});
    panel.AddHog2Item(Item(1), 0, {});
    // With 1 as its second argument the item starts at the given point and flies to its slot; with
    // 0, as above, the point is left empty.
    panel.AddHog2Item(Item(2), 1, {400.0f, 0.0f, 100.0f});
    EXPECT_TRUE(panel.HasHog2Item(Item(2)));
    EXPECT_FALSE(panel.HasHog2Item(Item(4)));
    EXPECT_EQ(panel.GetHog2Item(2).state, 0) << "it flies in from the scene";
    EXPECT_FLOAT_EQ(panel.GetHog2Item(2).position.x, 400.0f);
    for (int frame = 0; frame < 51; ++frame) {
        Frame();
    }
    EXPECT_EQ(panel.GetHog2Item(2).state, 1);
    // Slots are 91 apart from -226, so the third one is at -44.
    EXPECT_FLOAT_EQ(panel.GetHog2Item(2).position.x, -226.0f + 91.0f * 2);
    panel.AddHog2Item(Item(3), 0, {});
    // Checked before the fifth item as well, to show that four still fit and that it is the fifth
    // which is reported and left out.
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Too many Hog2PushPredmet"));
    panel.AddHog2Item(Item(4), 0, {});
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Too many Hog2PushPredmet"));
    EXPECT_EQ(panel.GetHog2ItemCount(), 4);
    // The second leaves at once; the third and fourth close up, gliding.
    panel.RemoveItem(Item(1));
    Frame(0.02f);
    ASSERT_EQ(panel.GetHog2ItemCount(), 3);
    // A reference to the record in the row, so the checks below follow it as the frames move it.
    const SPanelItem& third = panel.GetHog2Item(1);
    EXPECT_EQ(third.name, Item(2));
    EXPECT_FLOAT_EQ(third.slot.x, -135.0f);
    EXPECT_FLOAT_EQ(third.target.x, -44.0f) << "the glide starts next frame";
    Frame(0.1f);
    // The glide runs at 500 units a second: 0.1 s takes it 50 units from -44 to -94. Only 41 are
    // left then, so the next 0.1 s must stop at the slot and not run on to -144.
    EXPECT_FLOAT_EQ(third.target.x, -94.0f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(third.target.x, -135.0f);
}

TEST_F(PanelHogTest, ListLinesCountDownAndFindsAnimate) {
    // Hidden has a piece to find but no line. It still counts as a name, which makes three with
    // Lantern and Anchor, while Gull has no pieces and does not count.
    episod.hogList = {Record(1, L"Lantern", {4, 5, 6}), Record(2, L"Anchor", {7}),
                      Record(0, L"Gull", {}), Record(0, L"Hidden", {9})};
    panel.SetMode(L"hog", L"");
    panel.SetHogList(L"crates");
    EXPECT_EQ(Label(L"LOstalos")->GetText(), L"Names left to find: 3");
    // The number in brackets is shown only while more than one piece is left, so Anchor with its
    // single piece has none.
    EXPECT_EQ(Label(L"L_Hog_L1")->GetText(), L"Lantern (3)");
    EXPECT_EQ(Label(L"L_Hog_L2")->GetText(), L"Anchor");
    EXPECT_EQ(Label(L"L_Hog_L3")->GetText(), L"");
    // The key is made from the list's name and the line's first piece, written with two digits.
    EXPECT_EQ(panel.GetHogLines()[0].key, L"THK_crates_04");
    // Finds that are not the list's change nothing.
    EXPECT_FALSE(panel.OnHogItemFound(L"other", 4, nullptr));
    // Piece 9 is in the list, but its record has no line, so the find is refused just like one
    // from another list.
    EXPECT_FALSE(panel.OnHogItemFound(L"crates", 9, nullptr));
    EXPECT_EQ(Label(L"L_Hog_L1")->GetText(), L"Lantern (3)");
    EXPECT_TRUE(panel.GetMovingTexts().empty());

    qmxgame::CStaticObject3D found(&engine.core);
    // The pieces are found out of order, 5 then 4 then 6, as only the number left matters to the
    // text.
    EXPECT_TRUE(panel.OnHogItemFound(L"crates", 5, &found));
    EXPECT_EQ(Label(L"L_Hog_L1")->GetText(), L"Lantern (2)");
    EXPECT_TRUE(panel.OnHogItemFound(L"crates", 4, &found));
    EXPECT_EQ(Label(L"L_Hog_L1")->GetText(), L"Lantern");
    EXPECT_TRUE(panel.OnHogItemFound(L"crates", 6, &found));
    EXPECT_EQ(panel.GetHogLines()[0].empty, 1);
    EXPECT_EQ(Label(L"L_Hog_L1")->GetText(), L"Lantern") << "kept until the rebuild";
    // The panel does not change the episode's records. The test empties the line itself, and
    // SetHogList then rebuilds the labels from it.
    episod.hogList[0].Active.clear();
    panel.SetHogList(L"crates");
    EXPECT_EQ(Label(L"L_Hog_L1")->GetText(), L"");
    EXPECT_EQ(Label(L"LOstalos")->GetText(), L"Names left to find: 2");

    // Three finds gave three animations: 0.5 s pop, 0.5 s strike, 1.5 s fade.
    ASSERT_EQ(panel.GetMovingTexts().size(), 3u);
    EXPECT_EQ(panel.GetMovingTexts()[0].text, L"Lantern");
    struct SStep {
        float dt;
        int state;
    };
    // The steps add up to 0.5, 0.51, 1.01 and 2.5 s. A stage still holds at its very limit, so the
    // state is 0 at 0.5 s and 1 just after, and the texts are still there at 2.5 s.
    for (const SStep& step : {SStep{0.5f, 0}, SStep{0.01f, 1}, SStep{0.5f, 2}, SStep{1.49f, 2}}) {
        panel.UpdateMovingTexts(step.dt);
        ASSERT_EQ(panel.GetMovingTexts().size(), 3u);
        EXPECT_EQ(panel.GetMovingTexts()[1].state, step.state);
    }
    panel.RenderMovingTexts();
    panel.UpdateMovingTexts(0.01f);
    panel.UpdateMovingTexts(0.01f);
    EXPECT_TRUE(panel.GetMovingTexts().empty()) << "finished after 2.5 s";
}

TEST_F(PanelHogTest, LinesAreColouredByWhereTheirObjectIs) {
    episod.hogList = {Record(1, L"Lantern", {1}), Record(2, L"Anchor", {2}),
                      Record(3, L"Rope", {3})};
    // Keyed like the lines, by list and first piece. Lantern's THK_crates_01 is left out on
    // purpose and stands for an object that is nowhere.
    episod.whereInBack = {{L"THK_crates_02", 1}, {L"THK_crates_03", 2}};
    panel.SetMode(L"hog", L"");
    panel.SetHogList(L"crates");
    // The colours are set by this update and not by SetHogList, so it has to run before they are
    // read.
    panel.UpdateHogLineColours(0.02f);
    EXPECT_EQ(Label(L"L_Hog_L1")->GetColorText(), 0xFF800000u) << "gone from the scene";
    EXPECT_EQ(Label(L"L_Hog_L2")->GetColorText(), 0xFF000000u) << "in the scene";
    EXPECT_EQ(Label(L"L_Hog_L3")->GetColorText(), 0xFF000080u) << "in a close-up";
}

TEST_F(PanelHogTest, MissingRecordsKeepTheLinesAndHog2UsesItsOwnLabels) {
    episod.hogList = {Record(1, L"Lantern", {1, 2})};
    panel.SetMode(L"hog", L"");
    panel.SetHogList(L"crates");
    // From here on the episode has no record to give. The panel must report that and leave the old
    // text alone rather than blank the lines.
    episod.hasHogList = false;
    panel.SetHogList(L"crates");
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Invalid complex object hog crates"));
    EXPECT_EQ(Label(L"L_Hog_L1")->GetText(), L"Lantern (2)");
    episod.hasHogList = true;
    // Given a name, SetMode fills the list by itself, with no call of SetHogList.
    panel.SetMode(L"hog2", L"crates");
    EXPECT_EQ(panel.GetHogLines()[0].label, Label(L"L_Hog2_L1"));
    EXPECT_EQ(panel.GetHogLines()[3].label, Label(L"L_Hog2_L4"));
    // The second set of labels covers the first four lines only; from the fifth on the lines use
    // the labels of the first set.
    EXPECT_EQ(panel.GetHogLines()[4].label, Label(L"L_Hog_L5"));
    EXPECT_EQ(Label(L"L_Hog2_L1")->GetText(), L"Lantern (2)");
}

}  // namespace

namespace {

// The candle tutorial points at the fourth item of the row: while it shows, only that item
// answers the cursor.
TEST_F(PanelHogTest, CandleHintLeavesOnlyTheFourthItemActive) {
    // Local to this test, so HintMenu must be cleared before the test returns.
    CHintMenu hints(&engine.core);
    ASSERT_GT(hints.Load(L"Data\\Interface\\HintMenu.xml"), 0);
    ASSERT_EQ(hints.SetCurrentHint(L"HintCandle"), 1);
    hints.Show({0.0f, 0.0f, 0.0f}, 1, 0, 0, 0.0f, 1.0f, 0, 0);
    hints.Update(0.02f, &cursor);
    // Makes sure that the hint is really up; otherwise the cases with the candle would not be
    // testing it.
    ASSERT_NE(hints.IsShown(), 0);
    for (int i = 0; i < 5; ++i) {
        Know(Item(i));
    }
    panel.SetMode(L"hpush", L"");
    for (int i = 0; i < 5; ++i) {
        panel.AddHogPushItem(Item(i));
    }
    struct SCase {
        int item;
        bool candle;
        int hovered;
    };
    // Item 1 is tried without and with the hint, so its refusal is due to the hint alone. Items 3
    // and 4 show that the fourth, counted from one, answers and its neighbour does not.
    for (const SCase& c :
         {SCase{1, false, 1}, SCase{1, true, 0}, SCase{3, true, 1}, SCase{4, true, 0}}) {
        SCOPED_TRACE(c.item * 10 + (c.candle ? 1 : 0));
        HintMenu = c.candle ? &hints : nullptr;
        const SPanelItem& item = panel.GetHogItem(c.item);
        // The range is measured along each axis, not as a distance: 20 and 20 lie about 28.3 from
        // the slot and still count, while 26 along one axis below does not.
        PointAt(SlotOnScreen(item) + qmxmath::Vec3{20.0f, 0.0f, 20.0f});
        // Hovering is worked out in the frame, so moving the cursor is not enough by itself.
        Frame();
        EXPECT_EQ(item.hovered, c.hovered);
    }
    HintMenu = nullptr;
    // Within its 25.2 units only.
    PointAt(SlotOnScreen(panel.GetHogItem(1)) + qmxmath::Vec3{26.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(panel.GetHogItem(1).hovered, 0);
}

}  // namespace

// A scene may empty a row while one of its items hangs on the cursor (a mode change, a new
// episode): the record is taken over by the next item and its models made afresh, so the
// cursor must let go rather than keep a deleted model.
TEST_F(PanelHogTest, RowEmptiedUnderTheCursorLetsTheItemGo) {
    for (const wchar_t* name : {L"rope_coil", L"brass_key"}) {
        Know(name);
    }
    using TStep = void (*)(CGamePanel&, const wchar_t*);
    struct SCase {
        const char* what;
        TStep add;
        void (*empty)(CGamePanel&);
    };
    // The first case sets the mode that is already on, which must empty the row all the same. The
    // lambdas capture nothing, so they convert to the plain function pointers of SCase.
    const SCase cases[] = {
        {"hpush row emptied by its mode",
         [](CGamePanel& p, const wchar_t* name) { p.AddHogPushItem(name); },
         [](CGamePanel& p) { p.SetMode(L"hpush", L""); }},
        {"hog2 row emptied with the episode's items",
         [](CGamePanel& p, const wchar_t* name) { p.AddHog2Item(name, 0, {}); },
         [](CGamePanel& p) { p.ClearItems(); }},
        {"strip emptied with the episode's items",
         [](CGamePanel& p, const wchar_t* name) { p.AddItem(name, std::wstring(L"start")); },
         [](CGamePanel& p) { p.ClearItems(); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        panel.Start();
        panel.SetMode(L"hpush", L"");
        c.add(panel, L"rope_coil");
        panel.SetCursorItem(L"rope_coil", nullptr);
        // The cursor has to hold a model before the row is emptied, or the checks after it would
        // pass without proving anything.
        ASSERT_NE(panel.GetCursorModel(), nullptr);
        c.empty(panel);
        // The new item is added before the cursor is checked, because it is the reuse of the
        // record that would leave the cursor with the wrong item or a deleted model.
        c.add(panel, L"brass_key");
        EXPECT_TRUE(panel.IsCursorEmpty());
        EXPECT_EQ(panel.GetCursorModel(), nullptr);
        // Drawing the empty cursor must be harmless; a model pointer left behind would be used
        // here.
        panel.RenderCursorItem();
    }
}
