#pragma once
// Display modes, the window size and the 2D interface space: which mode the device takes,
// how large a window fits the desktop's work area, and how much of the 1280 x 960 design
// space a screen of a given shape shows. The desktop size globals live in AppSetting.h.
#include <vector>

#include "platform/ScreenInfo.h"
#include "qmxcore/DevInitParams.h"
#include "qmxcore/RenderDevice.h"

struct SVideoMode {
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
    int Format = 0;
};

extern std::vector<qmxcore::SDisplayModeI> DisplayModes;
// The entry of DisplayModes that matches the desktop.
extern SVideoMode DesktopMode;
// The window size that fits; width 0 when none does.
extern SVideoMode WindowedMode;
extern int SavedDesktopWidth;
extern int SavedDesktopHeight;
extern platform::SScreenRect TaskbarRect;
extern platform::SScreenRect WorkArea;
extern float DpiScaleX;
extern float DpiScaleY;

// 0 none, 1 apply NewRenderParams, 2 recompute the 2D space only, 3 revert to NewRenderParams.
extern int DisplayChange;
// 1 a change failed, 2 a revert finished; read and cleared by the game controller.
extern int DisplayChangeResult;
// Above 0 while Alt+Enter is handled.
extern int AltEnterDepth;

// Modes of at least 800 x 600 into DisplayModes; false when there is none.
bool FindGlobalMode();
int FindVideoModeIndex(int width, int height);
void FindDesktopMode();
bool InitRenderParams(qmxcore::SDevInitParams& params);
// The desktop size, DPI scales, taskbar and work area; rotated 1 after a display rotation.
void UpdateDesktopMetrics(int rotated);
void RememberDesktopSize();
void RestoreDesktopMode();
bool WindowDoesNotFit(int width, int height);
void CalculateWindowSize();
void Calculate2DSize(float& width, float& height, const qmxcore::SDevInitParams& params);
// Calculate2DSize into Width2D/Height2D and hands them to the render system.
void Apply2DSpace(const qmxcore::SDevInitParams& params);
// The interface's scale after the 2D space changed.
void CalculateInterfaceKoef();
// Zeroes the display and settings globals (start of the process).
void ClearDisplayGlobals();
