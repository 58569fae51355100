// The diary, the map and the library over the wharf: each opens behind its own fade while
// the scene's sounds pause, closes back into the level, or hands over to the next window
// the panel asked for without the sounds resuming in between; the Esc menu and the guide
// come and go over them.
#include <filesystem>

#include "EpisodModesWorld.h"
#include "qmxsound/SoundSystem.h"

namespace modes_test {
namespace {

class EpisodWindowsTest : public EpisodModesTest {
protected:
    EpisodWindowsTest() {
        Dnevnik = &diary;
        Map = &map;
        Library = &library;
    }
    // Opens the window through the chapter and lets its opening fade end.
    void OpenShown(int window) {
        Open(window);
        episod.Render();
        Fades(window).push_back(1);
        Frames(1);
        ASSERT_EQ(episod.Mode, ShownMode(window));
    }
    void Open(int window) {
        if (window == EM_Diary)
            episod.OpenDiary();
        else if (window == EM_Map)
            episod.OpenMap();
        else
            episod.OpenLibrary();
    }
    void Close(int window) {
        if (window == EM_Diary)
            episod.CloseDiary();
        else if (window == EM_Map)
            episod.CloseMap();
        else
            episod.CloseLibrary();
    }
    std::deque<int>& Fades(int window) {
        return window == EM_Diary ? diary.fades : window == EM_Map ? map.fades : library.fades;
    }
    static int ShownMode(int window) { return window; }
    static std::wstring Name(int window) {
        return window == EM_Diary ? L"diary" : window == EM_Map ? L"map" : L"library";
    }

    CScriptedWindow<CDnevnik> diary{&data.core, L"diary"};
    CScriptedMap map{&data.core, L"map"};
    CScriptedWindow<CLibrary> library{&data.core, L"library"};
};

TEST_F(EpisodWindowsTest, EachWindowOpensAndClosesBackIntoTheLevel) {
    struct SCase {
        int window;
        int opening;
        int closing;
        bool openingSound;
        TCalls afterClosing;  // between the closing fade's end and the sounds resuming
    };
    const SCase cases[] = {
        {EM_Diary, EM_DiaryIn, EM_DiaryOut, true, {}},
        {EM_Map, EM_MapIn, EM_MapOut, true, {L"map: RunPendingAction"}},
        {EM_Library, EM_LibraryIn, EM_LibraryOut, false, {}},
    };
    StartOnWharf();
    for (const SCase& c : cases) {
        SCOPED_TRACE(Name(c.window).c_str());
        Log().clear();
        Open(c.window);
        EXPECT_EQ(From(L"episod"), TCalls{L"Pause"});
        EXPECT_EQ(episod.RequestedMode, c.opening);
        episod.Render();
        EXPECT_EQ(episod.Mode, c.opening);
        EXPECT_TRUE(Logged(Name(c.window) + L": Open"));

        // The opening lasts until the window's fade says it is done.
        Fades(c.window) = {0, 0, 1};
        Frames(2);
        EXPECT_EQ(episod.Mode, c.opening);
        Frames(1);
        EXPECT_EQ(episod.Mode, c.window);

        // The player closes it (its update answers non-zero): the closing starts at once.
        (c.window == EM_Diary ? diary.closes
         : c.window == EM_Map ? map.closes
                              : library.closes) = {0, 1};
        Frames(1);
        EXPECT_EQ(episod.Mode, c.window);
        episod.Update(kDt, nullptr);
        EXPECT_EQ(episod.Mode, c.closing);
        episod.Render();

        Log().clear();
        Fades(c.window) = {0, 1};
        Frames(1);
        EXPECT_EQ(episod.Mode, c.closing);
        Frames(1);
        EXPECT_EQ(episod.Mode, EM_Level);
        TCalls expected = c.afterClosing;
        expected.push_back(L"episod: UnPause");
        TCalls seen;
        for (const std::wstring& entry : Log())
            if (entry.find(L": Render") == std::wstring::npos)
                seen.push_back(entry);
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(EpisodWindowsTest, TheOpeningSoundOfTheDiaryAndTheMap) {
    // The demo has no diary sounds yet: a tick stands in for the opening one.
    std::filesystem::create_directories(data.temp.Native("Sounds"));
    std::filesystem::copy_file(
        std::filesystem::path(LW_SOURCE_DIR) / "DataLoc/Sounds/demo_tick.wav",
        data.temp.Native("Sounds/demo_tick.wav"));
    data.temp.Write("Sounds/Sounds.xml",
                    R"(<Sounds><Sound Name="I_Otkrytie_dnevnika" File="demo_tick.wav"/></Sounds>)");
    qmxsound::CSoundSystem& sound = *data.core.GetSoundSystem();
    sound.Init(4);
    ASSERT_TRUE(sound.Load(data.temp.WPath() + L"/Sounds/Sounds.xml"));
    StartOnWharf();
    struct SCase {
        int window;
        bool sound;
    };
    for (const SCase c : {SCase{EM_Diary, true}, SCase{EM_Map, true}, SCase{EM_Library, false}}) {
        SCOPED_TRACE(Name(c.window).c_str());
        sound.Stop(L"I_Otkrytie_dnevnika");
        Open(c.window);
        EXPECT_EQ(sound.IsPlaying(L"I_Otkrytie_dnevnika"), c.sound);
        episod.RequestedMode = EM_Level;
    }
}

TEST_F(EpisodWindowsTest, TheMapOpenedOverTheDiaryFollowsItsClosingWithoutResuming) {
    struct SCase {
        int open;
        int next;
    };
    const SCase cases[] = {
        {EM_Diary, EM_Map},   {EM_Diary, EM_Library}, {EM_Map, EM_Diary},
        {EM_Map, EM_Library}, {EM_Library, EM_Map},   {EM_Library, EM_Diary},
    };
    StartOnWharf();
    for (const SCase& c : cases) {
        SCOPED_TRACE(Name(c.open) + L" then " + Name(c.next));
        OpenShown(c.open);
        Log().clear();
        // What the panel does when the other window's button is pressed.
        episod.FollowUpMode = c.next - 1;  // the next window's opening mode
        Close(c.open);
        EXPECT_EQ(episod.Mode, c.open + 1);  // closing
        EXPECT_TRUE(Logged(Name(c.open) + L": Close"));
        Fades(c.open).push_back(1);
        Frames(1);
        EXPECT_EQ(episod.Mode, c.next - 1);
        EXPECT_TRUE(Logged(Name(c.next) + L": Open"));
        EXPECT_EQ(episod.FollowUpMode, EM_None);
        EXPECT_FALSE(Logged(L"episod: UnPause"));
        EXPECT_TRUE(Logged(L"episod: Pause"));
        // It closes without a follow-up: the level and its sounds come back.
        Fades(c.next).push_back(1);
        Frames(1);
        Close(c.next);
        Fades(c.next).push_back(1);
        Frames(1);
        EXPECT_EQ(episod.Mode, EM_Level);
        EXPECT_EQ(From(L"episod").back(), L"UnPause");
    }
}

TEST_F(EpisodWindowsTest, TheEscMenuOverTheDiaryReturnsToItAtTheNextFrame) {
    StartOnWharf();
    OpenShown(EM_Diary);
    struct SCase {
        bool guide;
        int result;
    };
    for (const SCase c : {SCase{false, 2}, SCase{true, 3}}) {
        SCOPED_TRACE(c.guide);
        EXPECT_TRUE(c.guide ? episod.OpenGuide() : episod.OpenEscMenu());
        episod.Render();
        EXPECT_EQ(episod.Mode, c.guide ? EM_Guide : EM_EscMenu);
        EXPECT_EQ(episod.SavedMode, EM_Diary);
        Log().clear();
        EXPECT_EQ(episod.Update(kDt, nullptr), c.result);
        episod.Render();
        // The diary stays drawn under the menu, and is the mode again after this frame.
        EXPECT_EQ(From(L"diary"), TCalls{L"Render"});
        EXPECT_EQ(episod.Mode, EM_Diary);
        EXPECT_EQ(Frames(1), 0);
        EXPECT_EQ(From(L"diary"), (TCalls{L"Render", L"Render"}));
        EXPECT_EQ(episod.RestoreSavedMode(), true);
    }
}

TEST_F(EpisodWindowsTest, WhileAWindowOpensOrClosesTheLevelIsDrawnWithoutItsPanel) {
    StartOnWharf();
    episod.OpenDiary();
    episod.Render();
    Log().clear();
    panel.renders = 0;
    Frames(1);
    EXPECT_EQ(From(L"Back_Wharf.xml"), TCalls{L"RenderWithoutPanel"});
    EXPECT_EQ(From(L"diary"), TCalls{L"Render"});
    // The episode draws the panel once over the window; the level drew none.
    EXPECT_EQ(panel.renders, 1);
    diary.fades.push_back(1);
    Frames(1);
    Log().clear();
    Frames(1);
    EXPECT_TRUE(From(L"Back_Wharf.xml").empty());
    EXPECT_EQ(From(L"diary"), TCalls{L"Render"});
}

// A window the game did not load must not hold the chapter: its modes pass straight
// through back into the level, and the sounds resume.
TEST_F(EpisodWindowsTest, AMissingWindowPassesThroughIntoTheLevel) {
    Dnevnik = nullptr;
    StartOnWharf();
    episod.OpenDiary();
    episod.Render();
    EXPECT_EQ(episod.Mode, EM_DiaryIn);
    Frames(3);
    EXPECT_EQ(episod.Mode, EM_Level);
    EXPECT_EQ(From(L"episod"), (TCalls{L"Pause", L"UnPause"}));
}

}  // namespace
}  // namespace modes_test
