// Every menu and window of the interface: created and loaded at start-up, laid out again
// after a display change.
#include <string>

#include "EngineGlobals.h"
#include "Game.h"
#include "GameParts.h"
#include "Interface/BadWindowModeMenu.h"
#include "Interface/BeyondMenu.h"
#include "Interface/BonusDisableMenu.h"
#include "Interface/CreditsMenu.h"
#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/GameMsgWnd.h"
#include "Interface/GamePanel.h"
#include "Interface/GuideWnd.h"
#include "Interface/HintMenu.h"
#include "Interface/Library.h"
#include "Interface/MainMenu.h"
#include "Interface/Map.h"
#include "Interface/NoSoundMenu.h"
#include "Interface/OptionsMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Interface/SaveFailedNotice.h"
#include "Interface/SaveOptionsMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Interface/UserDeleteMenu.h"
#include "Interface/UserDestroyMenu.h"
#include "Interface/UserExistMenu.h"
#include "Interface/UserMenu.h"
#include "Interface/UserNameMenu.h"
#include "Interface/UserNameMenuMnogo.h"
#include "Interface/WallpaperMenu.h"
#include "Interface/WarningMenu.h"
#include "Interface/WinMenu.h"
#include "LoadingStep.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"

namespace {

// Keeps the windows in global pointers that the rest of the game shares and CGame::Release
// deletes. LoadInterface makes the main menu first, then walks a table of windows start-up cannot
// do without, and ends with two it can; between them LoadingStep may ask for a stop.
// ReInitInterface later goes over the same pointers, passes over null ones, and logs a failure
// without stopping. The game core must exist before the first window is made, since each
// constructor takes it.
constexpr const char* kGameInterfaceSource = "Source/GameInterface";

void InterfaceError(int line, const wchar_t* text) {
    gameparts::LogError(kGameInterfaceSource, line, text);
}

// Returns a temporary string: L"Map.xml" gives Data\Interface\Map.xml. Callers take c_str() inside
// the Load call itself, where the temporary lives until Load returns; a pointer kept longer would
// dangle.
std::wstring InterfaceFile(const wchar_t* file) {
    return std::wstring(L"Data\\Interface\\") + file;
}

// Creates the window with the game core and no parent and loads it; false when the load
// fails (the window stays for the release).
template <typename T>
bool CreateWindow(T*& window, const wchar_t* file, uint32_t flags) {
    // The old window goes first, so a repeated load replaces it instead of leaking it. The pointer
    // must be null or valid on entry. As it is a reference to the global, the new window is
    // already reachable there while its Load runs.
    delete window;
    window = new T(mGameCore, nullptr);
    return window->Load(InterfaceFile(file).c_str(), flags, 0) >= 0;
}

// A window start-up can do without: on failure it is deleted and stays null.
template <typename T>
void CreateOptionalWindow(T*& window, const wchar_t* file) {
    // After a failed load the pointer is null, so code that uses DataWindow or BadWindowModeMenu
    // has to check it, as ReInitWindow does.
    if (!CreateWindow(window, file, 9)) {
        delete window;
        window = nullptr;
    }
}

// The hint window's constructor takes only the core and its Load only the file, so CreateWindow
// does not fit it. Success differs too: here 0 is a failure, while CreateWindow accepts it. Three
// separate windows are made from the one xml file.
bool CreateHintMenu(CHintMenu*& hint) {
    delete hint;
    hint = new CHintMenu(mGameCore);
    return hint->Load(InterfaceFile(L"HintMenu.xml").c_str()) > 0;
}

// One row of the start-up table. A row holds plain data and a plain function pointer, so its
// lambda can capture nothing; that works because the window pointers are globals.
struct SWindowLoad {
    bool (*create)();
    // Logged when create returns false. It is the text that tells one row's failure from
    // another's.
    const wchar_t* failure;
    // When false, the next row follows with no LoadingStep between, so a close of the loading
    // screen is noticed only after that next row. WarningMenu's row is the one that does this.
    bool step;
};

}  // namespace

// Returns 0 as soon as a required window fails or a loading step asks for a stop. Windows made up
// to then stay in their pointers, and CGame::Release deletes them. A stop by LoadingStep is not
// logged here; the caller's StageError decides whether it counts as an error.
int CGame::LoadInterface() {
    // The table's order is the start-up order; each row's failure stops start-up.
    const SWindowLoad rows[] = {
        {[] { return CreateWindow(UserMenu, L"UserMenu.xml", 9); }, L"Load user menu.", true},
        {[] { return CreateWindow(UserNameMenu, L"UserNameMenu.xml", 9); }, L"Load user name menu.",
         true},
        {[] { return CreateWindow(UserDeleteMenu, L"UserDeleteMenu.xml", 9); },
         L"Load user delete menu.", true},
        {[] { return CreateWindow(UserExistMenu, L"UserExistMenu.xml", 9); },
         L"Load user exist menu.", true},
        {[] { return CreateWindow(UserNameMenuMnogo, L"UserNameMenuMnogo.xml", 9); },
         L"Load user name menu mnogo.", true},
        {[] { return CreateWindow(OptionsMenu, L"OptionsMenu.xml", 9); }, L"Load options menu.",
         true},
        {[] { return CreateWindow(SaveOptionsMenu, L"SaveOptionsMenu.xml", 9); },
         L"Load save options menu.", true},
        {[] { return CreateWindow(SelectDifficultyMenu, L"SelectDifficultyMenu.xml", 9); },
         L"Load select difficulty menu.", true},
        {[] { return CreateWindow(EscMenu, L"EscMenu.xml", 9); }, L"Load esc menu.", true},
        {[] { return CreateWindow(CreditsMenu, L"CreditsMenu.xml", 9); }, L"Load credits menu.",
         true},
        {[] { return CreateWindow(ExitMenu, L"ExitMenu.xml", 9); }, L"Load exit menu.", true},
        {[] { return CreateWindow(GamePanel, L"GamePanel.xml", 9); }, L"Load game panel.", true},
        {[] { return CreateHintMenu(HintMenu); }, L"Load hint menu", true},
        {[] { return CreateHintMenu(HintMenuRegion); }, L"Load hint menu", true},
        {[] { return CreateHintMenu(HintMenuMiniGame); }, L"Load hint menu", true},
        {[] { return CreateWindow(Dnevnik, L"Dnevnik.xml", 9); }, L"Load Dnevnik menu", true},
        {[] { return CreateWindow(Library, L"Library.xml", 9); }, L"Load Library menu", true},
        {[] { return CreateWindow(Map, L"Map.xml", 9); }, L"Load Map menu", true},
        {[] { return CreateWindow(RolikInterfaceMenu, L"RolikInterfaceMenu.xml", 1); },
         L"Load RolikInterfaceMenu", true},
        {[] { return CreateWindow(UserDestroyMenu, L"UserDestroyMenu.xml", 9); },
         L"Load UserDestroyMenu", true},
        {[] { return CreateWindow(NoSoundMenu, L"NoSound.xml", 9); }, L"Load NoSoundMenu", true},
        {[] { return CreateWindow(BeyondMenu, L"BeyondMenu.xml", 9); }, L"Load BeyondMenu", true},
        {[] { return CreateWindow(BonusDisableMenu, L"BonusDisable.xml", 9); },
         L"Load BonusDisableMenu", true},
        {[] { return CreateWindow(PlayMenu, L"PlayMenu.xml", 9); }, L"Load PlayMenu", true},
        {[] { return CreateWindow(WarningMenu, L"WarningMenu.xml", 9); }, L"Load WarningMenu",
         false},
        {[] { return CreateWindow(WinMenu, L"WinMenu.xml", 9); }, L"Load WinMenu", true},
        {[] { return CreateWindow(WallpaperMenu, L"WallpaperOkMenu.xml", 9); },
         L"Load WallpaperMenu", true},
        {[] { return CreateWindow(ExtrasMenuExt, L"ExtrasMenuExt.xml", 9); },
         L"Load ExtrasExt menu", true},
        {[] { return CreateWindow(GameMsgWnd, L"GameMessageWindow.xml", 9); },
         L"Load GameMessageWindow", true},
        {[] { return CreateWindow(GuideWnd, L"GuideWnd.xml", 9); }, L"Load GuideWnd", true},
    };
    // The user name is refreshed here before any player is chosen. SelectCurrentUser, which runs
    // after the whole interface is loaded, refreshes it again with the real one.
    if (!CreateWindow(MainMenu, L"MainMenu.xml", 3)) {
        InterfaceError(__LINE__, L"Load main menu.");
        return 0;
    }
    MainMenu->RefreshUserName();
    if (!LoadingStep()) {
        return 0;
    }
    for (const SWindowLoad& row : rows) {
        if (!row.create()) {
            // __LINE__ is the same for each row, so the log points to the window by the row's text
            // alone.
            InterfaceError(__LINE__, row.failure);
            return 0;
        }
        // The flag is tested first, so a row without a step never calls LoadingStep.
        if (row.step && !LoadingStep()) {
            return 0;
        }
    }
    CreateOptionalWindow(DataWindow, L"DataWindow.xml");
    CreateOptionalWindow(BadWindowModeMenu, L"BadWindowMode.xml");
    // One step covers both optional windows. Their failures do not reach this result, but a stop
    // asked for here still ends start-up.
    return LoadingStep();
}

namespace {

// A window fails with a negative status; the hint windows always answer 0, a success.
template <typename T>
void ReInitWindow(T* window, const wchar_t* failure, int line) {
    // A null window is passed over, which covers the optional ones that failed to load. A failure
    // is only logged, so one bad window does not keep the rest from being laid out.
    if (window && window->ReInit() < 0) {
        InterfaceError(line, failure);
    }
}

}  // namespace

// Returns 1 whatever fails; failures show only in the log. The display states call this before
// they copy NewRenderParams into RenderParams, so code run from here should not take the new size
// for granted in RenderParams. A window added to LoadInterface needs its line here and in
// CGame::Release as well.
int CGame::ReInitInterface() {
    // Logic answers the other way round from the windows: zero is its failure, not a negative
    // status.
    if (Logic && !Logic->ReInit()) {
        InterfaceError(__LINE__, L"Logic ReInit.");
    }
    if (saveNotice) {
        saveNotice->ReInit();
    }
    ReInitWindow(GamePanel, L"GamePanel ReInit", __LINE__);
    ReInitWindow(MainMenu, L"MainMenu ReInit.", __LINE__);
    ReInitWindow(UserMenu, L"UserMenu ReInit.", __LINE__);
    ReInitWindow(UserNameMenu, L"UserNameMenu ReInit.", __LINE__);
    ReInitWindow(UserDeleteMenu, L"UserDeleteMenu ReInit.", __LINE__);
    ReInitWindow(UserExistMenu, L"UserExistMenu ReInit.", __LINE__);
    ReInitWindow(UserNameMenuMnogo, L"UserNameMenuMnogo ReInit.", __LINE__);
    ReInitWindow(OptionsMenu, L"OptionsMenu ReInit.", __LINE__);
    ReInitWindow(SaveOptionsMenu, L"SaveOptionsMenu ReInit.", __LINE__);
    ReInitWindow(SelectDifficultyMenu, L"SelectDifficultyMenu ReInit.", __LINE__);
    ReInitWindow(EscMenu, L"EscMenu ReInit.", __LINE__);
    ReInitWindow(CreditsMenu, L"CreditsMenu ReInit.", __LINE__);
    ReInitWindow(ExitMenu, L"ExitMenu ReInit.", __LINE__);
    // The three hint windows share one failure text, so here it is the line number that tells them
    // apart in the log.
    ReInitWindow(HintMenu, L"HintMenu ReInit.", __LINE__);
    ReInitWindow(HintMenuRegion, L"HintMenu ReInit.", __LINE__);
    ReInitWindow(HintMenuMiniGame, L"HintMenu ReInit.", __LINE__);
    ReInitWindow(Dnevnik, L"Dnevnik ReInit.", __LINE__);
    ReInitWindow(Library, L"Library ReInit.", __LINE__);
    ReInitWindow(Map, L"Map ReInit.", __LINE__);
    ReInitWindow(RolikInterfaceMenu, L"RolikInterfaceMenu ReInit.", __LINE__);
    ReInitWindow(UserDestroyMenu, L"UserDestroyMenu ReInit.", __LINE__);
    ReInitWindow(BadWindowModeMenu, L"BadWindowModeMenu ReInit.", __LINE__);
    ReInitWindow(NoSoundMenu, L"NoSoundMenu ReInit.", __LINE__);
    ReInitWindow(BeyondMenu, L"BeyondMenu ReInit.", __LINE__);
    ReInitWindow(PlayMenu, L"PlayMenu ReInit.", __LINE__);
    ReInitWindow(WarningMenu, L"WarningMenu ReInit.", __LINE__);
    ReInitWindow(WinMenu, L"WinMenu ReInit.", __LINE__);
    ReInitWindow(DataWindow, L"DataWindow ReInit.", __LINE__);
    ReInitWindow(WallpaperMenu, L"WallpaperMenu ReInit.", __LINE__);
    ReInitWindow(BonusDisableMenu, L"BonusDisableMenu ReInit.", __LINE__);
    ReInitWindow(ExtrasMenuExt, L"ExtrasMenuExt ReInit.", __LINE__);
    ReInitWindow(GameMsgWnd, L"GameMsgWnd ReInit.", __LINE__);
    ReInitWindow(GuideWnd, L"CGuideWnd ReInit.", __LINE__);
    return 1;
}
