#pragma once
// Small pieces every mini-game scene class shares: a bound scene-object reference, the
// cosine ease of piece motions and the one way a mini-game is finished.
#include <string>
#include <string_view>

#include "qmxmath/Vec3.h"

namespace qmxgame {
class CBaseGeometryObject;
class CGameCore;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CBaseBack;

// A scene object bound by name; empty when the name was not found, and every use of an
// empty reference is skipped.
struct SObjectRef {
    qmxgame::CBaseGeometryObject* Object = nullptr;

    void Set(qmxgame::CBaseGeometryObject* object) { Object = object; }
    qmxmath::Vec3 GetPosition() const;
};

// (1 - cos(pi t)) / 2 for t in [0, 1].
float EaseInOutCos(float t);

// Adds a key to the current player's finished mini-games unless it is there already.
void AddPassedMiniGame(const std::wstring& key);

// Ends a won mini-game: clears the active flag first, then runs the completion action
// once through the scene and records the key (none when empty).
void FinishMiniGame(CBaseBack& scene, int& active, const std::wstring& action,
                    const std::wstring& key);

// Case-insensitive whole-name compare used by the action hooks.
bool SameName(std::wstring_view a, const wchar_t* b);

struct SRenderObject;

// The draw hook of scenes whose "Model_Name" entry is a placeholder never to be drawn;
// every other entry goes to the scene's own drawing.
void RenderSkippingModelName(CBaseBack& scene, SRenderObject& record);

// The left mouse button in this frame through the core's input system: code 1 went down,
// 2 held, 4 went up. False without a core or an input system.
bool LeftButton(const qmxgame::CGameCore* core, int code);

// The cursor's scene point (mode 1); (0, 0, 0) without a cursor.
qmxmath::Vec3 CursorPoint(const qmxgame::CMouseCursor* cursor);

// True when the point lies on the mesh; an empty mesh is never hit.
bool PointOnMesh(const qmxgame::CTriangleObject3D* mesh, const qmxmath::Vec3& point);

// The scene object of that name when it is a static model (found without complaint).
qmxgame::CStaticObject3D* SceneModel(const CBaseBack& scene, const std::wstring& name);

// The click mesh of the record whose triangle model has that name; none when no record has.
qmxgame::CTriangleObject3D* RecordClickMesh(const CBaseBack& scene, const std::wstring& name);
