#pragma once
// What the game asks about the screen (taskbar, work area, frame sizes, display mode),
// answered through SDL for the first display.
// LIMITATIONS: the display mode is never changed (full screen scales the picture onto the
// desktop's mode instead), so a request to set one is refused; the DPI scale stays 1
// (desktops that scale windows do it to SDL's window units already); frame sizes are the
// plain-screen values until a window manager reports its borders.
namespace qmxsdl {

// Makes SDL the source of platform::MeasureScreen and the display-mode calls.
void InstallSdlScreenSource();

}  // namespace qmxsdl
