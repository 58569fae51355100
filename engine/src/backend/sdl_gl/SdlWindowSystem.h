#pragma once
// The game window on SDL2: one OpenGL-capable window, windowed or desktop full screen.
// SDL's window events become the Windows messages the game's procedure handles; input
// events go to the attached SDL input backend. Alt+Enter arrives as the system command
// the game expects.
// LIMITATIONS: full screen is always the desktop's own mode (the picture is scaled onto
// it, the display mode never changes); there is no window class registry, so no second
// instance can be found through it; no menu or size-move loops.
#include <SDL.h>

#include "qmxcore/WindowSystem.h"

namespace qmxsdl {

class CSdlInput;

class CSdlWindowSystem : public qmxcore::CWindowSystem {
public:
    CSdlWindowSystem();
    ~CSdlWindowSystem() override;

    void CorrectSizeWindow(int width, int height, int fullScreen) override;
    // What a second start asks for acts on the real window.
    void Restore() override;
    bool BringToFront() override;
    bool IsForeground() const override;

    SDL_Window* GetSdlWindow() const { return mWindow; }
    uint32_t GetWindowId() const { return mWindowId; }
    // The window's size in SDL's window units and in drawable pixels (they differ on
    // high-DPI screens), as the window system really gave it; the game's size when there
    // is no window.
    void GetWindowSize(int& width, int& height) const;
    void GetDrawableSize(int& width, int& height) const;
    bool GetClientSize(int& width, int& height) const override;
    // True when the window is shown full screen now.
    bool IsShownFullScreen() const;

    // The input backend that receives keyboard, mouse and text events (null: dropped).
    void AttachInput(CSdlInput* input) { mInput = input; }
    CSdlInput* GetInput() const { return mInput; }

    // Turns one SDL event into messages and input (what the pump does with each event).
    void HandleEvent(const SDL_Event& event);

protected:
    bool CreatePlatformWindow() override;
    bool ResizePlatformWindow() override;
    void DestroyPlatformWindow() override;
    void PumpPlatformEvents() override;
    void MeasureDesktop(int& width, int& height) override;

private:
    void HandleWindowEvent(const SDL_WindowEvent& event);
    bool IsAltEnter(const SDL_KeyboardEvent& event) const;
    // A lost focus counts when another window holds it now (or the system cannot say).
    bool FocusTakenElsewhere() const;

    SDL_Window* mWindow = nullptr;
    uint32_t mWindowId = 0;
    bool mVideoStarted = false;
    // Deactivated by another window taking the focus, until it is given back.
    bool mFocusTakenAway = false;
    CSdlInput* mInput = nullptr;
};

// Starts SDL's video subsystem (counted, as SDL counts it); false (logged) when no display
// can be opened: a start that only reaches SDL's invisible "offscreen" or "dummy" driver
// fails unless SDL_VIDEODRIVER asked for it. A refused X connection is retried for a few
// seconds first. Every successful call needs one StopSdlVideo.
bool StartSdlVideo();
void StopSdlVideo();
// The process's own start: taken by the first query or window, kept until
// ReleaseSdlVideoHold (the window system's end), so SDL's video starts once per run.
bool HoldSdlVideo();
void ReleaseSdlVideoHold();

}  // namespace qmxsdl
