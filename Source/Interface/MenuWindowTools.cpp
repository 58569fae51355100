/*
 * Small helpers shared by the menu windows: storing and checking the player name, registering
 * script commands, polling a control for a click and logging errors. They hold no state, and those
 * that take a core or a control accept null and then do nothing.
 */
#include "Interface/MenuWindowTools.h"

#include "IniFile.h"
#include "Interface/MainMenu.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ScriptFunctions.h"

void WritePlayerName(const std::wstring& name) {
    CIniFile().WriteString(L"Game", L"PlayerName", name.c_str());
}

void RefreshMainMenuUserName() {
    if (MainMenu != nullptr) {
        MainMenu->RefreshUserName();
    }
}

// An empty name counts as blank. Only spaces are skipped, so a tab makes a name non-blank.
bool IsBlankName(const std::wstring& name) {
    return name.find_first_not_of(L' ') == std::wstring::npos;
}

void AddMenuCommand(qmxgame::CGameCore* core, const wchar_t* name, void (*function)()) {
    if (core != nullptr && core->GetScriptFunctions() != nullptr) {
        core->GetScriptFunctions()->AddCommand(name, function);
    }
}

void AddMenuCommand(qmxgame::CGameCore* core, const wchar_t* name,
                    void (*function)(int value1, int value2)) {
    if (core != nullptr && core->GetScriptFunctions() != nullptr) {
        core->GetScriptFunctions()->AddCommand(name, function);
    }
}

bool UpdateClicked(qmxgame::CGUIBaseObject* control, float dt, qmxgame::CMouseCursor* cursor) {
    if (control == nullptr) {
        return false;
    }
    // The control is updated first so that the event read next belongs to this update.
    control->Update(dt, cursor);
    return (control->GetEvent() & qmxgame::GUI_EVENT_CLICK) != 0;
}

void LogMenuError(const char* source, int line, const wchar_t* message) {
    // Passed as an argument, so percent signs in the message are not taken as formats.
    qmxcore::InitError(L"%s", message);
    qmxcore::ErrorAddFileAndLine(source, line);
    qmxcore::AddDebugError();
}
