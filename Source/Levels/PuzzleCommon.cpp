/*
 * Small helpers shared by puzzle scenes: easing, recording passed mini-games, cursor picking,
 * lookups by name and the tutorial hint boxes. The picking and lookup helpers answer null, false
 * or a zero vector when an object is absent, so callers can chain them without checks in between.
 * The hint functions work on tables the caller passes in: Place finds where a box goes, and Gate
 * decides whether an action may go on while a box is up.
 */
#include "Levels/PuzzleCommon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "AppSetting.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseBack.h"
#include "Levels/SRenderObject.h"
#include "Levels/TutorialHints.h"
#include "Player/SUserInfo.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

qmxmath::Vec3 SObjectRef::GetPosition() const {
    return Object != nullptr ? Object->GetPosition3D() : qmxmath::Vec3{0.0f, 0.0f, 0.0f};
}

// The slope is zero at both ends: t = 0.25 gives about 0.146 and t = 0.5 gives 0.5. t is not
// clamped, and past 1 the curve comes down again.
float EaseInOutCos(float t) {
    return (1.0f - std::cos(std::numbers::pi_v<float> * t)) * 0.5f;
}

void AddPassedMiniGame(const std::wstring& key) {
    // A skipped puzzle comes here twice, on the skip and on completion; the check keeps its key
    // from being listed twice.
    if (!key.empty() && !CurrentUser.HasMiniGame(key))
        CurrentUser.PassedMiniGames.push_back(key);
}

void FinishMiniGame(CBaseBack& scene, int& active, const std::wstring& action,
                    const std::wstring& key) {
    // Cleared before the action runs, so whatever the action triggers already finds the puzzle
    // stopped.
    active = 0;
    scene.RunAction(action, 0, nullptr, -1);
    AddPassedMiniGame(key);
}

bool SameName(std::wstring_view a, const wchar_t* b) {
    return qmxcore::CompareNoCase(a, b) == 0;
}

void RenderSkippingModelName(CBaseBack& scene, SRenderObject& record) {
    if (SameName(record.NameModel, L"Model_Name"))
        return;
    // The qualified call goes past any override, so an override of RenderObject can use this
    // helper without calling itself.
    scene.CBaseBack::RenderObject(record);
}

bool LeftButton(const qmxgame::CGameCore* core, int code) {
    const qmxcore::CInputSystem* input = core != nullptr ? core->GetInputSystem() : nullptr;
    return input != nullptr && input->IsButton(0, code);
}

qmxmath::Vec3 CursorPoint(const qmxgame::CMouseCursor* cursor) {
    qmxmath::Vec3 point{0.0f, 0.0f, 0.0f};
    // Without a cursor the point is the origin, which may lie on a mesh; test the cursor before
    // picking.
    if (cursor != nullptr)
        cursor->GetPosition3D(point, 1);
    return point;
}

bool PointOnMesh(const qmxgame::CTriangleObject3D* mesh, const qmxmath::Vec3& point) {
    return mesh != nullptr && mesh->PickOrthoPointY(point);
}

qmxgame::CStaticObject3D* SceneModel(const CBaseBack& scene, const std::wstring& name) {
    // Null both for an unknown name and for an object of another type.
    return dynamic_cast<qmxgame::CStaticObject3D*>(scene.GetObject(name));
}

qmxgame::CTriangleObject3D* RecordClickMesh(const CBaseBack& scene, const std::wstring& name) {
    const int index = scene.FindTriangleIndex(name);
    return index < 0 ? nullptr : scene.GetRenderObjects()[index].TMesh;
}

// The tutorial scenes' hint boxes (Levels/TutorialHints.h).
namespace tutorial_hints {

float ExtraHalfHeight(const CBaseBack& scene) {
    const qmxgame::CGameCore* core = scene.GetGameCore();
    const qmxcore::CRenderSystem* render = core != nullptr ? core->GetRenderSystem() : nullptr;
    if (render == nullptr)
        return 0.0f;
    // With a visible height of 960, and BaseHeight no lower, this is (960 - 768) / 2 = 96; below
    // 768 it turns negative.
    return (std::min(render->GetWideKoefY() * render->Get2DHeight(), BaseHeight) - 768.0f) / 2.0f;
}

// A hint without a place in the table skips the window setup but still reaches the base ShowHint.
int Place(CBaseBack& scene, std::span<const SHintPlace> places, const std::wstring& hint) {
    if (CurrentUser.CasualHints == 0)
        return 0;
    const float extra = ExtraHalfHeight(scene);
    const auto place = std::find_if(places.begin(), places.end(),
                                    [&](const SHintPlace& p) { return hint == p.hint; });
    CHintMenu* window = scene.GetHintWindow();
    if (place != places.end() && window != nullptr) {
        qmxmath::Vec3 target = place->target;
        // A panel item overrides both the table's target and its lowered flag.
        if (place->panelItem != nullptr)
            target = GamePanel != nullptr ? GamePanel->GetItemPosition(place->panelItem, true)
                                          : qmxmath::Vec3{};
        else if (place->lowered)
            target.z -= extra;
        window->SetCurrentHint(hint);
        window->Show(target, 1, 1, 0, 0.0f, 2.0f, place->horizontal, place->vertical);
    }
    return scene.CBaseBack::ShowHint(hint);
}

bool IsUp(const CBaseBack& scene, const wchar_t* hint) {
    return scene.GetHintName() == hint && scene.IsHintWindowMode();
}

// Returns 1 to let the action through and 0 to refuse it. Table order matters, since the first
// closed gate whose box is up ends the search.
int Gate(CBaseBack& scene, std::span<const SHintGate> gates, const std::wstring& action) {
    for (const SHintGate& gate : gates) {
        // Opening comes before the test below, so a box opened by this action can already gate it.
        if (gate.opening != nullptr && action == gate.opening)
            scene.ShowHint(gate.hint);
        if (gate.gate == EGate::Open || !IsUp(scene, gate.hint))
            continue;
        if (gate.gate == EGate::RefusesAll)
            return 0;
        const bool objects =
            scene.IsObjectActionName(action, gate.kind, gate.prefix, gate.name, gate.mesh);
        // Accepts passes only matching actions; the remaining kind passes only those that do not
        // match.
        if (objects != (gate.gate == EGate::Accepts))
            return 0;
        // The first box up decides: the action that closes it opens no later box.
        if (gate.closing != nullptr && action == gate.closing)
            scene.HideHint(gate.hint);
        return 1;
    }
    return 1;
}

void Close(CBaseBack& scene, const wchar_t* hint) {
    if (IsUp(scene, hint))
        scene.HideHint(hint);
}

void Run(CBaseBack& scene, const wchar_t* action) {
    scene.RunAction(action, 0, nullptr, -1);
}

}  // namespace tutorial_hints
