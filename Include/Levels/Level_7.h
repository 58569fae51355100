#pragma once
// "Back_7.xml", the lighthouse lift's cage: the view jitters while the cage rides, the six
// ride clips are drawn by the class and paused with the scene, the ride sounds stop with it,
// and while an exit is closed the hint arrow points at the button that opens it.
#include <array>

#include "Levels/BaseLevel.h"
#include "Levels/SceneCamera.h"

namespace qmxgame {
class CVideoObject3D;
}

class CLevel_7 : public CBaseLevel {
public:
    static constexpr int kVideos = 6;
    static const std::array<const wchar_t*, kVideos> kVideoNames;
    static const std::array<const wchar_t*, 3> kSoundNames;

    explicit CLevel_7(qmxgame::CGameCore* gameCore);
    ~CLevel_7() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    void PauseScene() override;
    void ResumeScene() override;
    void StopScene() override;
    void PointHintAt(int record, qmxgame::CBaseGeometryObject* object, int flight) override;

    const SSceneCamera& GetCamera() const { return mCamera; }
    bool IsJittering() const { return mJitter != 0; }
    qmxgame::CVideoObject3D* GetVideo(int index) const { return mVideos[index]; }

private:
    SSceneCamera mCamera;
    int mJitter = 0;
    int mStopping = 0;
    qmxmath::Vec3 mPrevious{0.0f, 0.0f, 0.0f};
    qmxmath::Vec3 mNext{0.0f, 0.0f, 0.0f};
    float mPhase = 0.0f;
    std::array<qmxgame::CVideoObject3D*, kVideos> mVideos{};
};
