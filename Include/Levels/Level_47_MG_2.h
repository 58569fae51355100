#pragma once
// "Back_47_MG_2.xml": ten broken wires; one end and then the other end of the same wire
// twist it together; ten joined wires win. Selection and joining fade scene objects, so
// each wire's look lives in the scene's saved object states.
#include <string>

#include "Levels/BaseLevel.h"

namespace qmxgame {
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_47_MG_2 : public CBaseLevel {
public:
    struct SEnd {
        qmxgame::CTriangleObject3D* mesh = nullptr;
        int enabled = 0;
    };

    static constexpr int kWires = 10;

    explicit CLevel_47_MG_2(qmxgame::CGameCore* gameCore);
    ~CLevel_47_MG_2() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;

    int Active() const { return mActive; }
    int Selected() const { return mSelected; }
    int SelectionKind() const { return mFirstKind; }
    int Joined() const { return mJoined; }
    // End 1 or 2 of wire 1..10.
    const SEnd& End(int wire, int end) const {
        return end == 1 ? mFirstEnds[wire - 1] : mSecondEnds[wire - 1];
    }

private:
    void Start();
    // The wire (0-based) whose enabled end lies under the cursor, by the selection's rules;
    // -1 when none.
    int Pick(qmxgame::CMouseCursor* cursor);
    void Step(qmxgame::CMouseCursor* cursor);
    void CancelSelection();
    void Join(int wire);
    void Fade(const wchar_t* pattern, int wire, bool in);

    SEnd mFirstEnds[kWires];
    SEnd mSecondEnds[kWires];
    int mFirstKind = 0;  // 0 none, 1 a first end, 2 a second end
    int mSecondKind = 0;
    int mActive = 0;
    int mSelected = -1;
    int mJoined = 0;
};
