#include "GameApp.h"

// What the program's main calls: the game on the steady clock and the frame timer.
int GameMain() {
    return WinMain(SAppEnvironment());
}
