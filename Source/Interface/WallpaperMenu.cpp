#include "Interface/WallpaperMenu.h"

CWallpaperMenu* WallpaperMenu = nullptr;

CWallpaperMenu::CWallpaperMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : COkPopup(gameCore, parent) {}

CWallpaperMenu::~CWallpaperMenu() = default;

int SetDesktopWallpaper(const std::wstring& /*path*/, int /*style*/, int /*force*/) {
    return 0;
}
