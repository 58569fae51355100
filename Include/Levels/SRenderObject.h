#pragma once
// One scene object: the engine object drawn for it, its click mesh, its two names and the
// flags the scene code reads each frame. Records are built by the logic-file loaders and
// addressed by their index in the scene's list.
#include <cstdint>
#include "qmxcore/SmallWString.h"

namespace qmxgame {
class CBaseObject;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CMaxAnim;

struct SRenderObject {
    // Every field has its initializer; a constructor of our own keeps value-initialization
    // (emplace_back()) from zero-filling the whole record, inline name room and all, first.
    SRenderObject() noexcept {}

    qmxgame::CBaseObject* Object = nullptr;
    // Drawn before the object (set by a scene command).
    qmxgame::CStaticObject3D* CompanionStatic = nullptr;
    CMaxAnim* CompanionAnim = nullptr;
    qmxgame::CTriangleObject3D* TMesh = nullptr;
    // Inline text: loading a scene allocates nothing per name.
    qmxcore::CSmallWString NameModel;
    qmxcore::CSmallWString TriangleModel;
    int32_t Visible = 1;
    int32_t Clickable = 0;
    int32_t State = 0;  // 0 idle, 1 active, 3 done
    int32_t CreateStatic = 1;
    float RotateSpeed = 0.0f;
    int32_t FollowsView = 1;
    int32_t Render2D = 0;
    int32_t ZTest = 0;
    int32_t CustomRender = 0;
    int32_t Update = 1;
    // 0 normal pass, 1 normal with highlight material, 2 top pass, 3 top with highlight.
    int32_t RenderKind = 0;
    int32_t KeepOnUnload = 1;
    int32_t AlwaysPick = 0;
    int32_t FormOwned = 0;
    int32_t Video = 0;
};
