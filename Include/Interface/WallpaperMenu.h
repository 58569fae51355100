#pragma once
// Tells that the wallpaper will be set when the game leaves full screen. Its behaviour comes with
// the interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CWallpaperMenu : public qmxgame::CGUIForm {
public:
    CWallpaperMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CWallpaperMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CWallpaperMenu* WallpaperMenu;

// The desktop wallpaper: with force 1 at once; otherwise, while the game runs in full
// screen, the path is kept for later and the wallpaper window shows.
int SetDesktopWallpaper(const std::wstring& path, int style, int force);
