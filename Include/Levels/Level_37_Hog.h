#pragma once
// "Back_37_Hog.xml", the oil store: a hidden-object scene in the dark whose candle flame
// follows the match the player carries, until the match has lit the lamp.
#include "Levels/BaseLevel.h"

namespace qmxgame {
class CBaseGeometryObject;
class CStaticObject3D;
}  // namespace qmxgame

class CLevel_37_Hog : public CBaseLevel {
public:
    explicit CLevel_37_Hog(qmxgame::CGameCore* gameCore);
    ~CLevel_37_Hog() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // The scene's objects go: match and flame are forgotten until the next "a_back_start".
    int UnLoad(uint32_t flags) override;

    bool IsFollowing() const { return mFollowing != 0; }
    // Null once the lamp is lit for the rest of the visit.
    qmxgame::CBaseGeometryObject* GetFlame() const { return mFlame; }

private:
    void PlayFlameLoop();

    qmxgame::CStaticObject3D* mMatch = nullptr;
    qmxgame::CBaseGeometryObject* mFlame = nullptr;
    int mFollowing = 0;
};
