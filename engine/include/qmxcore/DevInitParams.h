#pragma once
// The device record the render system is created with and game.ini keeps.
namespace qmxcore {

struct SDevInitParams {
    int Leading = 0;     // always 1 once set up
    int FullScreen = 0;  // 1 full screen, 0 window
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
    int Format = 0;  // 22: 32-bit X8R8G8B8
    int Antialising = 0;
    int Wide = 0;      // 1: the 2D space is clamped to 1280 x 960
    int Trailing = 0;  // always 0
};

// The only back-buffer format the game asks for.
constexpr int kFormatX8R8G8B8 = 22;

}  // namespace qmxcore
