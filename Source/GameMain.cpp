#include <cstdio>

// Until the application lands, the entry only proves the build links.
int GameMain() {
    std::puts("lanternwharf: the game loop is not built yet.");
    return 0;
}
