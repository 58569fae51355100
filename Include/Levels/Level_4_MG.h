#pragma once
// "Back_4_MG.xml": eight symbol parts on an outer ring of four positions and an inner
// position in front of each. A click on a part swaps its column; the centre turns the ring a
// quarter. Solved when every part stands on its own position.
#include <memory>
#include <string>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_4_MG : public CBaseLevel {
public:
    // The centre button: busy for one second after a click.
    struct SCentreButton {
        int busy = 0;
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CStaticObject3D* pressedModel = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        qmxgame::CGameCore* core = nullptr;
        unsigned char clicked = 0;
        unsigned char hovered = 0;
        float busyTimer = 0.0f;

        void Update(float dt, qmxgame::CMouseCursor* cursor);
    };
    static constexpr int kParts = 8;
    static constexpr int kStart[kParts] = {6, 7, 3, 2, 5, 4, 0, 1};
    static constexpr int kSolved[kParts] = {4, 5, 6, 7, 0, 1, 2, 3};
    static constexpr int kIdle = 3;
    static constexpr int kSwapping = 0;
    static constexpr int kTurning = 2;
    static constexpr int kFading = 4;

    explicit CLevel_4_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_4_MG() override;

    int AttachEpisode(CBaseEpisod* episod, CBaseBack* parent) override;
    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    int UpdateScene(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // Advances a time accumulator of its own in 0.01 s steps; nothing else.
    virtual void UpdateFixedStep(float dt);

    int IsActive() const { return mActive; }
    int State() const { return mState; }
    int PartAt(int position) const { return mArrangement[position]; }
    const qmxmath::Vec3& Position(int position) const { return mPositions[position]; }
    const SCentreButton* Centre() const { return mCentre.get(); }

private:
    void StepInput(float dt, qmxgame::CMouseCursor* cursor);
    void StepSwap(float dt);
    void StepRing(float dt);
    void StepFade(float dt);
    void TestCompletion();
    void PlacePart(int part, const qmxmath::Vec3& at);
    void RunPartChange(int number);

    std::wstring mNameBuffer;
    qmxmath::Vec3 mPositions[kParts]{};
    int mArrangement[kParts] = {};
    qmxgame::CTriangleObject3D* mMeshes[kParts] = {};
    std::unique_ptr<SCentreButton> mCentre;
    int mState = kIdle;
    int mActive = 0;
    float mT = 0.0f;
    qmxgame::CStaticObject3D* mModels[kParts] = {};
    int mSelected = -1;
    float mFixedStepTime = 0.0f;
};
