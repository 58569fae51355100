#pragma once
// The player's hands on the desktop backends: pointer moves, button presses and typed text
// pushed into SDL's queue at the window's own units, as the desktop would send them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "EngineGlobals.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "e2e/FirstStartScript.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"

namespace desktoptest {

// Points in the game's 2D space (top left, y down).
class CSdlHands : public firststart::IHands {
public:
    void MoveTo(float x, float y) override {
        int width = 0;
        int height = 0;
        Window().GetWindowSize(width, height);
        mX = static_cast<int>(x * width / mRenderSys->Get2DWidth());
        mY = static_cast<int>(y * height / mRenderSys->Get2DHeight());
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = Window().GetWindowId();
        event.motion.x = mX;
        event.motion.y = mY;
        Push(event);
    }
    void Press() override { Button(SDL_MOUSEBUTTONDOWN); }
    void Release() override { Button(SDL_MOUSEBUTTONUP); }
    void Type(const std::wstring& text) override {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = Window().GetWindowId();
        const std::string utf8 = qmxcore::ToUtf8(text);
        ASSERT_LT(utf8.size(), sizeof(event.text.text));
        utf8.copy(event.text.text, utf8.size());
        Push(event);
    }

private:
    static qmxsdl::CSdlWindowSystem& Window() {
        return static_cast<qmxsdl::CSdlWindowSystem&>(*mWindowSys);
    }
    static void Push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    void Button(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = Window().GetWindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = mX;
        event.button.y = mY;
        Push(event);
    }

    int mX = 0;
    int mY = 0;
};

}  // namespace desktoptest
