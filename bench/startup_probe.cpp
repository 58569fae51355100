// The game started as the program starts it, leaving after its first main-menu frame (the
// start screen that follows the loading). It prints the seconds from its entry to the end
// of that frame; startup_bench reads them. A start that never gets there gives up.
// Built twice: on the desktop backend and on the null one.
#include <chrono>
#include <cstdio>

#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "qmxcore/WindowSystem.h"

int main() {
    const auto start = std::chrono::steady_clock::now();
    double toMenu = -1.0;
    bool menuShown = false;
    SAppEnvironment environment;
    environment.onTurn = [&](int) {
        if (menuShown && toMenu < 0.0) {
            // The turn after the one that drew the first menu frame.
            toMenu =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return;
        }
        if (!menuShown && mWindowSys &&
            std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            return;
        }
        const bool inMainMenu =
            ScreenState == kScreenMainMenuAfterLoading || ScreenState == kScreenMainMenu;
        if (!menuShown && inMainMenu && mWindowSys) {
            menuShown = true;
            // Handled by this turn's message pump; the frame is still drawn.
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
    };
    const int result = WinMain(environment);
    std::printf("%.6f\n", toMenu);
    return toMenu < 0.0 ? 2 : result;
}
