#pragma once
// "Back_34.xml", the rock cellar: an earthquake shakes the view, ramping up over a second,
// changing direction 40 times a second and dying out over a second when it is stopped.
#include "Levels/BaseLevel.h"
#include "Levels/SceneCamera.h"

class CLevel_34 : public CBaseLevel {
public:
    explicit CLevel_34(qmxgame::CGameCore* gameCore);
    ~CLevel_34() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    const SSceneCamera& GetCamera() const { return mCamera; }
    // 0 off, 1 ramping up, 2 dying out.
    int GetMode() const { return mMode; }

private:
    SSceneCamera mCamera;
    int mMode = 0;
    float mRamp = 0.0f;
    float mPhase = 0.0f;
    qmxmath::Vec3 mPrevious{0.0f, 0.0f, 0.0f};
    qmxmath::Vec3 mNext{0.0f, 0.0f, 0.0f};
};
