/*
 * Moves the Video settings between the INI store and RenderParams, and defines the shared desktop
 * and 2D sizes. GetConfig falls back to the desktop size, so DesktopWidth and DesktopHeight must
 * be measured before it runs.
 */
#include "AppSetting.h"

#include "IniFile.h"

qmxcore::SDevInitParams RenderParams;
qmxcore::SDevInitParams NewRenderParams;
qmxcore::SDevInitParams OldRenderParams;
int DesktopWidth = 0;
int DesktopHeight = 0;
float Width2D = 0.0f;
float Height2D = 0.0f;

void GetConfig() {
    CIniFile ini;
    RenderParams = qmxcore::SDevInitParams();
    RenderParams.Antialising = ini.ReadInt(L"Video", L"Antialising", 0);
    RenderParams.FullScreen = ini.ReadInt(L"Video", L"FullScreen", 1);
    RenderParams.Width = ini.ReadInt(L"Video", L"Width", DesktopWidth);
    RenderParams.Height = ini.ReadInt(L"Video", L"Height", DesktopHeight);
    RenderParams.Wide = ini.ReadInt(L"Video", L"Wide", 0);
    RenderParams.Leading = 1;
    RenderParams.Format = qmxcore::kFormatX8R8G8B8;
    RenderParams.Trailing = 0;
}

void SetConfig() {
    CIniFile ini;
    ini.BeginBatch();
    ini.WriteInt(L"Video", L"Antialising", RenderParams.Antialising);
    ini.WriteInt(L"Video", L"FullScreen", RenderParams.FullScreen);
    ini.WriteInt(L"Video", L"Width", RenderParams.Width);
    ini.WriteInt(L"Video", L"Height", RenderParams.Height);
    // GetConfig does not read this value back; InitRenderParams chooses the rate anew from the
    // mode it settles on.
    ini.WriteInt(L"Video", L"RefreshRate", RenderParams.RefreshRate);
    ini.WriteInt(L"Video", L"Wide", RenderParams.Wide);
    ini.EndBatch();
}
