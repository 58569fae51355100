#pragma once
// The desktop's wallpaper, through the desktop's own setting tool where the running
// desktop is one whose setting is known (GNOME and its kin, Cinnamon, MATE, KDE Plasma).
// Elsewhere (a bare X server, an unknown desktop, a tool that is missing or refuses) the
// call reports failure and changes nothing.
#include <string>

namespace platform {

enum class EWallpaperStyle : int { Stretch = 0, Tile = 1, Centre = 2 };

// The desktop named by $XDG_CURRENT_DESKTOP (its first known entry), lower case; empty
// when none is known.
std::wstring KnownWallpaperDesktop();
// True when the desktop took the picture (an absolute path to an existing file).
bool SetDesktopWallpaperImage(const std::wstring& path, EWallpaperStyle style);

}  // namespace platform
