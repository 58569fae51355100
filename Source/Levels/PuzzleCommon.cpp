#include "Levels/PuzzleCommon.h"

#include <cmath>
#include <numbers>

#include "Levels/BaseBack.h"
#include "Levels/SRenderObject.h"
#include "Player/SUserInfo.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

qmxmath::Vec3 SObjectRef::GetPosition() const {
    return Object != nullptr ? Object->GetPosition3D() : qmxmath::Vec3{0.0f, 0.0f, 0.0f};
}

float EaseInOutCos(float t) {
    return (1.0f - std::cos(std::numbers::pi_v<float> * t)) * 0.5f;
}

void AddPassedMiniGame(const std::wstring& key) {
    if (!key.empty() && !CurrentUser.HasMiniGame(key))
        CurrentUser.PassedMiniGames.push_back(key);
}

void FinishMiniGame(CBaseBack& scene, int& active, const std::wstring& action,
                    const std::wstring& key) {
    active = 0;
    scene.RunAction(action, 0, nullptr, -1);
    AddPassedMiniGame(key);
}

bool SameName(const std::wstring& a, const wchar_t* b) {
    return qmxcore::CompareNoCase(a, b) == 0;
}

void RenderSkippingModelName(CBaseBack& scene, SRenderObject& record) {
    if (SameName(record.NameModel, L"Model_Name"))
        return;
    scene.CBaseBack::RenderObject(record);
}

bool LeftButton(const qmxgame::CGameCore* core, int code) {
    const qmxcore::CInputSystem* input = core != nullptr ? core->GetInputSystem() : nullptr;
    return input != nullptr && input->IsButton(0, code);
}

qmxmath::Vec3 CursorPoint(const qmxgame::CMouseCursor* cursor) {
    qmxmath::Vec3 point{0.0f, 0.0f, 0.0f};
    if (cursor != nullptr)
        cursor->GetPosition3D(point, 1);
    return point;
}

bool PointOnMesh(const qmxgame::CTriangleObject3D* mesh, const qmxmath::Vec3& point) {
    return mesh != nullptr && mesh->PickOrthoPointY(point);
}

qmxgame::CStaticObject3D* SceneModel(const CBaseBack& scene, const std::wstring& name) {
    return dynamic_cast<qmxgame::CStaticObject3D*>(scene.GetObject(name));
}

qmxgame::CTriangleObject3D* RecordClickMesh(const CBaseBack& scene, const std::wstring& name) {
    const int index = scene.FindTriangleIndex(name);
    return index < 0 ? nullptr : scene.GetRenderObjects()[index].TMesh;
}
