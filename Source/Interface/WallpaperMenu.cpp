#include "Interface/WallpaperMenu.h"

CWallpaperMenu* WallpaperMenu = nullptr;

CWallpaperMenu::CWallpaperMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CWallpaperMenu::~CWallpaperMenu() = default;

void CWallpaperMenu::UpdateAnimation(float /*dt*/) {}
void CWallpaperMenu::Show() {}
void CWallpaperMenu::Hide() {}

int SetDesktopWallpaper(const std::wstring& /*path*/, int /*style*/, int /*force*/) {
    return 0;
}
