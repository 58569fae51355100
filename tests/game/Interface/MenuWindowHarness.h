#pragma once
// Drives the menu windows headless: the demo engine on the null backends, a scratch save
// folder holding game.ini and the profiles, scripted mouse and keys, frames of 0.05 s.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "AppGlobals.h"
#include "Game.h"
#include "IniFile.h"
#include "InterfaceTestEngine.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"
#include "support/TempFolder.h"

namespace interface_test {

constexpr float kMenuDt = 0.05f;

class MenuWindowTest : public ::testing::Test {
protected:
    MenuWindowTest() : cursor(&engine.core) {
        input = qmxnull::GetScriptedInput(engine.core.GetInputSystem());
        std::wcsncpy(SaveFolder, temp.WPath().c_str(), kAppPathChars - 1);
        std::wcscpy(IniFileName, L"game.ini");
        users.SetSaveFolder(temp.WPath());
        UserList = &users;
        CurrentUser = SUserInfo();
        ScreenState = RequestedState = PendingMenuState = kScreenMainMenu;
        ReturnState = 0;
        ExitMenuShown = 0;
    }
    ~MenuWindowTest() override {
        UserList = nullptr;
        CurrentUser = SUserInfo();
        SaveFolder[0] = 0;
        IniFileName[0] = 0;
        ScreenState = RequestedState = kScreenLoading;
        PendingMenuState = kScreenMainMenu;
        ReturnState = 0;
        ExitMenuShown = 0;
    }

    template <class TWindow>
    void Load(TWindow& window, const wchar_t* file) {
        ASSERT_GE(window.Load(file, 9, 0), 0) << qmxcore::ToUtf8(file);
    }

    // Profiles on disk, read by the list as at start-up.
    void MakeProfiles(std::initializer_list<const wchar_t*> names) {
        for (const wchar_t* name : names) {
            SUserInfo record;
            record.Name = name;
            users.AddOrReplace(record);
        }
    }

    void Frame(qmxgame::CGUIForm& window) {
        engine.core.GetInputSystem()->Update();
        cursor.Update(kMenuDt);
        window.Update(kMenuDt, &cursor);
    }
    // Frames until the window's frame is idle (at most 100).
    template <class TWindow>
    int Settle(TWindow& window) {
        int steps = 0;
        while (window.GetFrame().IsAnimating() && steps < 100) {
            Frame(window);
            ++steps;
        }
        return steps;
    }
    // Moves the mouse onto a child, presses in one frame and releases in the next.
    void Click(qmxgame::CGUIForm& window, const wchar_t* child) { Click(window, window, child); }
    // A click on a control of a pop-up, with the frames given to the window that owns it.
    void Click(qmxgame::CGUIForm& window, const qmxgame::CGUIForm& holder, const wchar_t* child) {
        qmxgame::CGUIBaseObject* control = holder.GetChild(child);
        ASSERT_NE(control, nullptr) << qmxcore::ToUtf8(child);
        // Design space (origin at the centre, z up) on the 1024 x 768 screen of the engine.
        const qmxmath::Rect2 r = control->GetRectRender2D(1, 1);
        input->MoveMouse(512 + int((r.x0 + r.x1) * 0.5f), 384 - int((r.y0 + r.y1) * 0.5f));
        Frame(window);
        input->PressButton(0);
        Frame(window);
        input->ReleaseButton(0);
        Frame(window);
    }
    void Key(qmxgame::CGUIForm& window, int key) {
        input->PressKey(key);
        Frame(window);
        input->ReleaseKey(key);
        Frame(window);
    }
    void Type(qmxgame::CGUIForm& window, const std::wstring& text) {
        input->TypeText(text);
        Frame(window);
    }
    // A state-owning window leaves its screen: the request appears when the closing ends.
    template <class TWindow>
    int Leave(TWindow& window) {
        Settle(window);
        return RequestedState;
    }

    std::wstring IniPlayerName() const {
        wchar_t out[CIniFile::kStringChars] = {};
        CIniFile().ReadString(L"Game", L"PlayerName", out, L"<none>");
        return out;
    }

    testing_support::TempFolder temp;
    CDemoEngine engine{SourceRoot()};
    qmxgame::CMouseCursor cursor;
    qmxnull::CScriptedInput* input = nullptr;
    CUserList users;
};

}  // namespace interface_test
