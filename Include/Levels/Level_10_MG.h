#pragma once
// "Back_10_MG.xml": a 5 x 5 floor, the centre lit for good, the other 24 cells holding tiles
// of four kinds. The tiles are lit one by one as a single chain, each next to the last and of
// the kind due (0, 1, 2, 3 over and over); a wrong click puts the chain out. Arrows show where
// the chain may go on and which kind is due.
#include <utility>
#include <vector>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_10_MG : public CBaseLevel {
public:
    static constexpr int kSize = 5;
    static constexpr int kTiles = 24;
    static constexpr int kKinds = 4;
    // Tile n (1-based) lies on the n-th cell of this path, (row, column); the skip walks it.
    static constexpr int kPath[kTiles][2] = {
        {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1},
        {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4},
        {2, 4}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {3, 0},
    };

    enum EState { kStopped = 0, kRunning = 1, kAutoSolve = 3, kSolved = 4 };

    struct SCell {
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        int kind = -1;
        int lit = 0;
        float alpha = 0.0f;
        int fixed = 0;

        bool Done() const { return lit != 0 && alpha >= 0.99f; }
    };

    struct SArrow {
        qmxgame::CStaticObject3D* model = nullptr;
        qmxmath::Vec3 base{};
        int visible = 0;
        int direction = 0;  // 0 +z, 1 +x, 2 -z, 3 -x
        float offset = 0.0f;
        float t = 0.0f;

        void Show();
        void Advance(float dt);
    };

    struct STileBoard {
        int state = kStopped;
        int solvedSignalled = 0;
        SCell cells[kSize][kSize];
        SArrow directions[4];
        SArrow kinds[kKinds];
        int lastRow = -1;
        int lastColumn = -1;
        std::vector<std::pair<int, int>> chain;
        int kindDue = 0;
        int hidden = 0;
    };

    explicit CLevel_10_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_10_MG() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // Advances a time accumulator of its own in 0.01 s steps; nothing else.
    virtual void UpdateFixedStep(float dt);

    const STileBoard& Board() const { return mBoard; }

private:
    void ResetBoard();
    void FillBoard();
    void UpdateBoard(float dt, qmxgame::CMouseCursor* cursor);
    bool AllDone() const;
    bool AllLit() const;
    void AutoSolveStep(float dt);
    void Click(int row, int column);
    void PlaceDirectionArrows(int row, int column);
    void AdvanceKind();
    void ResetChain();

    STileBoard mBoard;
    float mFixedStepTime = 0.0f;
};
