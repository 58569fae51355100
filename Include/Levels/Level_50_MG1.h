#pragma once
// "Back_50_MG1.xml": eight animal figures on nine cells joined by eleven links, one cell
// always free. A figure next to the free cell slides there when clicked; a figure arriving
// home opens its little door, leaving home closes it, and eight at home win.
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_50_MG1 : public CBaseLevel {
public:
    static constexpr int kFigures = 8;
    static constexpr int kCells = 9;
    // A slide takes 1/3 s.
    static constexpr float kSlideSpeed = 3.0f;

    struct SCell;

    struct SFigure {
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CStaticObject3D* hover = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        float progress = 0.0f;
        SCell* from = nullptr;
        SCell* to = nullptr;
        qmxmath::Vec3 home{};
        int number = 0;
        int hovered = 0;
        float pulse = 0.0f;

        qmxmath::Vec3 Position() const;
        void PlaceAt(const qmxmath::Vec3& point);
        bool AtHome() const;
        bool Moving() const { return progress > 0.0f; }
        void StartMove(SCell* fromCell, SCell* toCell);
        void Advance(float dt);
    };

    struct SCell {
        qmxmath::Vec3 position{};
        std::vector<SCell*> links;
        SFigure* figure = nullptr;
    };

    explicit CLevel_50_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_50_MG1() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int Active() const { return mActive; }
    int Placed() const { return mPlaced; }
    int DoorOpen() const { return mDoorOpen; }
    // Figure 1..8 (the table's order), cell 1..9.
    const SFigure& Figure(int n) const { return mFigures[n - 1]; }
    const SCell& Cell(int n) const { return mCells[n - 1]; }
    // The cell (1..9) figure n stands in, 0 when none holds it.
    int CellOf(int n) const;

private:
    void BindFigures();
    void BuildCells();
    void ApplyStartLayout();
    void GameStep(float dt, qmxgame::CMouseCursor* cursor);
    SCell* FreeLink(const SCell& cell) const;

    // The figures report their doors and the placed count to the level through these.
    static inline int* sDoorOpen = nullptr;
    static inline int* sDoorEvent = nullptr;
    static inline int* sPlaced = nullptr;

    SFigure mFigures[kFigures];
    SCell mCells[kCells];
    int mDoorOpen = 0;
    int mDoorEvent = 0;
    int mActive = 0;
    int mPlaced = 0;
};
