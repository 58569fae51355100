// Exit: the game in progress saved and the player stored, every object of the run deleted
// in a fixed order, the volumes and the player's name written to game.ini.
#include "Game.h"
#include "IniFile.h"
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
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "Utils/Utils.h"

namespace {

// Null pointers (start-up stopped before their stage) are skipped by delete itself.
void ReleaseHint(CHintMenu*& hint) {
    // The check is for the Release call, which needs an object. Hint windows get this call before
    // they are deleted; the other windows are deleted directly.
    if (hint) {
        hint->Release();
    }
    DeleteAndClear(hint);
}

}  // namespace

// Releases what the game made but not the CGame object, which its owner deletes afterwards. It
// works from any stage of start-up, because windows never made are null pointers.
int CGame::Release() {
    // Has to come first, while Logic and UserList still exist: further down both are deleted, and
    // there would be no game to save and no list to store the player in.
    SaveAndStoreCurrentUser();
    DeleteAndClear(GamePanel);
    DeleteAndClear(MainMenu);
    DeleteAndClear(UserMenu);
    DeleteAndClear(UserNameMenu);
    DeleteAndClear(UserDeleteMenu);
    DeleteAndClear(UserExistMenu);
    DeleteAndClear(UserNameMenuMnogo);
    DeleteAndClear(OptionsMenu);
    DeleteAndClear(EscMenu);
    DeleteAndClear(CreditsMenu);
    ReleaseHint(HintMenuMiniGame);
    ReleaseHint(HintMenu);
    ReleaseHint(HintMenuRegion);
    DeleteAndClear(SaveOptionsMenu);
    DeleteAndClear(SelectDifficultyMenu);
    DeleteAndClear(ExitMenu);
    DeleteAndClear(Dnevnik);
    DeleteAndClear(Library);
    DeleteAndClear(Map);
    DeleteAndClear(RolikInterfaceMenu);
    DeleteAndClear(UserDestroyMenu);
    DeleteAndClear(BadWindowModeMenu);
    DeleteAndClear(NoSoundMenu);
    DeleteAndClear(BeyondMenu);
    // From here on Logic is gone, and after the next deletion the player list too. Destructors of
    // the windows below cannot count on either.
    DeleteAndClear(Logic);
    // The list writes every profile as it goes.
    DeleteAndClear(UserList);
    DeleteAndClear(BonusDisableMenu);
    DeleteAndClear(PlayMenu);
    DeleteAndClear(WarningMenu);
    DeleteAndClear(WinMenu);
    DeleteAndClear(DataWindow);
    DeleteAndClear(WallpaperMenu);
    DeleteAndClear(ExtrasMenuExt);
    DeleteAndClear(GameMsgWnd);
    DeleteAndClear(GuideWnd);
    // The volumes and CurrentUser are globals of their own, not part of the objects deleted above,
    // so they can still be written here.
    CIniFile ini;
    ini.BeginBatch();
    // CGame::Start reads the volumes back under these same names, so a renamed key has to change
    // in both places.
    ini.WriteFloat(L"Game", L"SoundVolume", SoundVolume);
    ini.WriteFloat(L"Game", L"MusikVolume", MusikVolume);
    ini.WriteFloat(L"Game", L"EffectVolume", EffectVolume);
    // SelectCurrentUser looks this name up at the next start; one the list does not know gives way
    // to the first player.
    ini.WriteString(L"Game", L"PlayerName", CurrentUser.Name.c_str());
    ini.EndBatch();
    return 1;
}
