#pragma once
// "Back_26_MG.xml": five markers slid up and down between stops. Dragging a marker moves it
// with every marker before it in the list; a move that would take any of them past a stop is
// refused and that stop flashes. A marker near its target glows; all five glowing wins.
#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_26_MG : public CBaseLevel {
public:
    static constexpr int kSliders = 5;
    static constexpr float kUpperStopZ = 288.0f;
    static constexpr float kLowerStopZ = -149.0f;

    enum EState { kInactive = 0, kPlaying = 1, kSkip = 2 };

    struct SStopFlash {
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CStaticObject3D* glow = nullptr;
        float t = 0.0f;  // 0 idle

        void Flash();
        void Update(float dt);
        void Render();
    };

    struct SSlider {
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CStaticObject3D* glow = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        SStopFlash* upper = nullptr;
        SStopFlash* lower = nullptr;
        float target = 0.0f;
        float upperLimit = 0.0f;
        float lowerLimit = 0.0f;
        float skipStart = 0.0f;

        float Height() const;
        void SetHeight(float z);
        bool NearTarget() const;
        // False, flashing the stop passed, when z lies beyond a limit.
        bool Allows(float z);
    };

    explicit CLevel_26_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_26_MG() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int State() const { return mState; }
    int Dragged() const { return mDragged; }
    const qmxmath::Vec3& GrabPoint() const { return mGrab; }
    const SSlider& Slider(int index) const { return mSliders[index]; }

private:
    void Setup();
    void DragStep(qmxgame::CMouseCursor* cursor);
    void SkipStep(float dt);
    void GlowStep(SSlider& slider, float dt);
    bool AllNear() const;
    void Complete();

    int mState = kInactive;
    int mDragged = -1;
    qmxmath::Vec3 mGrab{};
    qmxmath::Vec3 mGrabOffset{};
    SSlider mSliders[kSliders];
    SStopFlash mUpperStops[kSliders];
    SStopFlash mLowerStops[kSliders];
    float mSkip = 0.0f;
};
