#pragma once
// "Back_36_MG.xml": a round picture of three rings of pieces (8 outer, 6 middle, 3 inner),
// all turned out of place. Two pieces of one ring, selected in turn, turn about the centre
// and change places in half a second; a piece that ends a turn on its own place locks.
#include "Levels/BaseLevel.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

struct SRingPiece {
    qmxgame::CStaticObject3D* model = nullptr;
    qmxgame::CStaticObject3D* highlight = nullptr;
    qmxgame::CTriangleObject3D* mesh = nullptr;
    float slotAngle = 0.0f;
    float homeAngle = 0.0f;
    // Equal when idle.
    float turned = 0.0f;
    float turnTotal = 0.0f;
    // Twice the signed turn: every turn lasts 0.5 s.
    float turnRate = 0.0f;
    int hover = 0;
    int selected = 0;
    int movable = 1;

    bool IsTurning() const { return turned < turnTotal; }
    bool IsHome() const { return slotAngle == homeAngle; }
    void Rotate(float angle);
};

class CLevel_36_MG : public CBaseLevel {
public:
    // Ring numbers as the selection keeps them.
    static constexpr int kInner = 1;
    static constexpr int kMiddle = 2;
    static constexpr int kOuter = 3;
    static constexpr int kPieces = 17;

    explicit CLevel_36_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_36_MG() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    // Ring kInner..kOuter: its size, its first model number and its pieces.
    static int RingSize(int ring);
    static int FirstNumber(int ring);
    SRingPiece* Ring(int ring);
    const SRingPiece& Piece(int ring, int k) const;
    int IsActive() const { return mActive; }
    int SelectedPiece() const { return mSelectedPiece; }
    int SelectedRing() const { return mSelectedRing; }

    // Two pieces of one ring change slots, turning over 0.5 s or at once.
    void Swap(int ring, int a, int b, bool instant);

private:
    void StartPuzzle();
    void Skip();
    void StartTurn(SRingPiece& piece, float from, float to, bool instant);
    void UpdateTurn(SRingPiece& piece, float dt);
    bool HitTest(SRingPiece& piece, qmxgame::CMouseCursor* cursor);
    void ClickStep(qmxgame::CMouseCursor* cursor);
    void DrawPiece(SRingPiece& piece);

    SRingPiece mOuter[8];
    SRingPiece mMiddle[6];
    SRingPiece mInner[3];
    int mActive = 0;
    int mSelectedPiece = -1;
    int mSelectedRing = 0;
};
