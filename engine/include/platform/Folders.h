#pragma once
// Where the game's files live on Linux, in place of the shell folders it asked Windows for.
#include <string>

namespace platform {

// $XDG_DATA_HOME, else $HOME/.local/share. Never ends with a slash.
std::wstring GetUserDataFolder();
// The XDG documents folder (user-dirs.dirs), else $HOME/Documents.
std::wstring GetDocumentsFolder();
// The folder of the running executable.
std::wstring GetExecutableFolder();
std::wstring GetCurrentFolder();
bool SetCurrentFolder(const std::wstring& folder);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolders(const std::wstring& folder);
// Creates a missing folder (the documents folder) when it lies inside the user's own
// existing home folder, never elsewhere and never through "..": true when it exists
// afterwards.
bool CreateFolderInHome(const std::wstring& folder);

}  // namespace platform
