// SDL window events become the messages of the game's window procedure; Alt+Enter switches
// to desktop full screen and back.
#include <gtest/gtest.h>

#include <vector>

#include "DesktopTest.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "backend/sdl_gl/X11Focus.h"
#include "qmxcore/WindowSystem.h"

namespace {

using qmxcore::SWindowMessage;

// The procedure records; on Alt+Enter it switches the mode as the game does (flip the
// flag, ReInit with the new flag); a close goes to the default (the window goes).
std::vector<SWindowMessage>* gMessages = nullptr;
int gFullScreen = 0;

intptr_t RecordingProc(qmxcore::CWindowSystem* window, unsigned message, uintptr_t wParam,
                       intptr_t lParam) {
    if (gMessages) {
        gMessages->push_back({message, wParam, lParam});
    }
    if (message == qmxcore::kWmSysCommand && wParam == qmxcore::kScKeyMenu && lParam == 13) {
        gFullScreen = gFullScreen ? 0 : 1;
        window->ReInit(window->GetWidth(), window->GetHeight(), &gFullScreen, 0, nullptr);
    }
    return window->DefWindowProc(message, wParam, lParam);
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        gMessages = &messages;
        gFullScreen = 0;
        ASSERT_GT(window.Init(L"Window test", L"QMX Class name", 104, 640, 480, &gFullScreen,
                              RecordingProc, nullptr),
                  0);
        // Whatever the display said about the new window is not part of the test.
        desktoptest::Pump(window);
        messages.clear();
    }
    void TearDown() override { gMessages = nullptr; }

    void PushWindowEvent(uint8_t kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window.GetWindowId();
        event.window.event = kind;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void PushAltEnter() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = window.GetWindowId();
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = SDL_SCANCODE_RETURN;
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.mod = KMOD_LALT;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // The recorded messages of the kinds the test looks at, in order.
    std::vector<SWindowMessage> Seen(std::initializer_list<unsigned> kinds) const {
        std::vector<SWindowMessage> seen;
        for (const SWindowMessage& m : messages) {
            for (unsigned kind : kinds) {
                if (m.message == kind) {
                    seen.push_back(m);
                }
            }
        }
        return seen;
    }

    std::vector<SWindowMessage> messages;
    qmxsdl::CSdlWindowSystem window;
};

TEST_F(SdlWindowTest, WindowEventsReachTheProcedureAsMessages) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(desktoptest::Pump(window), 0);

    struct SExpected {
        unsigned message;
        uintptr_t wParam;
    };
    const SExpected expected[] = {
        {qmxcore::kWmSize, qmxcore::kSizeMinimized},
        {qmxcore::kWmSize, 0},
        {qmxcore::kWmActivateApp, 1},
        {qmxcore::kWmNcPaint, 0},
    };
    const auto seen =
        Seen({qmxcore::kWmActivateApp, qmxcore::kWmSize, qmxcore::kWmNcPaint, qmxcore::kWmClose});
    // The X server may slip a real event of the new window (a late expose or focus change on
    // a loaded machine) in between: the pushed ones must come through in their order.
    size_t next = 0;
    for (const SWindowMessage& m : seen)
        if (next < std::size(expected) && m.message == expected[next].message &&
            m.wParam == expected[next].wParam)
            ++next;
    EXPECT_EQ(next, std::size(expected)) << "message " << next << " of the pushed ones is missing";
    for (const SWindowMessage& m : seen)
        EXPECT_NE(m.message, qmxcore::kWmClose);
    EXPECT_TRUE(window.IsCreated());
}

// Without a window manager SDL gives the window the focus itself; a focus-out with no other
// window holding the focus (the server took it back to none) still came as a lost focus and
// stopped the game's drawing. Only another window taking the focus deactivates it now.
TEST_F(SdlWindowTest, ALostFocusCountsOnlyWhenAnotherWindowHoldsIt) {
    const auto deactivations = [&] {
        int count = 0;
        for (const SWindowMessage& m : Seen({qmxcore::kWmActivateApp}))
            count += m.wParam == 0 ? 1 : 0;
        return count;
    };
    const qmxsdl::EX11Focus before = qmxsdl::QueryX11Focus(window.GetSdlWindow());
    ASSERT_TRUE(before == qmxsdl::EX11Focus::Ours || before == qmxsdl::EX11Focus::Nobody)
        << static_cast<int>(before);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(desktoptest::Pump(window), 0);
    EXPECT_EQ(deactivations(), 0) << "nothing took the focus";

    // A window of another kind opened and given the focus: the loss is real.
    SDL_Window* other = SDL_CreateWindow("other", 0, 0, 120, 90, SDL_WINDOW_SHOWN);
    ASSERT_NE(other, nullptr);
    SDL_SetWindowInputFocus(other);
    desktoptest::Pump(window);
    EXPECT_EQ(qmxsdl::QueryX11Focus(window.GetSdlWindow()), qmxsdl::EX11Focus::Other);
    messages.clear();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(desktoptest::Pump(window), 0);
    EXPECT_GE(deactivations(), 1);
    // It goes; nothing hands the focus back, but no other window holds it: active again.
    messages.clear();
    SDL_DestroyWindow(other);
    desktoptest::Pump(window);
    const qmxsdl::EX11Focus after = qmxsdl::QueryX11Focus(window.GetSdlWindow());
    ASSERT_NE(after, qmxsdl::EX11Focus::Other);
    const auto activations = Seen({qmxcore::kWmActivateApp});
    ASSERT_FALSE(activations.empty());
    EXPECT_EQ(activations.back().wParam, 1u);
    SDL_SetWindowInputFocus(window.GetSdlWindow());
    desktoptest::Pump(window);
}

TEST_F(SdlWindowTest, CloseGoesThroughTheProcedureAndEndsTheLoop) {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(desktoptest::Pump(window), qmxcore::kPeekQuit);
    const auto seen = Seen({qmxcore::kWmClose, qmxcore::kWmDestroy});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, qmxcore::kWmClose);
    EXPECT_EQ(seen[1].message, qmxcore::kWmDestroy);
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(window.GetSdlWindow(), nullptr);
}

TEST_F(SdlWindowTest, EventsOfAnotherWindowAreNotOurs) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window.GetWindowId() + 1000;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_EQ(desktoptest::Pump(window), 0);
    EXPECT_TRUE(Seen({qmxcore::kWmClose}).empty());
}

TEST_F(SdlWindowTest, AltEnterTogglesDesktopFullScreenAndBack) {
    int desktopWidth = 0;
    int desktopHeight = 0;
    window.UpdateSizeDesktop(0);
    desktopWidth = window.GetDesktopWidth();
    desktopHeight = window.GetDesktopHeight();

    PushAltEnter();
    desktoptest::Pump(window);
    const auto first = Seen({qmxcore::kWmSysCommand});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].wParam, qmxcore::kScKeyMenu);
    EXPECT_EQ(first[0].lParam, 13);
    EXPECT_EQ(gFullScreen, 1);
    EXPECT_TRUE(window.IsShownFullScreen());
    EXPECT_TRUE(window.IsFullScreen());
    // Only a window manager makes it the desktop's size; a bare X server leaves it as it was.
    // Either way the window reports the size it really has.
    int width = 0;
    int height = 0;
    window.GetWindowSize(width, height);
    const bool granted = width == desktopWidth && height == desktopHeight;
    EXPECT_TRUE(granted || (width == 640 && height == 480)) << width << " x " << height;
    int clientWidth = 0;
    int clientHeight = 0;
    ASSERT_TRUE(window.GetClientSize(clientWidth, clientHeight));
    EXPECT_EQ(clientWidth, width);
    EXPECT_EQ(clientHeight, height);

    PushAltEnter();
    desktoptest::Pump(window);
    EXPECT_EQ(Seen({qmxcore::kWmSysCommand}).size(), 2u);
    EXPECT_EQ(gFullScreen, 0);
    EXPECT_FALSE(window.IsShownFullScreen());
    window.GetWindowSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

}  // namespace
