#pragma once
// Tells that the wallpaper will be set when the game leaves full screen.
#include <string>

#include "Interface/OkPopup.h"

class CWallpaperMenu : public COkPopup {
public:
    CWallpaperMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CWallpaperMenu() override;
};

extern CWallpaperMenu* WallpaperMenu;

// The desktop wallpaper: with force 1 at once; otherwise, while the game runs in full
// screen, the path is kept for later and the wallpaper window shows. Style 1 tiles, 2
// centres, anything else stretches. 0 when the desktop did not take the picture.
int SetDesktopWallpaper(const std::wstring& path, int style, int force);
