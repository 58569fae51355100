#pragma once
// What the end-to-end scripts share: the save folder as the game reaches it, the scripted mouse
// in design space, a click spread over three turns, and where the level on screen stands.
#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "IniFile.h"
#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

// The save folder's game.ini and profiles, reached as the game reaches them.
class CSaveFolder {
public:
    explicit CSaveFolder(const std::filesystem::path& folder) : mFolder(folder.wstring()) {
        std::filesystem::create_directories(folder);
        std::wcsncpy(SaveFolder, mFolder.c_str(), kAppPathChars - 1);
        std::wcscpy(IniFileName, L"game.ini");
    }
    ~CSaveFolder() {
        SaveFolder[0] = 0;
        IniFileName[0] = 0;
    }
    std::wstring PlayerName() const {
        wchar_t name[CIniFile::kStringChars] = {};
        CIniFile().ReadString(L"Game", L"PlayerName", name, L"");
        return name;
    }
    SUserInfo Player(const std::wstring& name) const {
        CUserList list;
        list.SetSaveFolder(mFolder);
        list.Reload();
        SUserInfo player;
        list.FindByName(name, player);
        return player;
    }

    std::wstring mFolder;
};

// A returning player: her profile in the save folder and her name in its game.ini, so the game
// starts with her and asks for no name.
inline void SaveReturningPlayer(const std::filesystem::path& saveFolder, const SUserInfo& player) {
    CSaveFolder folder(saveFolder);
    CUserList list;
    list.SetSaveFolder(folder.mFolder);
    list.AddOrReplace(player);
    CIniFile().WriteString(L"Game", L"PlayerName", player.Name.c_str());
}

// One step of the script per turn, each waiting for its screen.
class CScript {
public:
    // The design-space centre of a control, as window pixels for the scripted mouse.
    static void MoveOnto(const qmxgame::CGUIBaseObject& control) {
        const qmxmath::Rect2 r = control.GetRectRender2D(1, 1);
        const float w2d = mRenderSys->Get2DWidth();
        const float h2d = mRenderSys->Get2DHeight();
        const float x = ((r.x0 + r.x1) * 0.5f + w2d * 0.5f) * mWindowSys->GetWidth() / w2d;
        const float y = (h2d * 0.5f - (r.y0 + r.y1) * 0.5f) * mWindowSys->GetHeight() / h2d;
        Input()->MoveMouse(static_cast<int>(x), static_cast<int>(y));
    }
    static void MoveToDesign(float x, float y) {
        Input()->MoveMouse(
            static_cast<int>(x * mWindowSys->GetWidth() / mRenderSys->Get2DWidth()),
            static_cast<int>(y * mWindowSys->GetHeight() / mRenderSys->Get2DHeight()));
    }
    static void MoveToCentred(float x, float z) {
        const float w2d = mRenderSys->Get2DWidth();
        const float h2d = mRenderSys->Get2DHeight();
        MoveToDesign(x + w2d * 0.5f, h2d * 0.5f - z);
    }
    static qmxnull::CScriptedInput* Input() { return qmxnull::GetScriptedInput(mInputSys); }
};

// Clicks a control as the player does: onto it, press on the next turn, release on the one
// after. Busy while a click is under way.
class CClicker {
public:
    void Click(const qmxgame::CGUIBaseObject& control) {
        CScript::MoveOnto(control);
        mStage = 1;
    }
    void ClickHere() { mStage = 1; }
    bool Busy() const { return mStage != 0; }
    void Turn() {
        if (mStage == 1) {
            CScript::Input()->PressButton(0);
            mStage = 2;
        } else if (mStage == 2) {
            CScript::Input()->ReleaseButton(0);
            mStage = 0;
        }
    }

private:
    int mStage = 0;
};

// A point in design space (1280 x 960, y down).
struct SDesignPoint {
    float x, y;
};

// The level on screen is the named one and takes clicks: entered, its modes and blocks
// gone.
inline bool IdleIn(const std::wstring& name) {
    CBaseEpisod* episod = Logic->Episod;
    CBaseBack* back = episod->GetCurrentBack();
    return back != nullptr && back->GetName() == name && episod->Mode == EM_Level &&
           back->GetModes().empty();
}
inline void ClickAt(CClicker& clicker, SDesignPoint at) {
    CScript::MoveToDesign(at.x, at.y);
    clicker.ClickHere();
}

// Where the open map draws a place's mark: the centre of its hit area.
inline SDesignPoint MapMark(const std::wstring& place) {
    for (const SMapLocation& location : Map->GetLocations()) {
        if (location.Name == place && location.Trigger) {
            const qmxmath::Vec3 at = location.Trigger->GetPosition3D();
            return {at.x + 640.0f, 480.0f - at.z};
        }
    }
    ADD_FAILURE() << "the map has no mark for the place";
    return {0.0f, 0.0f};
}

// Clicks just inside the top edge of a click mesh, wherever the scene has moved it (a low
// portal's standard mesh moves with the screen's height).
inline void ClickOnTopEdge(CClicker& clicker, const std::wstring& mesh) {
    const qmxgame::CTriangleObject3D* hit = Logic->Episod->GetCurrentBack()->GetTMesh(mesh);
    if (hit == nullptr || hit->GetWorldTriangles().empty()) {
        ADD_FAILURE() << "no click mesh for the path";
        return;
    }
    float left = 1e9f, right = -1e9f, top = -1e9f;
    for (const qmxmath::Vec3& v : hit->GetWorldTriangles()) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::max(top, v.z);
    }
    CScript::MoveToCentred((left + right) * 0.5f, top - 10.0f);
    clicker.ClickHere();
}

}  // namespace e2e
