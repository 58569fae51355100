// The game panel on the null engine with the demo data: loading and what a missing part
// does, the layout for each screen shape, the mode keywords and the start of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "InterfaceTestEngine.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "StaticObjects.h"
#include "game/Levels/ActionTestScene.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TextManager.h"
#include "qmxgame/TriangleObject3D.h"
#include "support/TempFolder.h"

// Global profile that the panel reads and writes. Tests change its skip timer and inventory
// directly.
extern SUserInfo CurrentUser;

namespace {

// The constant is larger than the biggest int, so the cast turns it into the negative int that
// Load's result is compared with.
constexpr int kFail = static_cast<int>(0x80004005u);
constexpr const wchar_t* kPanelFile = L"Data\\Interface\\GamePanel.xml";

// Every child the panel takes by name (the guide button only with the guide switched on).
const std::vector<std::wstring> kChildren = {
    L"LGhost",        L"LGhost2",       L"gp_podlojka_niz", L"gp_podlojka", L"gp_podlojka2",
    L"gp_left_side",  L"gp_right_side", L"gp_verh",         L"BDnevnik",    L"BMap",
    L"BDnevnikClose", L"BRight",        L"BLeft",           L"BMenu",       L"BHint",
    L"BSkip",         L"BSkipDialog",   L"LOstalos",        L"LOstalosUse", L"LInventory",
    L"LTipsMiniGame", L"LTextMiniGame", L"LTextDialog",     L"BStrategy",   L"B_svitok",
    L"B_svitokClose", L"L_Hog_L1",      L"L_Hog_L2",        L"L_Hog_L3",    L"L_Hog_L4",
    L"L_Hog_L5",      L"L_Hog_L6",      L"L_Hog_L7",        L"L_Hog_L8",    L"L_MoveText"};

// The mode tests call GetChild on these names without a null check, so each one must also be a
// child of the demo panel.
const std::vector<std::wstring> kSideButtons = {
    L"B_svitokClose", L"B_svitok", L"BStrategy", L"BMenu", L"BSkip", L"BMap", L"BDnevnik"};

// A null object gives a fixed odd height instead of a crash. Such a part reads the same before and
// after a layout, so it fails the comparison in rows where the edge moves.
float Z(const qmxgame::CBaseGeometryObject* object) {
    return object != nullptr ? object->GetPosition3D().z : -12345.0f;
}

class GamePanelTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early, so a changed timer or inventory does not reach
    // the next test.
    ~GamePanelTest() override { CurrentUser = SUserInfo(); }
};

}  // namespace

TEST_F(GamePanelTest, DemoPanelLoadsWithEveryPart) {
    interface_test::CDemoEngine engine(interface_test::SourceRoot());
    CGamePanel panel(&engine.core, nullptr);
    // 0 means success, but a lost model or texture does not change it. That is why the log is
    // searched below as well.
    ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
    for (const std::wstring& name : kChildren) {
        EXPECT_NE(panel.GetChild(name), nullptr) << qmxcore::ToUtf8(name);
    }
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load game panel")) << "every model ships";
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load M"));
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load T ghost"));
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"BlackLine"));
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Strelki"));
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"LoadEffect")) << "every panel effect ships";
    for (qmxgame::CStaticObject3D* lent :
         {panel.GetAlphaEkran(), panel.GetAlphaEkran2(), panel.GetAlphaEkran3(),
          panel.GetAlphaEkran4(), panel.GetDirka()}) {
        // Stops here on null, because the next line uses the pointer.
        ASSERT_NE(lent, nullptr);
        EXPECT_TRUE(lent->IsLoaded());
    }
    EXPECT_NE(panel.GetAlphaEkran2(), panel.GetAlphaEkran()) << "copies of their own";
    for (int area = 0; area < 4; ++area) {
        EXPECT_NE(panel.GetHitArea(area), nullptr) << area;
    }
    ASSERT_NE(panel.GetPredmetMenu(), nullptr);
    EXPECT_NE(panel.GetPredmetMenu()->GetChild(L"Back"), nullptr);
    // The four particle systems exist from construction on and are distinct.
    std::vector<qmxgame::CParticleSystem*> systems = {
        panel.GetLevelParticles(), panel.GetRegionParticles(), panel.GetLevelSparkles(),
        panel.GetRegionSparkles()};
    for (qmxgame::CParticleSystem* system : systems) {
        EXPECT_NE(system, nullptr);
    }
    // std::unique drops only neighbouring duplicates, so the pointers are sorted first. If two
    // getters shared one system, it would return an iterator before the end.
    std::sort(systems.begin(), systems.end());
    EXPECT_EQ(std::unique(systems.begin(), systems.end()), systems.end());
    // Reading the count templates once keeps them when the labels change.
    EXPECT_EQ(panel.GetChild(L"LOstalos")->GetText(), L"Names left to find:");
}

// Copies of the demo data with one thing changed, each row the result and the log lines of
// the load.
TEST_F(GamePanelTest, MissingPartsAreLoggedAndOnlyTheFormAndThePopUpFailTheLoad) {
    // One row: the files to delete, whether to cut the map button from the XML, the expected
    // result of Load, and log lines that must and must not appear.
    struct SCase {
        const char* what;
        std::vector<std::string> removed;  // below the root
        bool dropMapButton;
        int result;
        std::vector<std::wstring> logged;
        std::vector<std::wstring> notLogged;
    };
    // The two rows that fail are kept apart by notLogged: a missing pop-up must not be reported as
    // a missing form, nor the other way round. Row three also forbids a line that row two
    // requires, so log lines must not carry over between rows.
    const std::vector<SCase> cases = {
        {"no map button, no panel models",
         {"Data/Models/V_GP.qmxm"},
         true,
         0,
         {L"Load game panel Alpha_ekran", L"Load game panel Dirka"},
         {L"Load predmet menu.", L"Load game panel Kursor_panel_T"}},
        {"no item pop-up",
         {"Data/Interface/PredmetMenu.xml"},
         false,
         kFail,
         {L"Load predmet menu."},
         {L"Init form game panel"}},
        {"no panel file",
         {"Data/Interface/GamePanel.xml"},
         false,
         kFail,
         {L"Init form game panel"},
         {L"Load predmet menu."}},
        {"no hit areas",
         {"Data/Models/V_GP.qmxt"},
         false,
         0,
         {L"Load game panel Kursor_panel_T", L"Load game panel TPanelButtonLeft",
          L"Load game panel TPanelButtonRight"},
         {}},
        {"no overlays",
         {"Data/Models/morfing_effect.qmxm", "Data/Models/ghost_window.qmxm",
          "Data/Models/ghost_window.qmxt", "Data/Models/Rolik_interface.qmxm"},
         false,
         0,
         {L"Load MMorphIn", L"Load MMorphOut", L"Load ghost_window_back",
          L"Load T ghost_window_back", L"Load TopBlackLine", L"Load BottomBlackLine"},
         {}},
        {"no arrow textures",
         {"Data/Textures/Strelki.tga", "Data/Textures/Strelki_system.tga"},
         false,
         0,
         {L"Strelki.tga", L"Strelki_system.tga"},
         {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row, so deletions do not add up. It is declared before the engine and
        // the panel and is therefore destroyed after them, when they no longer need the files.
        testing_support::TempFolder root;
        for (const char* folder : {"Data", "DataLoc"}) {
            // Both trees are copied whole, so the row can delete and edit files without touching
            // the source data.
            std::filesystem::copy(std::string(LW_SOURCE_DIR) + "/" + folder, root.Native(folder),
                                  std::filesystem::copy_options::recursive);
        }
        for (const std::string& file : c.removed) {
            // remove returns false when the file is not there. A renamed data file thus stops the
            // test instead of letting the row run on complete data.
            ASSERT_TRUE(std::filesystem::remove(root.Native(file))) << file;
        }
        if (c.dropMapButton) {
            std::string xml = root.Read("Data/Interface/GamePanel.xml");
            // Looks for the opening tag with Name as its first attribute. If the XML is written
            // differently, the assertion below stops the test before anything is erased.
            const size_t at = xml.find("<Button Name=\"BMap\"");
            ASSERT_NE(at, std::string::npos);
            // Erases up to the end of the line and keeps the line break. This leaves valid XML as
            // long as the whole button element stands on one line.
            xml.erase(at, xml.find('\n', at) - at);
            root.Write("Data/Interface/GamePanel.xml", xml);
        }
        interface_test::CDemoEngine engine(root.WPath());
        CGamePanel panel(&engine.core, nullptr);
        EXPECT_EQ(panel.Load(kPanelFile, 9, 0), c.result);
        for (const std::wstring& line : c.logged) {
            EXPECT_TRUE(qmxcore::CoreLog().Contains(line)) << qmxcore::ToUtf8(line);
        }
        for (const std::wstring& line : c.notLogged) {
            EXPECT_FALSE(qmxcore::CoreLog().Contains(line)) << qmxcore::ToUtf8(line);
        }
        // A panel whose load failed is checked no further. The steps below are meant for rows that
        // load with gaps.
        if (c.result != 0) {
            continue;
        }
        // The row that drops the button also deletes the panel's model file, so the overlay
        // getters must give null rather than an object without a mesh.
        if (c.dropMapButton) {
            EXPECT_EQ(panel.GetChild(L"BMap"), nullptr);
            EXPECT_EQ(panel.GetAlphaEkran(), nullptr);
            EXPECT_EQ(panel.GetAlphaEkran4(), nullptr);
            EXPECT_EQ(panel.GetDirka(), nullptr);
        }
        // A panel with parts missing still lays out, changes modes and starts levels.
        engine.SetScreen(1280.0f, 960.0f);
        // At 1280 x 960 the edge moves by -96, so this layout really has to shift parts and step
        // over the missing ones.
        panel.ReInit();
        // This mode hides the side buttons, which in the first row include the absent map button.
        // The hog mode that follows shows them again.
        panel.SetMode(L"minigame_extr", L"mg_lamps");
        panel.SetMode(L"hog", L"");
        panel.Start();
        // The mode before was hog, so this shows that Start itself sets the push mode.
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
    }
}

TEST_F(GamePanelTest, LayoutFollowsTheScreenShape) {
    struct SCase {
        float width, height;            // the 2D space
        float orthoWidth, orthoHeight;  // what the view shows of it (wide-screen factors)
        // Expected shift of the bottom and left screen edges against the 1024 x 768 base layout,
        // where both are 0.
        float bottom, left;
    };
    // The shift is half the extra size: for 1280 x 960 that is (960 - 768) / 2 = 96 and (1280 -
    // 1024) / 2 = 128. Larger screens stop at these values: 1366 would give 171 but stays at 128,
    // and 1200 would give 216 but stays at 96. When the view size is given, it counts instead of
    // the screen size, so 1024 x 768 showing 1280 x 960 matches the first row.
    const std::vector<SCase> cases = {
        {1280, 960, 0, 0, -96, -128},      {1024, 768, 0, 0, 0, 0},
        {1600, 1200, 0, 0, -96, -128},     {1366, 768, 0, 0, 0, -128},
        {1024, 768, 1280, 960, -96, -128}, {1152, 864, 0, 0, -48, -64},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // A new engine and panel for each row, so the heights noted below come from the base
        // layout and not from the row before.
        interface_test::CDemoEngine engine(interface_test::SourceRoot());
        CGamePanel panel(&engine.core, nullptr);
        ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
        // The noted heights are a valid base only while the edge is still at 0.
        ASSERT_EQ(panel.GetBottom(), 0.0f);
        qmxgame::CGUIBaseObject* menu = panel.GetChild(L"BMenu");
        qmxgame::CGUIBaseObject* skipDialog = panel.GetChild(L"BSkipDialog");
        qmxgame::CGUIBaseObject* leftSide = panel.GetChild(L"gp_left_side");
        const float menuZ = Z(menu);
        const float skipDialogZ = Z(skipDialog);
        const float leftSideZ = Z(leftSide);
        const float topBarZ = Z(panel.GetTopBar());
        const float bottomBarZ = Z(panel.GetBottomBar());
        const float barAreaZ = Z(panel.GetHitArea(0));
        const float sideAreaZ = Z(panel.GetHitArea(2));

        engine.SetScreen(c.width, c.height, c.orthoWidth, c.orthoHeight);
        panel.ReInit();
        EXPECT_FLOAT_EQ(panel.GetBottom(), c.bottom);
        EXPECT_FLOAT_EQ(panel.GetLeft(), c.left);
        // The slide position lies 90 below the bottom edge, for example -96 - 90 = -186.
        EXPECT_FLOAT_EQ(panel.GetSlidePosition(), c.bottom - 90.0f);
        // Bottom-edge parts move with the edge, top-edge parts the other way.
        EXPECT_FLOAT_EQ(Z(menu), menuZ + c.bottom);
        EXPECT_FLOAT_EQ(Z(leftSide), leftSideZ + c.bottom);
        EXPECT_FLOAT_EQ(Z(panel.GetHitArea(2)), sideAreaZ + c.bottom);
        EXPECT_FLOAT_EQ(Z(panel.GetBottomBar()), bottomBarZ + c.bottom);
        // The bottom shift is negative, so subtracting it raises the part: with -96 the skip
        // dialog goes up by 96.
        EXPECT_FLOAT_EQ(Z(skipDialog), skipDialogZ - c.bottom);
        EXPECT_FLOAT_EQ(Z(panel.GetTopBar()), topBarZ - c.bottom);
        // The bar's hit areas are placed at the edge, not moved by it.
        EXPECT_FLOAT_EQ(Z(panel.GetHitArea(0)), barAreaZ + c.bottom);

        // The same display again moves nothing.
        panel.ReInit();
        // If a layout added the whole edge value each time, repeated calls would take the menu
        // from -96 to -192 and further. The shift must count from the edge already applied.
        panel.ReInit();
        EXPECT_FLOAT_EQ(Z(menu), menuZ + c.bottom);
        EXPECT_FLOAT_EQ(Z(skipDialog), skipDialogZ - c.bottom);
        EXPECT_FLOAT_EQ(Z(panel.GetTopBar()), topBarZ - c.bottom);
        EXPECT_FLOAT_EQ(Z(panel.GetHitArea(0)), barAreaZ + c.bottom);
        EXPECT_FLOAT_EQ(panel.GetSlidePosition(), c.bottom - 90.0f);
    }
}

TEST_F(GamePanelTest, ModeKeywords) {
    // One row: the keyword and text given to SetMode, then the mode, inventory blend and side
    // button state expected right after it. The last three rows show that keywords are
    // case-sensitive and that an unknown or empty one leaves the dialog mode in place.
    struct SCase {
        const wchar_t* keyword;
        const wchar_t* text;
        int mode;
        float blend;  // the inventory blend right after (-1: as before)
        bool sideButtonsHidden;
    };
    // Each row starts in the dialog mode with the inventory shown.
    const std::vector<SCase> cases = {
        {L"push", L"", GPM_PUSH, -1, false},
        {L"hog", L"", GPM_HOG, 0, false},
        {L"minigame", L"mg_lamps", GPM_MINIGAME, 0, false},
        {L"minigame_extr", L"mg_lamps", GPM_MINIGAME, 0, true},
        {L"dialog", L"", GPM_DIALOG, -1, false},
        {L"hpush", L"", GPM_HPUSH, 0, false},
        {L"hog2", L"list_crates", GPM_HOG2, 0, false},
        {L"dialog2", L"", GPM_DIALOG2, -1, false},
        {L"Push", L"", GPM_DIALOG, -1, false},
        {L"HOG", L"", GPM_DIALOG, -1, false},
        {L"", L"", GPM_DIALOG, -1, false},
    };
    // One panel serves all rows, so each row also runs after whatever the previous one left
    // behind.
    interface_test::CDemoEngine engine(interface_test::SourceRoot());
    CGamePanel panel(&engine.core, nullptr);
    ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.keyword));
        // Start brings the blend back to 1 after rows that set it to 0, and the dialog mode does
        // not change it. The assertion below confirms this starting point.
        panel.Start();
        panel.SetMode(L"dialog", L"");
        ASSERT_EQ(panel.GetInventoryBlend(), 1.0f);
        // The 5 seconds here and the text "before" are markers: if they are still there
        // afterwards, the mode change did not touch them.
        CurrentUser.SkipTimer = 5.0f;
        panel.GetChild(L"LTextMiniGame")->SetText(L"before");
        // Switched on after the preparation, so the calls made by Start and the dialog mode are
        // not in the list. The whole list is compared, so switching recording off and on must
        // begin with an empty one.
        panel.SetCallRecording(true);
        panel.SetMode(c.keyword, c.text);
        EXPECT_EQ(panel.GetMode(), c.mode);
        EXPECT_EQ(panel.GetInventoryBlend(), c.blend < 0 ? 1.0f : c.blend);
        EXPECT_EQ(panel.AreSideButtonsHidden(), c.sideButtonsHidden);
        for (const std::wstring& name : kSideButtons) {
            // The guide button belongs to the panel only with the guide switched on.
            const bool taken = name != L"BStrategy" || ConfigApp.IsGuideOn() != 0;
            // A mini-game's skip button waits for its recharge, which the mode restarts.
            const bool recharging = name == L"BSkip" && c.mode == GPM_MINIGAME;
            // 0 is expected in two cases: the mode hides the side buttons and the panel owns this
            // one, or it is the skip button in a mini-game. For "minigame" only BSkip is hidden;
            // for "minigame_extr" the others go too, except BStrategy while the guide is off.
            EXPECT_EQ(panel.GetChild(name)->GetVisible(),
                      (c.sideButtonsHidden && taken) || recharging ? 0 : 1)
                << qmxcore::ToUtf8(name);
        }
        // Entering a mini-game must do two things: set the skip timer to 0 and put the text for
        // "mg_lamps" into the label. In the other rows both markers stay as they were.
        const bool miniGame = c.mode == GPM_MINIGAME && std::wstring(c.keyword) != L"Push";
        EXPECT_EQ(CurrentUser.SkipTimer, miniGame ? 0.0f : 5.0f);
        EXPECT_EQ(panel.GetChild(L"LTextMiniGame")->GetText(),
                  miniGame ? L"Light every lamp on the pier in the right order." : L"before");
        // Every change ends with the recharge of the new mode; the list is rebuilt for "hog2".
        std::vector<std::wstring> expected;
        // The list call is expected before the recharge call, since the order of the entries is
        // compared too.
        if (c.mode == GPM_HOG2) {
            expected.push_back(L"SetHogList list_crates");
        }
        expected.push_back(L"UpdateRecharge 0.000000");
        EXPECT_EQ(panel.GetRecordedCalls(), expected);
        panel.SetCallRecording(false);
        // Any later change shows the side buttons again.
        panel.SetMode(L"push", L"");
        for (const std::wstring& name : kSideButtons) {
            // This includes the skip button, which a mini-game row had hidden for its recharge.
            EXPECT_EQ(panel.GetChild(name)->GetVisible(), 1) << qmxcore::ToUtf8(name);
        }
    }

    // The cinematic bars slide in with "dialog2" and out with whatever follows it.
    panel.SetMode(L"dialog2", L"");
    // 1 means the bars are moving in, -1 that they are moving out.
    EXPECT_EQ(panel.GetBarsDirection(), 1);
    panel.SetMode(L"push", L"");
    EXPECT_EQ(panel.GetBarsDirection(), -1);
    // "hog2" without a name keeps the current list.
    panel.SetCallRecording(true);
    panel.SetMode(L"hog2", L"");
    // The recorder writes the list name after a space, so an empty name leaves the space at the
    // end. This call comes first, ahead of the recharge update.
    EXPECT_EQ(panel.GetRecordedCalls().front(), L"SetHogList ");
}

TEST_F(GamePanelTest, MiniGameTextFollowsTheLanguage) {
    for (const wchar_t* language : {L"en", L"ru"}) {
        // The language is fixed when the engine is made, so each pass needs its own engine and
        // panel.
        interface_test::CDemoEngine engine(interface_test::SourceRoot(), language);
        CGamePanel panel(&engine.core, nullptr);
        ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
        panel.SetMode(L"minigame", L"mg_lamps");
        const std::wstring text = panel.GetChild(L"LTextMiniGame")->GetText();
        // Compared with the text manager rather than a fixed sentence, so the check holds for both
        // languages. The next check is needed because two empty texts would also be equal.
        EXPECT_EQ(text, engine.core.GetTextManager()->GetText(L"k_minigame", L"mg_lamps"));
        EXPECT_FALSE(text.empty()) << qmxcore::ToUtf8(language);
        // The label is blanked first, so the text can come back only if ReLoadTexts really writes
        // it.
        panel.GetChild(L"LTextMiniGame")->SetText(L"");
        panel.ReLoadTexts();
        EXPECT_EQ(panel.GetChild(L"LTextMiniGame")->GetText(), text) << "read again in mode 2";
    }
}

TEST_F(GamePanelTest, LevelStartRebuildsTheStripFromTheProfile) {
    interface_test::CDemoEngine engine(interface_test::SourceRoot());
    CGamePanel panel(&engine.core, nullptr);
    ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
    // The strip shows seven items, so the first visible index is the item count minus 7 but at
    // least 0: 9 items give 2, 8 give 1, 7 give 0.
    struct SCase {
        int items;
        int firstVisible;
    };
    // The strip takes only the items the logic knows.
    CLogic logic;
    // The global points to a local object, so it must be set back to null before the test ends.
    Logic = &logic;
    // The row with nine items comes first. The empty row after it then shows that Start drops the
    // old items and scroll position instead of adding to them.
    for (const SCase& c : {SCase{9, 2}, SCase{0, 0}, SCase{7, 0}, SCase{8, 1}}) {
        SCOPED_TRACE(c.items);
        CurrentUser = SUserInfo();
        // Calls expected in exactly this order: recharge and item updates first, then one AddItem
        // for each entry of the profile.
        std::vector<std::wstring> expected = {L"SetRechargeTimes", L"UpdateRecharge 0.000000",
                                              L"UpdateRecharge 0.000000", L"UpdateItems 0.000000"};
        for (int i = 0; i < c.items; ++i) {
            const std::wstring name = L"item_" + std::to_wstring(i);
            // Indexing creates an entry with default values, which is enough for the logic to know
            // the item. Entries from earlier rows stay, but the profile decides what is added.
            logic.PushPredmets[name];
            // The counts differ from item to item, so a mix-up between items would show in the
            // recorded calls.
            CurrentUser.Inventory.push_back({name, i + 1});
            expected.push_back(L"AddItem " + name + L" start 0 " + std::to_wstring(i + 1));
            // With nine items the eighth scrolls to 1 and the ninth to 2. Up to seven items fit
            // without scrolling.
            if (i + 1 > 7) {
                // The newest item becomes the last visible one.
                expected.push_back(L"ScrollInventory " + std::to_wstring(i + 1 - 7));
            }
        }
        // One more scroll call follows the items in each row, also with none, where it is 0. With
        // nine items "ScrollInventory 2" therefore appears twice in a row.
        expected.push_back(L"ScrollInventory " + std::to_wstring(c.firstVisible));
        expected.push_back(L"UpdateRecharge 0.000000");
        // Puts the panel into another mode with the blend at 0, so that Start has something to
        // reset. It runs before recording starts, so its own calls are not in the list.
        panel.SetMode(L"hog", L"");
        panel.SetCallRecording(true);
        panel.Start();
        EXPECT_EQ(panel.GetRecordedCalls(), expected);
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
        EXPECT_EQ(panel.GetInventoryBlend(), 1.0f);
        EXPECT_EQ(panel.GetInventoryCount(), c.items);
        EXPECT_EQ(panel.GetFirstVisible(), c.firstVisible);
        EXPECT_TRUE(panel.GetHogListName().empty());
        EXPECT_TRUE(panel.IsCursorEmpty());
        panel.SetCallRecording(false);
    }
    // An episode's start clears the counts; the records stay for reuse.
    panel.ClearItems();
    EXPECT_EQ(panel.GetInventoryCount(), 0);
    // The logic object is about to go out of scope, and the global must not keep pointing to it.
    Logic = nullptr;
}

TEST_F(GamePanelTest, CallRecorderIsOffByDefaultAndBounded) {
    interface_test::CDemoEngine engine(interface_test::SourceRoot());
    CGamePanel panel(&engine.core, nullptr);
    // The panel has not been loaded here, so this also shows that a mode change works without any
    // children.
    panel.SetMode(L"push", L"");
    EXPECT_TRUE(panel.GetRecordedCalls().empty());
    panel.SetCallRecording(true);
    // Far more changes than the limit of 256 entries, so a recorder that kept on growing would
    // fail the size check.
    for (int i = 0; i < 1000; ++i) {
        panel.SetMode(L"push", L"");
    }
    EXPECT_LE(panel.GetRecordedCalls().size(), 256u);
}

// The scene commands that reach the panel and its dialogs.
TEST_F(GamePanelTest, SceneCommandsReachThePanelAndItsDialogs) {
    interface_test::CDemoEngine engine(interface_test::SourceRoot());
    CGamePanel panel(&engine.core, nullptr);
    ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
    action_test::CTestLevel level(&engine.core);
    // Wraps one command in an action named "a", parses it and runs it on the test level. Just the
    // first command is executed, so each call should pass one. A failed ASSERT leaves the lambda
    // but not the test around it.
    auto run = [&level](const std::string& xml) {
        TActionMap actions = action_test::ParseActions("<Action Name=\"a\">" + xml + "</Action>");
        ASSERT_EQ(actions.count(L"a"), 1u);
        level.ExecuteCommand(actions.at(L"a").Commands.front(), RUN_NORMAL, 1);
    };
    // Without a panel the command does nothing.
    run(R"(<Visible Type="GamePanel" par1="hog"/>)");
    // The command asked for the hog mode, but the panel is not yet set as the global one, so it
    // keeps its starting mode.
    EXPECT_EQ(panel.GetMode(), GPM_PUSH);
    // From here on the scene commands find this panel. The pointer is cleared at the end because
    // the panel is local to the test.
    GamePanel = &panel;
    run(R"(<Visible Type="GamePanel" par1="minigame" par2="mg_lamps"/>)");
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    EXPECT_FALSE(panel.GetChild(L"LTextMiniGame")->GetText().empty());
    run(R"(<Visible Type="GamePanel" par1="hog"/>)");
    EXPECT_EQ(panel.GetMode(), GPM_HOG);

    // An empty top text stops the dialog on screen and drops the queued ones.
    run(R"(<Visible Type="TopText"/>)");  // no dialogs yet: nothing to stop
    qmxgame::CDialogManager dialogs(&engine.core);
    // Unlike the panel's Load, where 0 is expected, any result that is not negative is accepted
    // here.
    ASSERT_GE(dialogs.Load(L"Data\\Interface\\GPDialogs.xml", 3), 0);
    GamePanelDialogs = &dialogs;
    dialogs.StartDialog(L"tips_gp", nullptr, nullptr);
    dialogs.StartDialog(L"tips2_gp", L"queued", nullptr);
    // One update brings the first dialog on screen while the second stays in the queue. The
    // command below then has both a running and a waiting dialog to deal with.
    dialogs.Update(0.02f, nullptr);
    ASSERT_EQ(dialogs.GetCurrentDialog(), L"tips_gp");
    ASSERT_EQ(dialogs.GetQueueSize(), 1u);
    run(R"(<Visible Type="TopText"/>)");
    EXPECT_EQ(dialogs.GetQueueSize(), 0u);
    // The queue is empty at once, but the current dialog may need time to leave. 100 frames of
    // 0.02 give it 2 seconds.
    for (int frame = 0; frame < 100; ++frame) {
        dialogs.Update(0.02f, nullptr);
    }
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"");
    // Both globals point to locals of this test and must be cleared before these are destroyed.
    GamePanelDialogs = nullptr;
    GamePanel = nullptr;
}

TEST_F(GamePanelTest, GuideButtonBelongsToThePanelOnlyWithTheGuideOn) {
    testing_support::TempFolder folder;
    for (bool guideOn : {false, true}) {
        SCOPED_TRACE(guideOn);
        folder.Write("config.xml", guideOn ? "<Config><GuideOn/></Config>" : "<Config/>");
        // The configuration is loaded before the panel is built, so the panel meets the right
        // guide setting from the start.
        ASSERT_TRUE(ConfigApp.Load(folder.Wide(L"config.xml")));
        ASSERT_EQ(ConfigApp.IsGuideOn(), guideOn ? 1 : 0);
        interface_test::CDemoEngine engine(interface_test::SourceRoot());
        CGamePanel panel(&engine.core, nullptr);
        ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
        qmxgame::CGUIBaseObject* guide = panel.GetChild(L"BStrategy");
        // The button is in the panel's XML in both passes. With the guide off it can still be
        // found by name, but the panel neither moves nor hides it.
        ASSERT_NE(guide, nullptr);
        const float z = guide->GetPosition3D().z;
        engine.SetScreen(1280.0f, 960.0f);
        panel.ReInit();
        // The bottom edge for 1280 x 960 is -96, and the button follows it only when the panel has
        // taken it.
        EXPECT_FLOAT_EQ(guide->GetPosition3D().z, guideOn ? z - 96.0f : z);
        panel.SetMode(L"minigame_extr", L"mg_lamps");
        EXPECT_EQ(guide->GetVisible(), guideOn ? 0 : 1);
    }
    // The configuration is global, so the guide must not stay switched on for later tests.
    ConfigApp.Clear();
}

// The cursor over the panel's hit areas, before and after a layout for a taller screen.
TEST_F(GamePanelTest, CursorOverPanelFollowsTheLayout) {
    interface_test::CDemoEngine engine(interface_test::SourceRoot());
    qmxgame::CCamera camera(&engine.core);
    qmxgame::CMouseCursor cursor(&engine.core);
    // Sets the camera above the interface plane, looking straight down with z pointing up on the
    // screen. The field of view is read from the render system, so this must run again after each
    // change of screen size.
    auto aim = [&engine, &camera] {
        qmxcore::CRenderSystem* render = engine.core.GetRenderSystem();
        camera.SetProjectionType(0);
        camera.SetFov(render->GetFovX(), render->GetFovY());
        camera.SetPosition3D({0.0f, 1010.0f, 0.0f});
        camera.SetDirection3D({0.0f, -1.0f, 0.0f});
        camera.SetUp3D({0.0f, 0.0f, 1.0f});
        camera.Update();
    };
    aim();
    CGamePanel panel(&engine.core, nullptr);
    ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
    // No cursor counts as not over the panel, even when the bar is included.
    EXPECT_FALSE(panel.IsCursorOverPanel(nullptr, 1));
    struct SCase {
        const char* what;
        float height;  // 2D height of the screen (4:3)
        float x, z;    // the cursor in interface space
        // Expected answers with the second argument 1 and 0. With 0 the bar no longer counts,
        // while the left and right pieces still do.
        bool withBar, withoutBar;
    };
    // The taller rows use the points of the base rows moved down by 96: the bar from -344 to -440
    // and the left piece from -324 to -420. The old point at -344 must then miss, which shows that
    // the hit areas moved and were not just stretched.
    const std::vector<SCase> cases = {
        {"left piece", 768, -427, -324, true, true},
        {"right piece", 768, 427, -324, true, true},
        {"bar", 768, 0, -344, true, false},
        {"bar's upper part", 768, 0, -284, true, false},
        {"the scene", 768, 0, 0, false, false},
        {"closed collection window", 768, 165, 115, false, false},
        {"bar, taller screen", 960, 0, -440, true, false},
        {"where the bar was", 960, 0, -344, false, false},
        {"left piece, taller screen", 960, -427, -420, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The width follows from the 4:3 shape: 768 gives 1024 and 960 gives 1280.
        engine.SetScreen(c.height * 4 / 3, c.height);
        aim();
        panel.ReInit();
        // The cursor is placed last, after the screen, camera and panel have been brought in line
        // for this row.
        cursor.SetPosition3D({c.x, 0.0f, c.z}, 1);
        EXPECT_EQ(panel.IsCursorOverPanel(&cursor, 1), c.withBar);
        EXPECT_EQ(panel.IsCursorOverPanel(&cursor, 0), c.withoutBar);
    }
}

TEST_F(GamePanelTest, LanguageChangeReadsTheItemTextsAgain) {
    interface_test::CDemoEngine engine(interface_test::SourceRoot());
    CGamePanel panel(&engine.core, nullptr);
    ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
    CLogic logic;
    logic.PushPredmets[L"brass_key"].TextPanel = L"Brass key";
    // This creates an entry without a text. The item is known and gets into the strip, but its
    // panel text is empty.
    logic.PushPredmets[L"untitled_item"];
    Logic = &logic;
    CurrentUser.Inventory = {{L"brass_key", 1}, {L"untitled_item", 1}};
    // Start fills the strip from the profile and takes each item's text from the logic.
    panel.Start();
    ASSERT_EQ(panel.GetInventoryCount(), 2);
    EXPECT_EQ(panel.GetInventoryItem(0).panelText, L"Brass key");
    EXPECT_EQ(panel.GetInventoryItem(1).panelText, L"");
    // The logic has read its table in the new language.
    logic.PushPredmets[L"brass_key"].TextPanel = L"Латунный ключ";
    panel.ReLoadTexts();
    // The new text appears after ReLoadTexts, without a new Start, so the items already in the
    // strip are updated in place.
    EXPECT_EQ(panel.GetInventoryItem(0).panelText, L"Латунный ключ");
    // With no logic the reload must neither crash nor keep the old text.
    Logic = nullptr;
    panel.ReLoadTexts();
    EXPECT_EQ(panel.GetInventoryItem(0).panelText, L"") << "no logic, no text";
}

// A second load (a new game core's data, a reloaded interface) lays the new parts out
// from the base layout again instead of moving them by the old edge.
TEST_F(GamePanelTest, ReloadLaysOutFromTheBase) {
    interface_test::CDemoEngine engine(interface_test::SourceRoot());
    CGamePanel panel(&engine.core, nullptr);
    ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
    // Both heights are noted at the base size, before the screen changes, and serve as the
    // reference for both reloads.
    const float menuZ = panel.GetChild(L"BMenu")->GetPosition3D().z;
    const float topBarZ = panel.GetTopBar()->GetPosition3D().z;
    // There is no ReInit after this, so Load has to do the layout itself.
    engine.SetScreen(1280.0f, 960.0f);
    // In the first pass the edge goes from 0 to -96. In the second it is already at -96 while the
    // new parts are back at their base places, so a shift by the difference alone would leave them
    // unmoved.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_EQ(panel.Load(kPanelFile, 9, 0), 0);
        EXPECT_FLOAT_EQ(panel.GetBottom(), -96.0f);
        EXPECT_FLOAT_EQ(panel.GetChild(L"BMenu")->GetPosition3D().z, menuZ - 96.0f);
        // The top bar moves the opposite way, up by 96, and must not gain another 96 in the second
        // pass.
        EXPECT_FLOAT_EQ(panel.GetTopBar()->GetPosition3D().z, topBarZ + 96.0f);
    }
}
