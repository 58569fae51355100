#pragma once
// "Back_6.xml", the keeper's cottage: one of three found keys floats in the fire clip, its
// click mesh, sparkle and shadow following the bobbing key; the class draws sparkle and shadow
// just before the fire.
#include <array>
#include <cstdint>

#include "Levels/BaseLevel.h"

class CROPlavaet;

namespace qmxgame {
class CBaseGeometryObject;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_6 : public CBaseLevel {
public:
    static constexpr uint8_t kNoKey = 255;

    explicit CLevel_6(qmxgame::CGameCore* gameCore);
    ~CLevel_6() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    int UpdateScene(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // The scene's objects go: the follower forgets them until the next "a_back_start".
    int UnLoad(uint32_t flags) override;

    // 0..2 for keys 2, 3, 4; kNoKey while none is shown.
    uint8_t GetShownKey() const { return mShown; }

private:
    void ShowKey(uint8_t key);
    // Only the shown key takes the pointer: a click on it runs its click mesh's "mc_" action,
    // where the story says what the hearth keeps.
    void LetTheShownKeyBeClicked();
    void FollowKey(float dt);

    qmxgame::CStaticObject3D* mShadow = nullptr;
    uint8_t mShown = kNoKey;
    std::array<qmxgame::CTriangleObject3D*, 3> mMeshes{};
    std::array<CROPlavaet*, 3> mKeys{};
    std::array<qmxgame::CBaseGeometryObject*, 3> mSparkles{};
};
