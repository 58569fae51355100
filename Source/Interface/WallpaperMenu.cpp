/*
 * Sets the desktop wallpaper and shows a notice about it. In full screen an unforced request is
 * only kept in PendingWallpaper and announced; otherwise the image is set at once and the pending
 * path is cleared. A non-zero force skips both the wait and the notice. The result is 1 for a
 * wallpaper set or postponed, 0 for one refused.
 */
#include "Interface/WallpaperMenu.h"

#include "AppSetting.h"
#include "GameApp.h"
#include "platform/DesktopWallpaper.h"

CWallpaperMenu* WallpaperMenu = nullptr;

CWallpaperMenu::CWallpaperMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : COkPopup(gameCore, parent) {}

CWallpaperMenu::~CWallpaperMenu() = default;

namespace wallpaper_menu {
namespace {

platform::EWallpaperStyle StyleOf(int style) {
    switch (style) {
        case 1:
            return platform::EWallpaperStyle::Tile;
        case 2:
            return platform::EWallpaperStyle::Centre;
        // Style 0 and unknown values end up here.
        default:
            return platform::EWallpaperStyle::Stretch;
    }
}

void ShowWallpaperNotice() {
    if (WallpaperMenu != nullptr)
        WallpaperMenu->Show();
}

}  // namespace
}  // namespace wallpaper_menu

int SetDesktopWallpaper(const std::wstring& path, int style, int force) {
    if (force == 0 && RenderParams.FullScreen != 0) {
        PendingWallpaper = path;
        wallpaper_menu::ShowWallpaperNotice();
        return 1;
    }
    const bool set = platform::SetDesktopWallpaperImage(path, wallpaper_menu::StyleOf(style));
    PendingWallpaper.clear();
    // The notice tells of a wallpaper that is there: a desktop that refused it gets none.
    if (set && force == 0)
        wallpaper_menu::ShowWallpaperNotice();
    return set ? 1 : 0;
}
