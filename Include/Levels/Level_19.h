#pragma once
// "Back_19.xml", the gallery round the lantern: on an entry the story marks, the view opens
// zoomed in and pans back to the normal view in two seconds.
#include "Levels/BaseLevel.h"
#include "Levels/SceneCamera.h"

class CLevel_19 : public CBaseLevel {
public:
    explicit CLevel_19(qmxgame::CGameCore* gameCore);
    ~CLevel_19() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    // The state also holds while the episode updates the scene outside UpdateLevel.
    int UpdateScene(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    const SSceneCamera& GetCamera() const { return mCamera; }
    bool IsMoving() const { return mMoving != 0; }

private:
    SSceneCamera mCamera;
    float mProgress = 0.0f;
    int mMoving = 0;
};
