#pragma once
// Small pieces the menu windows share: game.ini's current player, the main menu's name line,
// command registration and the click test of windows that poll their buttons.
#include <string>

namespace qmxgame {
class CGameCore;
class CGUIBaseObject;
class CMouseCursor;
}  // namespace qmxgame

// game.ini's "PlayerName" keeps this many characters; a longer name would not be found again
// at the next start.
constexpr int kMaxPlayerNameChars = 199;

// Writes the name under "PlayerName" of the section "Game" of game.ini.
void WritePlayerName(const std::wstring& name);
// The main menu's player name line, when the main menu exists.
void RefreshMainMenuUserName();
// Empty, or blanks (U+0020) only.
bool IsBlankName(const std::wstring& name);

void AddMenuCommand(qmxgame::CGameCore* core, const wchar_t* name, void (*function)());
void AddMenuCommand(qmxgame::CGameCore* core, const wchar_t* name,
                    void (*function)(int value1, int value2));

// Updates the control and tells whether it was clicked this frame (false for null).
bool UpdateClicked(qmxgame::CGUIBaseObject* control, float dt, qmxgame::CMouseCursor* cursor);

// Logs an error with the window's source file and line.
void LogMenuError(const char* source, int line, const wchar_t* message);
