#pragma once
// "Back_42MG1.xml": ten carved grapes, each pushed in or out by a click (on the button's
// press) until they show the pattern of the note. Without the note a push answers with a
// text and the pattern is never judged.
#include <string>

#include "Levels/BaseLevel.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_42MG1 : public CBaseLevel {
public:
    // 1 out, 2 out and hovered, 3 pushed in.
    struct SGrape {
        qmxgame::CStaticObject3D* upModel = nullptr;
        qmxgame::CStaticObject3D* upHoverModel = nullptr;
        qmxgame::CStaticObject3D* downModel = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        int state = 1;
    };
    static constexpr int kGrapes = 10;
    // Grapes 1, 4, 5, 8 and 10 pushed in: the demo's pattern, the note's drawing.
    static constexpr bool kPushedIn[kGrapes] = {true,  false, false, true,  true,
                                                false, false, true,  false, true};

    explicit CLevel_42MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_42MG1() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int IsActive() const { return mActive; }
    int KnowsPattern() const { return mKnows; }
    // Grape 1..10.
    const SGrape& Grape(int number) const { return mGrapes[number - 1]; }

private:
    void Toggle(int index);
    bool MatchesPattern() const;

    int mKnows = 0;
    int mActive = 0;
    SGrape mGrapes[kGrapes];
};
