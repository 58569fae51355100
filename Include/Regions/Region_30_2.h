#pragma once
// "Back_30_reg_2.xml": a strongbox of four buttons that opens when they are pressed in one
// order. A pressed button stays down until a wrong press resets them all. Before the note
// with the order is found, every press answers with a text and is undone.
#include <string>

#include "Regions/BaseRegion.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CRegion_30_2 : public CBaseRegion {
public:
    struct SButton {
        qmxgame::CStaticObject3D* pressedModel = nullptr;
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CStaticObject3D* hoverModel = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        int pressed = 0;
        int hover = 0;

        bool IsComplete() const {
            return pressedModel != nullptr && model != nullptr && hoverModel != nullptr &&
                   mesh != nullptr;
        }
    };
    static constexpr int kButtons = 4;
    // The demo's order; the note in the customs house gives it.
    static constexpr int kOrder[kButtons] = {3, 1, 4, 2};
    // One delay for the reset and the win.
    static constexpr float kDelay = 0.5f;

    explicit CRegion_30_2(qmxgame::CGameCore* gameCore);
    ~CRegion_30_2() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int IsActive() const { return mActive; }
    int KnowsOrder() const { return mNote; }
    int IsResetPending() const { return mResetPending; }
    // Button 1..4.
    const SButton& Button(int number) const { return mButtons[number - 1]; }

private:
    void Bind();
    // The lock's rules for one frame; drawing reads only what they leave.
    void Step(float dt, qmxgame::CMouseCursor* cursor);
    void Press(int index);
    void Judge();

    int mActive = 0;
    int mSkip = 0;
    int mOrder[kButtons] = {};
    int mCounter = -1;
    int mRight = 0;
    int mLast = -1;
    int mResetPending = 0;
    int mNote = 0;
    int mWon = 0;
    float mTimer = 0.0f;
    SButton mButtons[kButtons];
};
