#pragma once
// "Back_08_MG.xml": twelve signal stones, each red or green, switched by a click (on the
// button's release) until they show the pattern of the note. Without the note a switch
// answers with a text and the pattern is never judged. The stones' looks are scene objects
// shown and hidden through the scene.
#include <string>

#include "Levels/BaseLevel.h"

namespace qmxgame {
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_08_MG : public CBaseLevel {
public:
    static constexpr int kStones = 12;
    // Green (1) stones 2, 3, 5, 8, 10 and 11: the demo's pattern, the note's drawing.
    static constexpr int kPattern[kStones] = {0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0};

    explicit CLevel_08_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_08_MG() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int IsActive() const { return mActive; }
    int KnowsPattern() const { return mKnows; }
    // Stone 1..12: 0 red, 1 green.
    int StoneState(int number) const { return mStates[number - 1]; }
    bool HasStoneMesh(int number) const { return mMeshes[number - 1] != nullptr; }

private:
    void Switch(int index);

    int mActive = 0;
    int mKnows = 0;
    qmxgame::CTriangleObject3D* mMeshes[kStones] = {};
    int mStates[kStones] = {};
};
