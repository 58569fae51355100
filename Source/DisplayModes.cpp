/*
 * Measures the desktop, lists the display modes and derives from them the window size, the final
 * render parameters and the size of the 2D space. The steps feed each other through globals:
 * UpdateDesktopMetrics sets the desktop size and work area, FindGlobalMode fills DisplayModes,
 * FindDesktopMode and CalculateWindowSize choose from these, and InitRenderParams reads all the
 * results. Apply2DSpace then turns the finished parameters into 2D units for the renderer.
 */
#include "DisplayModes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AppSetting.h"
#include "EngineGlobals.h"
#include "Utils/Utils.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"

std::vector<qmxcore::SDisplayModeI> DisplayModes;
SVideoMode DesktopMode;
SVideoMode WindowedMode;
int SavedDesktopWidth = 0;
int SavedDesktopHeight = 0;
platform::SScreenRect TaskbarRect;
platform::SScreenRect WorkArea;
float DpiScaleX = 1.0f;
float DpiScaleY = 1.0f;
int DisplayChange = 0;
int DisplayChangeResult = 0;
int AltEnterDepth = 0;

namespace {

constexpr const char* kSetting = "Source/AppSetting";
// A taskbar closer than this to a desktop edge counts as touching it.
constexpr int kEdgeTolerance = 10;

int Round(float x) {
    return static_cast<int>(RoundFloat(x));
}

// Longer desktop side over the shorter one.
float DesktopAspect() {
    // Orientation does not matter: 1920x1080 and 1080x1920 both give about 1.78. Before the
    // desktop is measured the sides are 0, and 4:3 stands in to avoid dividing by zero.
    const int longer = std::max(DesktopWidth, DesktopHeight);
    const int shorter = std::min(DesktopWidth, DesktopHeight);
    return shorter > 0 ? static_cast<float>(longer) / static_cast<float>(shorter) : 4.0f / 3.0f;
}

// The platform's answer wins and the window system is the fallback. With neither, nothing is
// assigned here, so the caller's earlier values matter.
void MeasureDesktop(int& width, int& height) {
    if (platform::GetDisplayMode(width, height)) {
        return;
    }
    if (mWindowSys) {
        width = mWindowSys->GetDesktopWidth();
        height = mWindowSys->GetDesktopHeight();
    }
}

// The work area between the desktop's edges and a taskbar rectangle.
void WorkAreaAroundTaskbar(const platform::SScreenRect& bar, bool horizontal) {
    // Starts from the whole desktop and cuts off the side the bar occupies. On 1920x1080 a bar
    // from top 1040 to bottom 1080 sets bottom to 1040; a bar on the left, 60 wide, sets left to
    // 60. An all-zero rectangle, meaning no taskbar, only sets left and top to 0 and so leaves the
    // full desktop.
    WorkArea = {0, 0, DesktopWidth, DesktopHeight};
    if (horizontal) {
        if (bar.left > kEdgeTolerance) {
            WorkArea.right = bar.left;
        } else if (bar.right < DesktopWidth - kEdgeTolerance) {
            WorkArea.left = bar.right;
        }
    }
    if (bar.top > kEdgeTolerance) {
        WorkArea.bottom = bar.top;
    } else if (bar.bottom < DesktopHeight - kEdgeTolerance) {
        WorkArea.top = bar.bottom;
    }
}

bool Fits(int width, int height) {
    return !WindowDoesNotFit(width, height);
}

}  // namespace

// Rebuilds the list from scratch, so indexes obtained earlier no longer apply. The query depends
// on RenderParams.FullScreen, which must be set beforehand.
bool FindGlobalMode() {
    DisplayModes.clear();
    if (!mRenderSys) {
        return false;
    }
    mRenderSys->FindMode(DisplayModes, qmxcore::kFormatX8R8G8B8, 32, 800, 600,
                         RenderParams.FullScreen);
    return !DisplayModes.empty();
}

int FindVideoModeIndex(int width, int height) {
    for (size_t i = 0; i < DisplayModes.size(); ++i) {
        if (DisplayModes[i].width == width && DisplayModes[i].height == height) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// If several entries have the desktop's size, the last one with refresh rates wins. When none
// matches, the mode stays at its defaults and the miss is only logged.
void FindDesktopMode() {
    DesktopMode = SVideoMode();
    for (const qmxcore::SDisplayModeI& mode : DisplayModes) {
        if (!mode.refreshRates.empty() && mode.width == DesktopWidth &&
            mode.height == DesktopHeight) {
            DesktopMode = {mode.width, mode.height, mode.refreshRates.back(),
                           qmxcore::kFormatX8R8G8B8};
        }
    }
    if (DesktopMode.Width == 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kSetting, __LINE__,
                            L"No find node desktop.");
    }
}

// Completes the parameters in place. A zero WindowedMode.Width means that CalculateWindowSize
// found no window that fits, and the request then turns into full screen. On a false return params
// may already have been switched to full screen at the desktop's size.
bool InitRenderParams(qmxcore::SDevInitParams& params) {
    if (!params.FullScreen) {
        if (WindowedMode.Width != 0) {
            params.Width = WindowedMode.Width;
            params.Height = WindowedMode.Height;
            params.Format = qmxcore::kFormatX8R8G8B8;
            params.RefreshRate = DesktopMode.RefreshRate;
            return true;
        }
        // No window fits this desktop: full screen at the desktop's size.
        params.FullScreen = 1;
        params.Width = DesktopWidth;
        params.Height = DesktopHeight;
    }
    // Only an exact size match counts; failing that, the desktop's own size is looked up before
    // giving up.
    int index = FindVideoModeIndex(params.Width, params.Height);
    if (index < 0) {
        index = FindVideoModeIndex(DesktopWidth, DesktopHeight);
    }
    if (index < 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kSetting, __LINE__,
                            L"Init Render Params. No find video mode.");
        return false;
    }
    const qmxcore::SDisplayModeI& mode = DisplayModes[static_cast<size_t>(index)];
    params.Width = mode.width;
    params.Height = mode.height;
    params.Format = qmxcore::kFormatX8R8G8B8;
    params.RefreshRate = mode.refreshRates.empty() ? 60 : mode.refreshRates.back();
    return true;
}

void UpdateDesktopMetrics(int rotated) {
    const platform::SScreenInfo info = platform::MeasureScreen();
    DpiScaleX = info.dpiScaleX > 0.0f ? info.dpiScaleX : 1.0f;
    DpiScaleY = info.dpiScaleY > 0.0f ? info.dpiScaleY : 1.0f;
    const platform::SScreenRect fresh = info.hasTaskbar ? info.taskbar : platform::SScreenRect{};
    if (!rotated) {
        MeasureDesktop(DesktopWidth, DesktopHeight);
        TaskbarRect = fresh;
        WorkAreaAroundTaskbar(TaskbarRect, true);
        return;
    }
    // After a rotation the taskbar is not yet where it will settle: estimate it from the
    // work area before the turn.
    std::swap(DesktopWidth, DesktopHeight);
    // Copied now because WorkAreaAroundTaskbar overwrites WorkArea below.
    const int previousRight = WorkArea.right;
    const int previousBottom = WorkArea.bottom;
    int measuredWidth = DesktopWidth;
    int measuredHeight = DesktopHeight;
    MeasureDesktop(measuredWidth, measuredHeight);
    platform::SScreenRect bar;
    if (fresh.left < kEdgeTolerance && fresh.right > measuredWidth - kEdgeTolerance) {
        bar = {0, DesktopHeight - std::abs(previousRight), 0, DesktopHeight};
    } else {
        bar = {TaskbarRect.right - std::abs(previousBottom), DesktopHeight, 0, 0};
    }
    bar.right = DesktopWidth;
    TaskbarRect = bar;
    // With false the helper leaves left and right alone, so a bar that starts beyond the tolerance
    // has to trim the right edge separately below.
    WorkAreaAroundTaskbar(bar, false);
    if (bar.left > kEdgeTolerance) {
        WorkArea.right = bar.left;
    }
}

// Has to run while the desktop still has its own mode; RestoreDesktopMode goes back to what is
// stored here.
void RememberDesktopSize() {
    SavedDesktopWidth = DesktopWidth;
    SavedDesktopHeight = DesktopHeight;
}

// Does nothing when the present mode cannot be read, when no size was remembered, or when the
// display already has the saved size.
void RestoreDesktopMode() {
    int width = 0;
    int height = 0;
    if (!platform::GetDisplayMode(width, height) || SavedDesktopWidth <= 0 ||
        SavedDesktopHeight <= 0) {
        return;
    }
    if (width == SavedDesktopWidth && height == SavedDesktopHeight) {
        return;
    }
    // The saved size in the display's present orientation.
    const int longer = std::max(SavedDesktopWidth, SavedDesktopHeight);
    const int shorter = std::min(SavedDesktopWidth, SavedDesktopHeight);
    // With 1920x1080 saved and the display now at 768x1024, this sets 1080x1920, so the screen is
    // not turned.
    if (width >= height) {
        platform::SetDisplayMode(longer, shorter);
    } else {
        platform::SetDisplayMode(shorter, longer);
    }
}

bool WindowDoesNotFit(int width, int height) {
    const platform::SScreenInfo info = platform::MeasureScreen();
    // The frame counts on both sides and is scaled by DPI: an edge of 4 plus a border of 1 at
    // scale 1.25 adds 2 * 5 * 1.25 = 12.5 to the width. The height also gets the title bar. A
    // window that fills the work area exactly still fits.
    const float frame = 2.0f * static_cast<float>(info.edgeX + info.borderX) * DpiScaleX;
    const float caption =
        static_cast<float>(2 * (info.edgeY + info.borderY) + info.caption) * DpiScaleY;
    const float areaWidth = static_cast<float>(WorkArea.right - WorkArea.left);
    const float areaHeight = static_cast<float>(WorkArea.bottom - WorkArea.top);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (width > height) {
        return w + frame > areaWidth || h + caption > areaHeight;
    }
    return h + frame > areaWidth || w + caption > areaHeight;
}

// Tries 1280x960, then 80% of the desktop, then a list of fallbacks. On a 1366x768 desktop with a
// 40-pixel taskbar, 80% is 1093x614, too low for the 768 minimum; the fallbacks of height 768 do
// not fit either, and 1067x600 is taken.
void CalculateWindowSize() {
    WindowedMode = {0, 0, 60, qmxcore::kFormatX8R8G8B8};
    if (Fits(1280, 960)) {
        WindowedMode.Width = 1280;
        WindowedMode.Height = 960;
        return;
    }
    const float a = DesktopAspect();
    int w = Round(0.8f * static_cast<float>(DesktopWidth));
    int h = Round(0.8f * static_cast<float>(DesktopHeight));
    if (w > 1280) {
        w = 1280;
        h = Round(1280.0f / a);
    }
    // The aspect is longer over shorter side even on an upright desktop: 1080x1920 gives 864x1536,
    // then h = 960 and w = 1707, which the clamps below bring back to 1280.
    if (h > 960) {
        h = 960;
        w = Round(960.0f * a);
    }
    bool found = false;
    if (w >= 1024 && h >= 768 && w <= 1280 && h <= 960 && Fits(w, h)) {
        found = true;
    } else {
        w = std::max(w, 1024);
        const int choices[7][2] = {
            {std::clamp(w, 1024, 1280), std::clamp(h, 768, 960)},
            {std::clamp(Round(a * 768.0f), 1024, 1280), 768},
            {1024, std::clamp(Round(1024.0f / a), 768, 960)},
            {1024, 768},
            {std::clamp(Round(a * 600.0f), 800, 1280), 600},
            {800, std::clamp(Round(800.0f / a), 600, 960)},
            {800, 600},
        };
        // The order is the preference, since the first size that fits ends the search.
        for (const auto& choice : choices) {
            if (Fits(choice[0], choice[1])) {
                w = choice[0];
                h = choice[1];
                found = true;
                break;
            }
        }
    }
    if (!found) {
        // WindowedMode keeps its zero size, the sign InitRenderParams reads as "no window
        // possible".
        return;
    }
    if (!(w == 800 && h == 600)) {
        // Keep the window's own proportions once a side was clamped.
        const float r = static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
        if (w < 1024) {
            h = std::min(Round(static_cast<float>(w) / r), 960);
        } else if (h < 768) {
            w = std::min(Round(static_cast<float>(h) * r), 1280);
        }
    }
    WindowedMode.Width = w;
    WindowedMode.Height = h;
}

// Full screen follows the desktop's proportions (a), a window its own (m), and both aim for at
// least 1024x768 units. A full-screen 1920x1080 first gives 1280x720; 720 is under 768, so it
// becomes 1365x768.
void Calculate2DSize(float& width, float& height, const qmxcore::SDevInitParams& params) {
    const float a = DesktopAspect();
    const int longer = std::max(params.Width, params.Height);
    const int shorter = std::min(params.Width, params.Height);
    const float L = static_cast<float>(longer);
    const float S = static_cast<float>(shorter);
    const float m = shorter > 0 ? L / S : 4.0f / 3.0f;
    int w = 0;
    int h = 0;
    if (params.FullScreen) {
        if (mRenderSys) {
            mRenderSys->UpdateWideKoef();
        }
        if (longer > 1280 && shorter > 960) {
            h = Round(1280.0f / a);
            if (h > 960) {
                w = Round(960.0f * a);
                h = 960;
                if (w < 1024) {
                    w = 1024;
                    h = Round(1024.0f / a);
                }
            } else {
                w = 1280;
                if (h < 768) {
                    w = Round(a * 768.0f);
                    h = 768;
                }
            }
        } else if (longer <= 1024 || shorter <= 768) {
            // Small modes are scaled up: 1024x768 on a 1280x1024 desktop (a = 1.25) gives t = 819
            // and so 1024x819.
            const int t = Round(1024.0f / a);
            if (t > 768) {
                w = 1024;
                h = t;
            } else {
                w = Round(a * 768.0f);
                h = 768;
            }
        } else if (a <= m) {
            // The mode is at least as wide in proportion as the desktop, so its height is kept and
            // the width derived. 1280x800 on a 1280x1024 desktop gives 1000, below the minimum,
            // and ends as 1024x819.
            w = Round(S * a);
            h = shorter;
            if (w < 1024) {
                w = 1024;
                h = Round(1024.0f / a);
            }
        } else {
            w = longer;
            h = Round(L / a);
            if (h < 768) {
                w = Round(a * 768.0f);
                h = 768;
            }
        }
        // Trims one side only, without adjusting the other: the 1365x768 above becomes 1280x768.
        if (params.Wide) {
            if (w > 1280) {
                w = 1280;
            } else if (h > 960) {
                h = 960;
            }
        }
    } else if (params.Width == 800 && params.Height == 600) {
        w = 1024;
        h = 768;
    } else if (longer < 1024) {
        w = 1024;
        h = Round(1024.0f / m);
        if (h < 768) {
            w = Round(m * 768.0f);
            h = 768;
        } else {
            h = std::min(h, 960);
        }
    } else if (shorter >= 768) {
        // A window this large maps one 2D unit to one pixel.
        w = longer;
        h = shorter;
    } else {
        w = Round(m * 768.0f);
        h = 768;
        if (w < 1024) {
            w = 1024;
            h = Round(1024.0f / m);
        } else {
            // The width is capped while the height stays: a 1067x600 window gives 1366x768, then
            // 1280x768.
            w = std::min(w, 1280);
        }
    }
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}

// Width2D and Height2D are updated even without a renderer; when there is one, both of its
// settings get the same size.
void Apply2DSpace(const qmxcore::SDevInitParams& params) {
    Calculate2DSize(Width2D, Height2D, params);
    if (mRenderSys) {
        mRenderSys->Set2DSizeInfo(Width2D, Height2D);
        mRenderSys->Set2DOrthoInfo(Width2D, Height2D);
    }
}

void CalculateInterfaceKoef() {
    if (mRenderSys) {
        mRenderSys->UpdateWideKoef();
    }
}

// Also resets the globals defined in AppSetting.cpp. The DPI scales return to 1 and not 0 because
// WindowDoesNotFit multiplies by them.
void ClearDisplayGlobals() {
    RenderParams = NewRenderParams = OldRenderParams = qmxcore::SDevInitParams();
    DisplayModes.clear();
    DesktopMode = WindowedMode = SVideoMode();
    DesktopWidth = DesktopHeight = 0;
    SavedDesktopWidth = SavedDesktopHeight = 0;
    TaskbarRect = WorkArea = platform::SScreenRect();
    DpiScaleX = DpiScaleY = 1.0f;
    Width2D = Height2D = 0.0f;
    DisplayChange = DisplayChangeResult = AltEnterDepth = 0;
}
