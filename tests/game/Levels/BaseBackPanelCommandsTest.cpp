// The scene commands that reach the game panel's items and cursor: what each row asks of the
// panel, and that nothing happens without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Interface/GamePanel.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using TCalls = std::vector<std::wstring>;

// Writes the item and cursor requests down as text in place of carrying them out. The rest of
// CGamePanel is inherited unchanged, so the hidden-object test can use the real item rows through
// the same class.
class CPanelRecorder : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    TCalls calls;
    void RemoveItem(const std::wstring& item) override { calls.push_back(L"RemoveItem " + item); }
    void ReturnCursorItem(int how) override {
        calls.push_back(L"ReturnCursorItem " + std::to_wstring(how));
    }
    void SetCursorByType(const std::wstring& keyword, qmxgame::CBaseGeometryObject* object,
                         qmxgame::CBaseGeometryObject* target) override {
        // The text shows whether an object or target came along, so a row expecting the bare
        // keyword also checks that both pointers were null.
        calls.push_back(L"SetCursorByType " + keyword +
                        (object == nullptr && target == nullptr ? L"" : L" with objects"));
    }
    void SetCursorItem(const std::wstring& item, qmxgame::CBaseGeometryObject* object) override {
        calls.push_back(L"SetCursorItem " + item + (object == nullptr ? L"" : L" with object"));
    }
};

// Connects the global Logic to a member of the fixture and leaves GamePanel for each test to set,
// since some steps need it to be null.
class BaseBackPanelCommands : public action_test::ActionSceneTest {
protected:
    BaseBackPanelCommands() {
        for (const wchar_t* item : {L"rope_coil", L"brass_key"}) {
            // Registers the two items that the hidden-object test adds; the lamp in the command
            // table is not registered and its requests still reach the panel.
            logic.PushPredmets[item].TextPanel = item;
        }
        Logic = &logic;
        level.SetEpisodForTest(&episod);
        auto* buoy = new qmxgame::CStaticObject3D(&core);
        buoy->SetName(L"buoy");
        // The coordinates come back in the hidden-object test as the start of an item's flight.
        buoy->SetPosition3D({120.0f, 5.0f, -40.0f});
        level.AddObject(L"buoy", L"", buoy);
    }
    // The globals point at members of this fixture, so they are cleared before those members are
    // destroyed.
    ~BaseBackPanelCommands() override {
        GamePanel = nullptr;
        Logic = nullptr;
    }
    // Wraps one command in an action, parses it and runs the first command of the result. The
    // expected return of 1 holds with or without a panel.
    void Execute(const std::string& xml) {
        const TActionMap actions =
            action_test::ParseActions("<Action Name=\"a\">" + xml + "</Action>");
        // A copy, because the parsed actions are const.
        SActionCommand command = actions.at(L"a").Commands.front();
        EXPECT_EQ(level.ExecuteCommand(command, RUN_NORMAL, 1), 1) << xml;
    }

    CLogic logic;
    CPanelRecorder panel{&core, nullptr};
};

TEST_F(BaseBackPanelCommands, ItemAndCursorRowsAskThePanel) {
    struct SCase {
        const char* xml;
        TCalls calls;
    };
    // The SetPredmet rows show the choice made on par1: with a name the item is put on the cursor,
    // without one the cursor item goes back with par_i1 as its argument. A Predmet cursor row asks
    // for something only when par1 is CLEAR.
    const std::vector<SCase> cases = {
        {R"(<Delete Type="Predmet" par1="lamp"/>)", {L"RemoveItem lamp"}},
        {R"(<Cursor Type="Predmet" par1="CLEAR" par_i1="1"/>)", {L"ReturnCursorItem 1"}},
        {R"(<Cursor Type="Predmet" par1="lamp" par_i1="1"/>)", {}},
        {R"(<Cursor Type="SetType" par1="glaz"/>)", {L"SetCursorByType glaz"}},
        {R"(<Cursor Type="SetPredmet" par_i1="2"/>)", {L"ReturnCursorItem 2"}},
        {R"(<Cursor Type="SetPredmet" par1="lamp"/>)", {L"SetCursorItem lamp"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.xml);
        // The first run has no panel and has to get through without one; the second run shows that
        // the same row does reach a panel.
        GamePanel = nullptr;
        Execute(c.xml);
        GamePanel = &panel;
        // The recorder is shared by all rows, so the calls of the row before are dropped first.
        panel.calls.clear();
        Execute(c.xml);
        EXPECT_EQ(panel.calls, c.calls);
    }
}

TEST_F(BaseBackPanelCommands, HiddenObjectItemsGoToTheirRows) {
    GamePanel = &panel;
    Execute(R"(<Add Type="Predmet" par1="rope_coil" par2="hog_panel"/>)");
    // Stops the test before an item is read by index from a row that may be empty.
    ASSERT_EQ(panel.GetHogItemCount(), 1);
    EXPECT_EQ(panel.GetHogItem(0).name, L"rope_coil");
    // Without a start the item rests in its slot; from an object it flies from there; a
    // missing object adds nothing.
    Execute(R"(<Add Type="Predmet" par1="rope_coil" par2="hog2_panel"/>)");
    Execute(R"(<Add Type="Predmet" par1="brass_key" par2="hog2_panel" par3="no_such_object"/>)");
    // Of the two adds above only rope_coil counts; brass_key named a start object that does not
    // exist.
    ASSERT_EQ(panel.GetHog2ItemCount(), 1);
    EXPECT_EQ(panel.GetHog2Item(0).state, 1);
    Execute(R"(<Add Type="Predmet" par1="brass_key" par2="hog2_panel" par3="buoy"/>)");
    ASSERT_EQ(panel.GetHog2ItemCount(), 2);
    // State 0 is an item in flight, against 1 for the resting one above, and its position starts
    // at the buoy's x of 120 and z of -40.
    EXPECT_EQ(panel.GetHog2Item(1).state, 0);
    EXPECT_FLOAT_EQ(panel.GetHog2Item(1).position.x, 120.0f);
    EXPECT_FLOAT_EQ(panel.GetHog2Item(1).position.z, -40.0f);
    EXPECT_EQ(panel.GetInventoryCount(), 0) << "not the inventory";
}

}  // namespace
