// The extras screen headless: the demo window on the null engine, scripted mouse and keys, a
// scratch home folder whose Documents take the copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "AppSetting.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/GameMsgWnd.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Logic/StoryLists.h"
#include "MenuWindowHarness.h"
#include "Roliki/BaseRolik.h"
#include "StaticObjects.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Timer.h"
#include "qmxgame/GUIProgressBar.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"
#include "qmxxml/XmlUpper.h"
#include "support/LogLines.h"
#include "support/ScopedEnv.h"

namespace interface_test {
namespace {

namespace extras_fs = std::filesystem;

// The sounds the tests start by hand as the menu's background. They must be silent while a film or
// a track plays and be playing again once it ends.
const wchar_t* const kMenuSounds[] = {L"AS_Wind_in_MM", L"AS_Noise_MM", L"AS_Tcepi_MM",
                                      L"MainMenu"};

// Outlives every core of the tests, whose sounds read it until they are gone.
qmxcore::CManualClock& ExtrasClock() {
    // A function-local static is built on the first call and destroyed at program exit. Nothing
    // here sets it back, so its time runs on from one test to the next: a test may rely on time
    // passed, not on an absolute time.
    static qmxcore::CManualClock clock;
    return clock;
}

std::string DemoExtrasXml() {
    return testing_support::ReadFile(extras_fs::path(LW_SOURCE_DIR) /
                                     "Data/Interface/ExtrasMenuExt.xml");
}

// The demo file with one piece of text replaced.
std::string ExtrasXmlWith(const std::string& from, const std::string& to) {
    // Replaces the first occurrence, byte for byte. If the text is not found, the test is marked
    // failed and the demo file comes back unchanged, so a case cannot quietly run on the wrong
    // input.
    std::string xml = DemoExtrasXml();
    const size_t at = xml.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        xml.replace(at, from.size(), to);
    return xml;
}

// Common ground of the screen's tests: it points the environment at a scratch home, starts sound
// and video on the null engine, and registers the message window, the cut-scene overlay, one film
// and the extras screen in the globals that the game code uses. The helpers then drive the screen
// frame by frame through scripted mouse and keys, and read back what it shows.
class ExtrasTest : public MenuWindowTest {
protected:
    // Does the part of the set-up that needs no assertion. ASSERT macros return from a void
    // function and cannot be used in a constructor, so the loads that may fail wait for SetUp,
    // which runs after this.
    ExtrasTest()
        : home("HOME", temp.Path() + "/home"),
          config("XDG_CONFIG_HOME", temp.Path() + "/home/.config"),
          desktop("XDG_CURRENT_DESKTOP", ""),
          overlay(&engine.core, nullptr),
          intro(&engine.core, L"rolik_intro", L"Rolik_Intro.xml") {
        // The documents folder exists from the start, so an ordinary save has somewhere to go. The
        // test about a missing folder removes it again.
        extras_fs::create_directories(Documents());
        engine.core.SetClock(&ExtrasClock());
        sounds = engine.core.GetSoundSystem();
        sounds->Init(4);
        sounds->Load(L"DataLoc\\Sounds\\Sounds.xml");
        engine.core.GetVideoPlayer()->Init();
        // 1280 by 800 is 16:10, which is why the save test expects the wallpaper file whose name
        // ends in 1280x800. Tests that need another shape change these globals themselves.
        DesktopWidth = 1280;
        DesktopHeight = 800;
        // The 2D space the display code hands over: the cut-scene's clip is sized from it.
        Width2D = 1024.0f;
        Height2D = 768.0f;
    }
    // The message window, the overlay and the film are loaded and put in their globals before the
    // extras screen is loaded, so whatever the screen looks up is already there. The log is
    // cleared last, so a test reads the entries of its own actions and not those of these loads.
    void SetUp() override {
        Load(message, L"Data\\Interface\\GameMessageWindow.xml");
        ASSERT_GE(overlay.Load(L"Data\\Interface\\RolikInterfaceMenu.xml", 1, 0), 0);
        GameMsgWnd = &message;
        RolikInterfaceMenu = &overlay;
        // The key is the name the demo gives its first film. Tests unlock that film by putting the
        // same name into CurrentUser.SeenRoliki.
        Roliki[L"rolik_intro"] = &intro;
        ExtrasMenuExt = &extras;
        Load(extras, L"Data\\Interface\\ExtrasMenuExt.xml");
        qmxcore::CoreLog().ClearEntries();
    }
    // The globals point at members of this fixture. A destructor's body runs before its members
    // are destroyed, so clearing them here leaves no moment when a global refers to a dead window.
    // The profile backup is emptied because a replay fills it, and the next test must not find it.
    ~ExtrasTest() override {
        intro.UnLoad(3);
        Roliki.clear();
        ExtrasMenuExt = nullptr;
        GameMsgWnd = nullptr;
        RolikInterfaceMenu = nullptr;
        DesktopWidth = DesktopHeight = 0;
        Width2D = Height2D = 0.0f;
        CurrentUserBackup = SUserInfo();
    }

    // One frame as the main loop runs it: the clock, the clips and the sounds move, then
    // the window updates and draws.
    void Step(qmxgame::CGUIForm& window) {
        // Time moves first, so what is updated below sees the new frame's time, and input and
        // cursor are brought up to date before the window reads them. The systems are taken from
        // the window's own core, so a window on a second engine moves that engine's clips and
        // sounds.
        ExtrasClock().Advance(kMenuDt);
        window.GetGameCore()->GetVideoPlayer()->Update(kMenuDt);
        window.GetGameCore()->GetSoundSystem()->Update();
        window.GetGameCore()->GetInputSystem()->Update();
        cursor.Update(kMenuDt);
        window.Update(kMenuDt, &cursor);
        window.Render();
    }
    void Step() { Step(extras); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Step();
    }
    // Onto a control of the screen (or of its message), pressed in one frame, let go in the
    // next.
    void Tap(const qmxgame::CGUIForm& holder, const wchar_t* child) {
        // A missing child ends this helper but not the test that called it, since ASSERT returns
        // from the current function alone. The checks after the call still run and may fail as a
        // consequence.
        qmxgame::CGUIBaseObject* control = holder.GetChild(child);
        ASSERT_NE(control, nullptr) << qmxcore::ToUtf8(child);
        const qmxmath::Rect2 r = control->GetRectRender2D(1, 1);
        // Control rectangles are measured from the middle of the 1024 by 768 space with y upwards,
        // the mouse from the top left corner with y downwards. A control centred at (100, 50) is
        // therefore clicked at 512 + 100 = 612 and 384 - 50 = 334.
        input->MoveMouse(512 + int((r.x0 + r.x1) * 0.5f), 384 - int((r.y0 + r.y1) * 0.5f));
        // The move gets a frame of its own, so the cursor is over the control before the button
        // goes down. A tap thus costs three frames, which matters to tests that compare playing
        // positions.
        Step();
        input->PressButton(0);
        Step();
        input->ReleaseButton(0);
        Step();
    }
    void Tap(const wchar_t* child) { Tap(extras, child); }
    void Taps(const wchar_t* child, int count) {
        for (int i = 0; i < count; ++i)
            Tap(child);
    }
    // Press and release fall into different frames, so the window gets an update with the key down
    // and one with it up.
    void KeyTap(int key) {
        input->PressKey(key);
        Step();
        input->ReleaseKey(key);
        Step();
    }
    void PlayMenuSounds() {
        for (const wchar_t* sound : kMenuSounds)
            sounds->Play(sound, 0.0f, 0);
    }
    std::string Documents() const { return temp.Path() + "/home/Documents"; }
    std::wstring Label() const { return extras.GetChild(L"ExtrMExt_LPage")->GetText(); }
    // Reads the child's own visible flag. The child must exist in the loaded file, as the pointer
    // is used directly.
    bool Shown(const wchar_t* child) const { return extras.GetChild(child)->GetVisible() != 0; }
    std::wstring MessageText() const { return message.GetMessage()->GetText(); }
    // Looks the key up in the message window's own text table, so the tests compare against the
    // game's texts and hold no copy of the wording.
    std::wstring Text(const wchar_t* key) const {
        return message.LookUpText(L"k_game_msg_wnd", key);
    }
    // The message is modal: its close button gives the screen back.
    void CloseMessage() {
        ASSERT_TRUE(message.GetVisible());
        // Waits for the message to reach kShown before its button is clicked. Both waits stop
        // after 20 frames, so a message that gets stuck ends in a failed check and not in an
        // endless loop.
        for (int i = 0; i < 20 && message.GetState() != CGameMsgWnd::kShown; ++i)
            Step();
        Tap(message, L"BClose");
        for (int i = 0; i < 20 && message.GetVisible(); ++i)
            Step();
        ASSERT_FALSE(message.GetVisible());
    }
    void Open() {
        extras.Show(0);
        Step();
    }
    // A click on a row's view of a template: the template's place moved by the row.
    void ClickRow(size_t row, const wchar_t* templateName) {
        // Rows count from 0 and tracks from 1, so row 4 is the row of track 5.
        const qmxgame::CGUIPropertyViewer<void*>* viewer = extras.GetMusicRow(row);
        ASSERT_NE(viewer, nullptr) << row;
        const qmxmath::Rect2 r = extras.GetChild(templateName)->GetRectRender2D(1, 1);
        const qmxmath::Vec3 at = viewer->GetPosition3D();
        // The rows are drawn from one template, so the click goes to the template's centre plus
        // the row's offset, whose height is in z. With a template centred at (-200, 100) and a row
        // at x 10, z -60, the mouse goes to 512 - 190 = 322 and 384 - 40 = 344.
        input->MoveMouse(512 + int((r.x0 + r.x1) * 0.5f + at.x),
                         384 - int((r.y0 + r.y1) * 0.5f + at.z));
        Step();
        input->PressButton(0);
        Step();
        input->ReleaseButton(0);
        Step();
    }
    // Takes the track's number, counted from 1. A number that was refused at loading makes at()
    // throw, which fails the test.
    const SMusicTrack& Track(int number) const { return extras.GetTracks().at(number); }
    // A window of the test's own file, read as the engine reads one.
    int LoadFromText(CExtrasMenuExt& window, const std::string& xml) {
        TiXmlDocument document;
        if (!qmxxml::ParseDocument(document, xml.data(), xml.size(), L"extras fixture"))
            return -100;
        return window.Load(document.RootElement(), nullptr, 9, 0);
    }

    // Members are built in the order of declaration and destroyed in reverse. The environment
    // therefore stands before the windows below are built and is still in place when they are
    // destroyed.
    testing_support::CScopedEnv home;
    testing_support::CScopedEnv config;
    testing_support::CScopedEnv desktop;
    qmxsound::CSoundSystem* sounds = nullptr;
    CGameMsgWnd message{&engine.core, nullptr};
    CRolikInterfaceMenu overlay;
    CBaseRolik intro;
    CExtrasMenuExt extras{&engine.core, nullptr};
};

// The choice goes by the ratio of width to height and not by the size. 1280x1024 is 1.25 and
// 1600x1200 is 1.33, and both get the 1024x768 picture; 1280x800 is 1.6 and 1920x1080 is 1.78, and
// both get the 1280x800 one. Two desktops equally wide, 1280, thus end with different files.
TEST_F(ExtrasTest, TheWallpaperFileFollowsTheDesktopsShape) {
    struct SCase {
        int width, height;
        const char* file;
    };
    const SCase cases[] = {
        {1280, 1024, "QHTAS_wallpaper_07_1024x768.jpg"},  // 5:4
        {1920, 1080, "QHTAS_wallpaper_07_1280x800.jpg"},
        {1280, 800, "QHTAS_wallpaper_07_1280x800.jpg"},
        // A 4:3 screen gets the picture made for it, and the name that says so.
        {1024, 768, "QHTAS_wallpaper_07_1024x768.jpg"},
        {1600, 1200, "QHTAS_wallpaper_07_1024x768.jpg"},
    };
    for (const SCase& c : cases) {
        DesktopWidth = c.width;
        DesktopHeight = c.height;
        // Opening again puts the screen back on wallpaper 1 whatever the case before left, so six
        // steps lead to item 7.
        Open();
        Taps(L"ExtrMExt_BtNext", 6);
        EXPECT_EQ(Label(), L"7/9");
        EXPECT_TRUE(Shown(L"ExtrMExt_BgWallpaper7"));
        const extras_fs::path path(qmxcore::ToUtf8(extras.GetItemPath()));
        EXPECT_EQ(path.filename().string(), c.file) << c.width << "x" << c.height;
        EXPECT_TRUE(path.is_absolute());
        EXPECT_TRUE(extras_fs::is_regular_file(path));
    }
}

TEST_F(ExtrasTest, ItemsWrapBothWaysOnEveryPictureAndThumbnailPage) {
    struct SCase {
        const wchar_t* page;
        int count;
        const wchar_t* thumbnail;
    };
    const SCase cases[] = {
        {L"ExtrMExt_BtWallpapers", 9, L"ExtrMExt_BgWallpaper%i"},
        {L"ExtrMExt_BtConcept", 14, L"ExtrMExt_BgConcept%i"},
        {L"ExtrMExt_BtVideo", 3, L"ExtrMExt_BgVideo%i"},  // the demo's three films
        {L"ExtrMExt_BtMinigames", 15, L"ExtrMExt_BgMinigame%i"},
    };
    Open();
    for (const SCase& c : cases) {
        // The button of the page being shown is hidden, so a tap on it would do nothing. Going to
        // the concept page first makes sure the wallpapers button is there; from the wallpapers
        // the button of the page under test can then be reached.
        Tap(L"ExtrMExt_BtConcept");
        Tap(L"ExtrMExt_BtWallpapers");
        if (std::wstring(c.page) != L"ExtrMExt_BtWallpapers")
            Tap(c.page);
        const std::wstring count = std::to_wstring(c.count);
        EXPECT_EQ(Label(), L"1/" + count);
        // One step back from item 1 must land on the last item and one step on must return to 1.
        // The pair also leaves the page on its first item, so the next case finds the counters as
        // it expects them.
        Tap(L"ExtrMExt_BtPrev");
        EXPECT_EQ(Label(), count + L"/" + count);
        wchar_t last[64];
        // Builds the name of the last thumbnail from the count: 14 on the concept page gives
        // ExtrMExt_BgConcept14. It must be visible while its item is shown and hidden again after
        // the step.
        std::swprintf(last, 64, c.thumbnail, c.count);
        EXPECT_TRUE(Shown(last)) << qmxcore::ToUtf8(last);
        Tap(L"ExtrMExt_BtNext");
        EXPECT_EQ(Label(), L"1/" + count);
        EXPECT_FALSE(Shown(last));
    }
}

// The action button of a locked item is disabled, as the lock says; every unlocked item and
// every other page has it enabled again.
TEST_F(ExtrasTest, LockedOrUnlistedItemsShowTheLockAndTheirActionDoesNothing) {
    const auto actionEnabled = [this] {
        return extras.GetChild(L"ExtrMExt_BtSetSaveEtc")->GetEnable() != 0;
    };
    CurrentUser.Name = L"Ann";
    Open();
    EXPECT_TRUE(actionEnabled());
    Tap(L"ExtrMExt_BtVideo");
    EXPECT_TRUE(Shown(L"ExtrMExt_BgLock")) << "rolik_intro not seen yet";
    EXPECT_FALSE(actionEnabled());
    // The tap goes to the place of the disabled button all the same: besides looking disabled, it
    // must start no film.
    Tap(L"ExtrMExt_BtSetSaveEtc");
    EXPECT_FALSE(extras.IsCutscenePlaying());
    CurrentUser.SeenRoliki = {L"rolik_intro", L""};
    // The profile was changed while the film page was open. The page is left and opened again, and
    // the lock must then follow the new list of films seen.
    Tap(L"ExtrMExt_BtWallpapers");
    EXPECT_TRUE(actionEnabled());
    Tap(L"ExtrMExt_BtVideo");
    EXPECT_FALSE(Shown(L"ExtrMExt_BgLock"));
    EXPECT_TRUE(actionEnabled());
    Tap(L"ExtrMExt_BtNext");  // the wharf's end, not seen yet
    EXPECT_TRUE(Shown(L"ExtrMExt_BgLock"));
    EXPECT_FALSE(actionEnabled());
    Tap(L"ExtrMExt_BtSetSaveEtc");
    EXPECT_FALSE(extras.IsCutscenePlaying());
    Tap(L"ExtrMExt_BtMusic");
    EXPECT_TRUE(actionEnabled());

    Tap(L"ExtrMExt_BtMinigames");
    // Two steps from item 1 lead to item 3. The check on the name ties that item to B9_MG, which
    // this profile has not passed, so the lock is expected.
    Taps(L"ExtrMExt_BtNext", 2);
    ASSERT_EQ(extras.GetMinigameNames().at(3), L"B9_MG");
    EXPECT_TRUE(Shown(L"ExtrMExt_BgLock"));
    EXPECT_FALSE(actionEnabled());
    Tap(L"ExtrMExt_BtSetSaveEtc");
    // A refused replay must leave no trace: no other screen asked for, no replay name in the
    // profile, and the extras still open.
    EXPECT_EQ(RequestedState, kScreenMainMenu);
    EXPECT_TRUE(CurrentUser.ReplayMiniGame.empty());
    EXPECT_TRUE(extras.GetVisible());
}

TEST_F(ExtrasTest, ASecondExportLeavesTheFirstCopyAndStillReportsIt) {
    Open();
    Tap(L"ExtrMExt_BtConcept");
    Tap(L"ExtrMExt_BtNext");
    Tap(L"ExtrMExt_BtSetSaveEtc");
    EXPECT_EQ(MessageText(), Text(L"t_gmsgwnd_msg_save_in_mdoc_suc"));
    const extras_fs::path copy = extras_fs::path(Documents()) / "QHTAS_Concept_2.jpg";
    const std::string original = testing_support::ReadFile(extras_fs::path(LW_SOURCE_DIR) /
                                                           "DataLoc/Concept/QHTAS_Concept_2.jpg");
    ASSERT_FALSE(original.empty());
    EXPECT_EQ(testing_support::ReadFile(copy), original);
    CloseMessage();
    // Other bytes are put in place of the first copy, so a second export that wrote the file would
    // be noticed. The stream is a temporary, closed at the end of this statement, so the text is
    // on disk before the next tap.
    std::ofstream(copy, std::ios::binary) << "the player's own picture";
    Tap(L"ExtrMExt_BtSetSaveEtc");
    EXPECT_EQ(MessageText(), Text(L"t_gmsgwnd_msg_save_in_mdoc_suc"));
    EXPECT_EQ(testing_support::ReadFile(copy), "the player's own picture");
}

// Saving a track said a picture was saved; a failure came under "Done"; a fresh home without
// a documents folder refused every save.
TEST_F(ExtrasTest, EachSaveMessageNamesWhatWasSavedAndAFailureIsTitledSo) {
    struct SCase {
        const wchar_t* page;
        const char* file;  // in the documents folder afterwards
        const wchar_t* saved;
        const wchar_t* failed;
    };
    // No desktop whose setting is known: the wallpaper is only saved.
    const SCase cases[] = {
        {L"ExtrMExt_BtWallpapers", "QHTAS_wallpaper_01_1280x800.jpg",
         L"t_gmsgwnd_msg_save_in_mdoc_suc", L"t_gmsgwnd_msg_save_failed"},
        {L"ExtrMExt_BtConcept", "QHTAS_Concept_1.jpg", L"t_gmsgwnd_msg_save_in_mdoc_suc",
         L"t_gmsgwnd_msg_save_failed"},
        {L"ExtrMExt_BtMusic", "Music_Track_1.ogg", L"t_gmsgwnd_msg_track_save_in_mdoc_suc",
         L"t_gmsgwnd_msg_track_save_failed"},
    };
    Open();
    for (const SCase& c : cases) {
        // Starts from the concept page, since the button of the page already open is hidden.
        // Without this the first case could not tap the wallpapers button.
        Tap(L"ExtrMExt_BtConcept");
        Tap(c.page);
        Tap(L"ExtrMExt_BtSetSaveEtc");
        EXPECT_EQ(message.GetTitle()->GetText(), Text(L"t_gmsgwnd_title_confirm")) << c.file;
        EXPECT_EQ(MessageText(), Text(c.saved)) << c.file;
        EXPECT_TRUE(extras_fs::exists(extras_fs::path(Documents()) / c.file)) << c.file;
        CloseMessage();
    }
    // The comparisons above take their expected texts from the same table. If both keys gave one
    // text, they would pass even with the wrong message shown, so the two texts are checked to
    // differ.
    EXPECT_NE(Text(L"t_gmsgwnd_msg_track_save_in_mdoc_suc"),
              Text(L"t_gmsgwnd_msg_save_in_mdoc_suc"));

    // A documents folder outside the home is never made: the save fails and says so.
    const std::string elsewhere = temp.Path() + "/elsewhere/Docs";
    extras_fs::create_directories(temp.Path() + "/home/.config");
    // The screen has stayed open since the saves that worked, and the settings file appears only
    // now. The failures below therefore also show that the documents folder is looked up at the
    // time of the save and not remembered from before.
    std::ofstream(temp.Path() + "/home/.config/user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"" << elsewhere << "\"\n";
    for (const SCase& c : cases) {
        Tap(L"ExtrMExt_BtConcept");
        Tap(c.page);
        // Emptied before each save, so the entry about the missing folder must come from this
        // case.
        qmxcore::CoreLog().ClearEntries();
        Tap(L"ExtrMExt_BtSetSaveEtc");
        EXPECT_EQ(message.GetTitle()->GetText(), Text(L"t_gmsgwnd_title_failed")) << c.file;
        EXPECT_NE(Text(L"t_gmsgwnd_title_failed"), Text(L"t_gmsgwnd_title_confirm"));
        EXPECT_EQ(MessageText(), Text(c.failed)) << c.file;
        EXPECT_TRUE(qmxcore::CoreLog().Contains(L"No documents folder")) << c.file;
        CloseMessage();
    }
    // Not even the parent folder may have been made on the way to the failure.
    EXPECT_FALSE(extras_fs::exists(temp.Path() + "/elsewhere"));
}

TEST_F(ExtrasTest, AMissingDocumentsFolderInTheHomeIsMadeAndLoggedAsInformation) {
    // Takes away the folder the constructor made. The home itself stays, and no settings file
    // names another place.
    extras_fs::remove_all(Documents());
    Open();
    Tap(L"ExtrMExt_BtConcept");
    qmxcore::CoreLog().ClearEntries();
    Tap(L"ExtrMExt_BtSetSaveEtc");
    EXPECT_EQ(MessageText(), Text(L"t_gmsgwnd_msg_save_in_mdoc_suc"));
    EXPECT_TRUE(extras_fs::exists(extras_fs::path(Documents()) / "QHTAS_Concept_1.jpg"));
    bool told = false;
    // Goes through the entries of this one save. Not one may be an error, and at least one must be
    // an information entry about the folder being created; told stays true once such an entry was
    // met.
    for (const qmxcore::SLogEntry& entry : qmxcore::CoreLog().Entries()) {
        EXPECT_NE(entry.severity, qmxcore::ELogSeverity::Error) << qmxcore::ToUtf8(entry.message);
        told = told || (entry.severity == qmxcore::ELogSeverity::Info &&
                        entry.message.find(L"Created the documents folder") != std::wstring::npos);
    }
    EXPECT_TRUE(told);
}

// The film page stepped through sixteen thumbnails for three films: thirteen stayed locked for
// ever. It steps through what its data lists, up to the highest item named.
TEST_F(ExtrasTest, TheFilmPageStepsThroughTheFilmsItsDataNames) {
    struct SCase {
        const char* cutscenes;
        int count;
    };
    // The count follows the highest number named, not how many rows there are: 1 and 3 give 3,
    // with item 2 a gap. Of 2 and 40 only the 2 counts, as 40 lies beyond what the page can show.
    // An empty list still gives 1.
    const SCase cases[] = {
        {R"(<Cutscene Number="1" NameCutscene="rolik_intro"/>)", 1},
        {R"(<Cutscene Number="1" NameCutscene="rolik_intro"/><Cutscene Number="3" NameCutscene="b"/>)",
         3},
        {R"(<Cutscene Number="2" NameCutscene="a"/><Cutscene Number="40" NameCutscene="b"/>)", 2},
        {"", 1},
    };
    const std::string xml = DemoExtrasXml();
    // 11 is the length of the opening tag, so the text between the two tags is replaced and the
    // tags themselves stay.
    const size_t from = xml.find("<Cutscenes>") + 11;
    const size_t to = xml.find("</Cutscenes>");
    for (const SCase& c : cases) {
        std::string fixture = xml;
        fixture.replace(from, to - from, c.cutscenes);
        CExtrasMenuExt window(&engine.core, nullptr);
        // The global refers to a window that lives for one turn of the loop. After the loop it is
        // set back to the fixture's own screen, so it does not outlast that window.
        ExtrasMenuExt = &window;
        ASSERT_GE(LoadFromText(window, fixture), 0) << c.cutscenes;
        EXPECT_EQ(window.GetItemCount(CExtrasMenuExt::kVideo), c.count) << c.cutscenes;
    }
    ExtrasMenuExt = &extras;
    // The demo's own: each film of its cut-scene table, each one the story plays.
    ASSERT_EQ(extras.GetItemCount(CExtrasMenuExt::kVideo), 3);
    const std::string steps =
        testing_support::ReadFile(extras_fs::path(LW_SOURCE_DIR) / "Data/Logic/Steps.xml");
    const std::string chapter = testing_support::ReadFile(extras_fs::path(LW_SOURCE_DIR) /
                                                          "DataLoc/Episodes/ep1_wharf.xml");
    for (int item = 1; item <= 3; ++item) {
        const std::string name = qmxcore::ToUtf8(extras.GetCutsceneNames().at(item));
        // A film counts as played by the story if Steps.xml holds its name as a Value, or if the
        // chapter file runs it as a Rolik with the name in par1. One of the two is enough.
        EXPECT_TRUE(steps.find("Value=\"" + name + "\"") != std::string::npos ||
                    chapter.find("<Run Type=\"Rolik\" par1=\"" + name + "\"") != std::string::npos)
            << name << " is played by the story";
    }
}

// The mini-game page titled its replays with inner codes ("B27 MG1") on a plain plate; films
// were "FILM 1". Each now carries a name of its own in both languages and a picture of its own.
TEST_F(ExtrasTest, EachFilmAndReplayHasANameInBothLanguagesAndAPictureOfItsOwn) {
    const extras_fs::path root(LW_SOURCE_DIR);
    const std::string english = testing_support::ReadFile(root / "DataLoc/Text/interface.xml");
    const std::string russian = testing_support::ReadFile(root / "DataLoc/Text/interface_ru.xml");
    // Cuts out what stands between the key's opening tag and the next closing tag. A key that is
    // absent gives an empty string, which the checks below report as a missing name.
    auto textOf = [](const std::string& file, const std::string& key) {
        const std::string open = "<Key Name=\"" + key + "\">";
        const size_t at = file.find(open);
        if (at == std::string::npos)
            return std::string();
        const size_t from = at + open.size();
        return file.substr(from, file.find("</Key>", from) - from);
    };
    struct SPage {
        int page;
        const char* key;
        const wchar_t* child;
        const char* texture;
    };
    const SPage pages[] = {
        {CExtrasMenuExt::kVideo, "t_extr_film_%i", L"ExtrMExt_BgVideo%i", "extr_video_%i.png"},
        {CExtrasMenuExt::kMinigames, "t_extr_minigame_%i", L"ExtrMExt_BgMinigame%i",
         "extr_minigame_%i.png"},
    };
    std::set<std::string> names;
    std::set<std::string> pictures;
    int items = 0;
    for (const SPage& page : pages) {
        // items runs on through both pages, while item starts at 1 on each: 3 films and 15
        // mini-games make the 18 expected at the end.
        for (int item = 1; item <= extras.GetItemCount(page.page); ++item, ++items) {
            char key[64], texture[64];
            wchar_t child[64];
            std::snprintf(key, 64, page.key, item);
            std::snprintf(texture, 64, page.texture, item);
            std::swprintf(child, 64, page.child, item);
            const std::string en = textOf(english, key);
            const std::string ru = textOf(russian, key);
            EXPECT_FALSE(en.empty()) << key;
            EXPECT_FALSE(ru.empty()) << key;
            EXPECT_NE(en, ru) << key << ": translated";
            // Inner codes such as B9_MG contain digits and underscores, so a name with either is
            // taken for a code that reached the player.
            for (const std::string& name : {en, ru})
                EXPECT_EQ(name.find_first_of("_0123456789"), std::string::npos) << name;
            // Equal entries fall together in a set, so at the end its size matches the number of
            // items only if no two are the same. The pictures go in by their contents, so one
            // image stored under two file names would be found as well.
            names.insert(en);
            EXPECT_EQ(qmxcore::ToUtf8(extras.GetChild(child)->GetText()), en) << key;
            pictures.insert(testing_support::ReadFile(root / "Data/Textures" / texture));
        }
    }
    EXPECT_EQ(items, 18);
    EXPECT_EQ(int(names.size()), items) << "no two share a name";
    EXPECT_EQ(int(pictures.size()), items) << "no two share a picture";
}

// The path came from the current folder and was cut at 258 characters.
TEST_F(ExtrasTest, TheItemPathComesFromTheDataRootWhateverItsLength) {
    // Two folders of 120 letters are used because a single name that long would pass the usual
    // file name limit of 255. Together with the slashes they make 242 characters, and the 36 of
    // the picture's own path bring it to 278, over 258 even before the scratch folder's path is
    // added.
    const std::string longRoot =
        temp.Path() + "/" + std::string(120, 'a') + "/" + std::string(120, 'b');
    extras_fs::create_directories(longRoot + "/DataLoc/Concept");
    extras_fs::copy_file(extras_fs::path(LW_SOURCE_DIR) / "DataLoc/Concept/QHTAS_Concept_1.jpg",
                         longRoot + "/DataLoc/Concept/QHTAS_Concept_1.jpg");
    // The root moves after SetUp has loaded the windows, as the new one holds nothing but a single
    // picture. The path read below must therefore be worked out from the root in force now.
    engine.core.GetFileSystem()->SetRootFolder(qmxcore::FromUtf8(longRoot));
    Open();
    Tap(L"ExtrMExt_BtConcept");
    const std::string path = qmxcore::ToUtf8(extras.GetItemPath());
    EXPECT_EQ(path, longRoot + "/DataLoc/Concept/QHTAS_Concept_1.jpg");
    EXPECT_GT(path.size(), 258u);
    Tap(L"ExtrMExt_BtSetSaveEtc");
    EXPECT_TRUE(extras_fs::exists(extras_fs::path(Documents()) / "QHTAS_Concept_1.jpg"));
}

TEST_F(ExtrasTest, EscEndsACutsceneAndTheMenuSoundsComeBack) {
    CurrentUser.SeenRoliki = {L"rolik_intro"};
    // The menu sounds run before the film starts. Otherwise their silence during the film would
    // prove nothing.
    PlayMenuSounds();
    Open();
    Tap(L"ExtrMExt_BtVideo");
    Tap(L"ExtrMExt_BtSetSaveEtc");
    ASSERT_TRUE(extras.IsCutscenePlaying());
    // Set for as long as the extras play the film, and back to 0 after Esc. The film object
    // belongs to the whole game, so the screen must leave it as it was.
    EXPECT_EQ(intro.KeepMusic, 1);
    Steps(30);
    EXPECT_TRUE(extras.IsCutscenePlaying());
    for (const wchar_t* sound : kMenuSounds)
        EXPECT_FALSE(sounds->IsPlaying(sound)) << qmxcore::ToUtf8(sound);
    KeyTap(qmxcore::kVkEscape);
    EXPECT_FALSE(extras.IsCutscenePlaying());
    EXPECT_EQ(intro.KeepMusic, 0);
    EXPECT_EQ(intro.VolumeAmbienBack, 0.0f);
    for (const wchar_t* sound : kMenuSounds)
        EXPECT_TRUE(sounds->IsPlaying(sound)) << qmxcore::ToUtf8(sound);
}

TEST_F(ExtrasTest, AReplayKeepsTheProfileAsideAndAsksForTheGame) {
    CurrentUser.Name = L"Ann";
    CurrentUser.StepName = L"Step_003";
    // Having passed the mini-game is what unlocks its replay; compare the lock test, where the
    // profile lacks it.
    CurrentUser.PassedMiniGames = {L"B9_MG"};
    Open();
    Tap(L"ExtrMExt_BtMinigames");
    Taps(L"ExtrMExt_BtNext", 2);
    EXPECT_FALSE(Shown(L"ExtrMExt_BgLock"));
    Tap(L"ExtrMExt_BtSetSaveEtc");
    EXPECT_EQ(RequestedState, kScreenGame);
    // The replay moves the profile to the step of the mini-game, from Step_003 to Step_007. The
    // backup keeps Step_003 and no replay name, which shows it was taken before the profile was
    // changed.
    EXPECT_EQ(CurrentUser.StepName, L"Step_007");
    EXPECT_EQ(CurrentUser.ReplayMiniGame, L"B9_MG");
    EXPECT_EQ(CurrentUserBackup.StepName, L"Step_003");
    EXPECT_TRUE(CurrentUserBackup.ReplayMiniGame.empty());
    EXPECT_FALSE(extras.GetVisible());
    // The screen is hidden but still counts as open, unlike after the menu button, which clears
    // the flag. SetVisible then brings it back with page and item kept, where Show would start
    // again at the first wallpaper.
    EXPECT_TRUE(CurrentUser.ExtrasOpen);
    // Shown again by the game controller, it stands on the mini-game it was left on.
    extras.SetVisible(1);
    EXPECT_EQ(extras.GetPage(), CExtrasMenuExt::kMinigames);
    EXPECT_EQ(Label(), L"3/15");
}

TEST_F(ExtrasTest, ReopeningShowsTheWallpapersAndEveryPagesFirstItem) {
    Open();
    // Two pages are left away from their first item, concept on 4 (1 + 3) and mini-games on 2, so
    // the reset must reach pages that are not open at the time.
    Tap(L"ExtrMExt_BtConcept");
    Taps(L"ExtrMExt_BtNext", 3);
    Tap(L"ExtrMExt_BtMinigames");
    Tap(L"ExtrMExt_BtNext");
    Tap(L"ExtrMExt_BtMenu");
    EXPECT_FALSE(extras.GetVisible());
    EXPECT_FALSE(CurrentUser.ExtrasOpen);
    Open();
    EXPECT_EQ(extras.GetPage(), CExtrasMenuExt::kWallpapers);
    EXPECT_EQ(Label(), L"1/9");
    for (int page : {CExtrasMenuExt::kWallpapers, CExtrasMenuExt::kConcept, CExtrasMenuExt::kVideo,
                     CExtrasMenuExt::kMinigames})
        EXPECT_EQ(extras.GetShownItem(page), 1) << page;
    // The thumbnails of the items left behind must be hidden too; a reset of the counters alone
    // would leave them drawn.
    EXPECT_FALSE(Shown(L"ExtrMExt_BgConcept4"));
    EXPECT_FALSE(Shown(L"ExtrMExt_BgMinigame2"));
    EXPECT_TRUE(Shown(L"ExtrMExt_BgWallpaper1"));
    // The button of the open page gives way to its active plate.
    EXPECT_FALSE(Shown(L"ExtrMExt_BtWallpapers"));
    EXPECT_TRUE(Shown(L"ExtrMExt_BgBtActWallpapers"));
}

// A missing child was dereferenced; a bar missing or misnamed left the template empty.
TEST_F(ExtrasTest, AFileWithoutAChildOrTheBarFailsTheLoadNamingIt) {
    struct SCase {
        const char* from;
        const char* to;
        const wchar_t* logged;
    };
    const SCase cases[] = {
        {"Name=\"ExtrMExt_BgLock\"", "Name=\"Lock\"", L"No child ExtrMExt_BgLock"},
        {"Name=\"ExtrMExt_BgConcept14\"", "Name=\"Concept14\"", L"No child ExtrMExt_BgConcept14"},
        {"Name=\"ExtrMExt_BtPlay\"", "Name=\"Play\"", L"No child ExtrMExt_BtPlay"},
        {"Name=\"ExtrMExt_PrBMusic\"", "Name=\"ProgressMusic\"",
         L"No load _prbProgressMusic in ExtrasMenuExt."},
        {"<ProgressBar ", "<ProgressBarNot ", L"No load _prbProgressMusic in ExtrasMenuExt."},
        {"<Component>", "<Components>", L"No Component in ExtrasMenuExt."},
    };
    for (const SCase& c : cases) {
        std::string xml = ExtrasXmlWith(c.from, c.to);
        // The opening tag has been renamed, so the closing one must follow, or the text would fail
        // as malformed XML before the window ever looked for its component. 12 is the length of
        // the closing tag.
        if (std::string(c.from) == "<Component>")
            xml.replace(xml.find("</Component>"), 12, "</Components>");
        qmxcore::CoreLog().ClearEntries();
        CExtrasMenuExt window(&engine.core, nullptr);
        // A parse failure is negative as well, so this check alone would not tell the two apart.
        // The log entry looked for next shows that the load failed for the reason meant.
        EXPECT_LT(LoadFromText(window, xml), 0) << c.from;
        EXPECT_TRUE(qmxcore::CoreLog().Contains(c.logged)) << qmxcore::ToUtf8(c.logged);
    }
    ExtrasMenuExt = &extras;
}

TEST_F(ExtrasTest, MusicRowsFollowTheSplineAndTheButtonsReachEveryTrack) {
    Open();
    Tap(L"ExtrMExt_BtMusic");
    // One more frame on the music page before its rows are counted.
    Step();
    ASSERT_EQ(extras.GetTrackCount(), 8);
    // A row for every track: the last two were once reached by the buttons with no row shown.
    ASSERT_EQ(extras.GetMusicRowCount(), 8u);
    // A row holds the address of the track itself, not a copy, so the progress and playing state
    // it shows are the track's own. Row 0 belongs to track 1.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(extras.GetMusicRow(i)->GetValue(), &Track(int(i) + 1)) << i;
    EXPECT_EQ(Label(), L"1/8") << "the counter names the first track before any plays";
    EXPECT_EQ(extras_fs::path(qmxcore::ToUtf8(extras.GetItemPath())).filename(),
              "Music_Track_1.ogg");
    // Opening the page names a track but starts none; stepping or a row's play button does that.
    EXPECT_FALSE(sounds->IsPlaying(L"Music_Track_1"));
    Tap(L"ExtrMExt_BtPrev");
    EXPECT_EQ(extras.GetSelectedTrack(), 8) << "back from the first gives the last track";
    EXPECT_EQ(Label(), L"8/8");
    Step();
    ASSERT_EQ(extras.GetMusicRowCount(), 8u);
    EXPECT_TRUE(Track(8).Playing != 0) << "the last track plays on its own row";
    // From 8 back to 7: the new track starts and the old one stops in the same step, so two tracks
    // are not heard together.
    Tap(L"ExtrMExt_BtPrev");
    EXPECT_EQ(extras.GetSelectedTrack(), 7);
    EXPECT_TRUE(sounds->IsPlaying(L"Music_Track_7"));
    EXPECT_FALSE(sounds->IsPlaying(L"Music_Track_8"));
    Step();
    EXPECT_TRUE(Track(7).Playing != 0 && Track(8).Playing == 0);
    // From 7 the first tap gives 8 and the second wraps round to 1.
    Taps(L"ExtrMExt_BtNext", 2);
    EXPECT_EQ(Label(), L"1/8");
    EXPECT_TRUE(extras_fs::path(qmxcore::ToUtf8(extras.GetItemPath())).filename() ==
                "Music_Track_1.ogg");
}

TEST_F(ExtrasTest, PlayOnAnotherRowStopsTheFirstAndStartsItFromZero) {
    PlayMenuSounds();
    Open();
    Tap(L"ExtrMExt_BtMusic");
    Step();
    ClickRow(4, L"ExtrMExt_BtPlay");
    ASSERT_EQ(extras.GetSelectedTrack(), 5);
    // Lets track 5 get well under way, so that its position and progress going back to 0 below is
    // a real change.
    Steps(30);
    EXPECT_GT(Track(5).Progress, 0.0f);
    for (const wchar_t* sound : kMenuSounds)
        EXPECT_FALSE(sounds->IsPlaying(sound)) << qmxcore::ToUtf8(sound);
    ClickRow(1, L"ExtrMExt_BtPlay");
    EXPECT_EQ(extras.GetSelectedTrack(), 2);
    EXPECT_EQ(Label(), L"2/8");
    EXPECT_EQ(Track(5).Playing, 0);
    EXPECT_EQ(Track(5).Position, 0.0f);
    EXPECT_EQ(Track(5).Progress, 0.0f);
    EXPECT_EQ(Track(2).Playing, 1);
    EXPECT_LT(Track(2).Position, 0.2f) << "from 0, a frame or two in";
    EXPECT_FALSE(sounds->IsPlaying(L"Music_Track_5"));
    EXPECT_TRUE(sounds->IsPlaying(L"Music_Track_2"));
    // Stop on its row ends it and gives the menu its sounds.
    ClickRow(1, L"ExtrMExt_BtStop");
    EXPECT_EQ(Track(2).Playing, 0);
    EXPECT_FALSE(sounds->IsPlaying(L"Music_Track_2"));
    for (const wchar_t* sound : kMenuSounds)
        EXPECT_TRUE(sounds->IsPlaying(sound)) << qmxcore::ToUtf8(sound);
}

// The demo screen with music rows that once played another row's track (a number past the
// count, a number or a sound taken twice) or showed an empty title.
class ExtrasOtherTracksTest : public ExtrasTest {
protected:
    // Replaces the base SetUp instead of calling it, because that would load the screen from the
    // unchanged demo file. No film is registered here, so tests on this fixture must not start
    // one.
    void SetUp() override {
        Load(message, L"Data\\Interface\\GameMessageWindow.xml");
        ASSERT_GE(overlay.Load(L"Data\\Interface\\RolikInterfaceMenu.xml", 1, 0), 0);
        GameMsgWnd = &message;
        RolikInterfaceMenu = &overlay;
        ExtrasMenuExt = &extras;
        const std::string rows =
            testing_support::ReadFile(extras_fs::path(LW_SOURCE_DIR) /
                                      "tests/fixtures/extras/music_rows_of_other_tracks.xml");
        const std::string open = "<MusicTracks>", close = "</MusicTracks>";
        std::string xml = DemoExtrasXml();
        const size_t from = xml.find(open), to = xml.find(close);
        const size_t rowsFrom = rows.find(open), rowsTo = rows.find(close);
        ASSERT_TRUE(from != std::string::npos && rowsFrom != std::string::npos);
        // Copies from the opening tag up to, but not including, the closing one on both sides, so
        // the closing tag of the demo file stays and ends the new rows.
        xml.replace(from, to - from, rows.substr(rowsFrom, rowsTo - rowsFrom));
        // Cleared before the load and not after it as in the base: the refusals written while
        // loading are what the test reads.
        qmxcore::CoreLog().ClearEntries();
        ASSERT_GE(LoadFromText(extras, xml), 0);
    }
};

TEST_F(ExtrasOtherTracksTest, EveryRowShownPlaysItsOwnTrackAndTheRestAreTold) {
    for (const wchar_t* why : {L"its Number 2 is the track of row", L"t_no_such_title has no text",
                               L"Music_Track_1 is track 1's", L"its Number 6 leaves out track 4",
                               L"its Number 12 leaves out track 4"})
        EXPECT_TRUE(qmxcore::CoreLog().Contains(why)) << qmxcore::ToUtf8(why);
    // Five refusals in all, one for each reason above, so no further row was turned away
    // unnoticed.
    EXPECT_EQ(qmxcore::CoreLog().Count(L"Music track in extras fixture, row "), 5);
    Open();
    Tap(L"ExtrMExt_BtMusic");
    Step();
    ASSERT_EQ(extras.GetTrackCount(), 3);
    ASSERT_EQ(extras.GetMusicRowCount(), 3u);
    for (size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // The viewer stores a plain void pointer. The cast is right because the screen puts
        // addresses of SMusicTrack there.
        const auto* track = static_cast<const SMusicTrack*>(extras.GetMusicRow(row)->GetValue());
        ASSERT_NE(track, nullptr);
        EXPECT_FALSE(extras.LookUpText(L"k_extras", track->TitleName).empty()) << "a title shown";
        ClickRow(row, L"ExtrMExt_BtPlay");
        Step();
        EXPECT_EQ(extras.GetSelectedTrack(), int(row) + 1);
        EXPECT_EQ(track->Playing, 1) << "its own track plays";
        EXPECT_TRUE(sounds->IsPlaying(track->LoadName));
        // The tracks are played one after another without a stop in between, so this also shows
        // that starting one ends the one before.
        for (int other = 1; other <= 3; ++other) {
            if (other != int(row) + 1) {
                EXPECT_EQ(Track(other).Playing, 0) << other;
            }
        }
    }
}

TEST_F(ExtrasTest, AFinishedTrackKeepsProgressOneUntilThePageOrScreenIsLeft) {
    Open();
    Tap(L"ExtrMExt_BtMusic");
    Tap(L"ExtrMExt_BtNext");
    const float duration = Track(2).Duration;
    ASSERT_GT(duration, 0.0f);
    float last = 0.0f;
    // Runs for the whole length of the track and ten frames more, so the end is passed even with
    // rounding. At no frame may the progress fall, which it would if the track began again.
    for (int i = 0; i < int(duration / kMenuDt) + 10; ++i) {
        Step();
        EXPECT_GE(Track(2).Progress, last);
        last = Track(2).Progress;
    }
    EXPECT_EQ(Track(2).Progress, 1.0f);
    // Playing stays 1 after the end: it is cleared when the track is stopped or left, not when the
    // sound runs out.
    EXPECT_EQ(Track(2).Playing, 1);
    EXPECT_EQ(extras.GetProgressBar()->GetProgress(), 0.0f) << "the template keeps its own";

    Tap(L"ExtrMExt_BtConcept");
    EXPECT_EQ(Track(2).Playing, 0);
    EXPECT_EQ(Track(2).Progress, 0.0f);
    for (const wchar_t* sound : kMenuSounds)
        EXPECT_TRUE(sounds->IsPlaying(sound)) << qmxcore::ToUtf8(sound);

    // Silences the menu sounds by hand, so the check at the end cannot pass on sounds still
    // running from here.
    for (const wchar_t* sound : kMenuSounds)
        sounds->Stop(sound, 0.0f);
    Tap(L"ExtrMExt_BtMusic");
    Tap(L"ExtrMExt_BtNext");
    ASSERT_EQ(extras.GetSelectedTrack(), 3) << "the page keeps its choice while the screen is open";
    EXPECT_TRUE(sounds->IsPlaying(L"Music_Track_3"));
    Tap(L"ExtrMExt_BtMenu");
    EXPECT_FALSE(sounds->IsPlaying(L"Music_Track_3"));
    EXPECT_EQ(Track(3).Playing, 0);
    for (const wchar_t* sound : kMenuSounds)
        EXPECT_TRUE(sounds->IsPlaying(sound)) << qmxcore::ToUtf8(sound);
}

// Rows ran past the tracks, a failed spline was still asked for points, a length of 0
// divided by zero (such a track is now left out when the file is read).
TEST_F(ExtrasTest, RowsNeverPassTheTracksOrTheSplineAndALengthOfZeroIsOver) {
    std::string xml = DemoExtrasXml();
    const size_t from = xml.find("      <MusicTrack Number=\"4\"");
    const size_t to = xml.find("    </MusicTracks>");
    // Cuts everything from track 4 to the end of the list, which leaves tracks 1 to 3. The length
    // of 13 changed next is that of track 2, and 19 is the number of characters in the text
    // replaced.
    xml.erase(from, to - from);
    xml.replace(xml.find("MTrackDuration=\"13\""), 19, "MTrackDuration=\"0\"");
    CExtrasMenuExt three(&engine.core, nullptr);
    ExtrasMenuExt = &three;
    ASSERT_GE(LoadFromText(three, xml), 0);
    three.Show(0);
    three.OpenPage(CExtrasMenuExt::kMusic);
    Step(three);
    // The track of no length is told and left out, and track 3 with it: its row would have
    // had a number past the count, and its Play the track played before.
    EXPECT_EQ(three.GetTrackCount(), 1);
    EXPECT_EQ(three.GetMusicRowCount(), 1u);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"refused: its MTrackDuration"));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"refused: its Number 3 leaves out track 2"));

    // Without the row points the page shows no rows and still plays: a data folder whose
    // models lack the point file.
    const extras_fs::path root = temp.Root() / "root";
    // Models is a real folder that receives just the one model file, while the other data folders
    // are links to the demo's. The point file is thus the one thing the screen will look for in
    // vain.
    extras_fs::create_directories(root / "Data/Models");
    for (const char* folder : {"Data/Interface", "Data/Textures", "DataLoc"})
        extras_fs::create_directory_symlink(extras_fs::path(LW_SOURCE_DIR) / folder, root / folder);
    extras_fs::copy_file(extras_fs::path(LW_SOURCE_DIR) / "Data/Models/Extras.qmxm",
                         root / "Data/Models/Extras.qmxm");
    // A second engine with the new root, sharing the fixture's clock so that Step moves its time
    // too. The window is declared after it and so is destroyed before its engine.
    CDemoEngine bare(qmxcore::FromUtf8(root.string()));
    bare.core.SetClock(&ExtrasClock());
    qmxcore::CoreLog().ClearEntries();
    CExtrasMenuExt pointless(&bare.core, nullptr);
    ExtrasMenuExt = &pointless;
    ASSERT_GE(LoadFromText(pointless, DemoExtrasXml()), 0);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Load from Extras_window.QMXP model Track_spline_6"));
    pointless.Show(0);
    pointless.OpenPage(CExtrasMenuExt::kMusic);
    Step(pointless);
    EXPECT_EQ(pointless.GetMusicRowCount(), 0u);
    // Steps on from track 1 without a mouse, as no row is there to click. The selection must reach
    // track 2 although nothing is drawn for it.
    pointless.StepShownItem(true);
    Step(pointless);
    EXPECT_EQ(pointless.GetSelectedTrack(), 2);
    ExtrasMenuExt = &extras;
}

}  // namespace
}  // namespace interface_test
