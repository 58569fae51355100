#pragma once
// Folders and names of the process, set once at start-up.
#include <cstddef>

constexpr size_t kAppPathChars = 260;

// The installation folder, base of "Data\" and "DataLoc\".
extern wchar_t StartDirectory[kAppPathChars];
// As long as a path Linux takes (PATH_MAX): a save folder's path is not cut into another
// folder's, and a longer one, which cannot be made, leaves no room for a file in its cut.
constexpr size_t kSaveFolderChars = 4096;
// The per-user save folder: game.ini, "\Users", the logs, progressInfo.
extern wchar_t SaveFolder[kSaveFolderChars];
// "LanternWharf": the window title when the texts give none.
extern wchar_t GameId[kAppPathChars];
// "game.ini", copied in by the application's Init.
extern wchar_t IniFileName[kAppPathChars];
