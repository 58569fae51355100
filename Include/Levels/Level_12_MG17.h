#pragma once
// "Back_12_MG17.xml": a torn parchment of 18 pieces scattered over the screen. A piece is
// taken with a click, carried and put down with the next; within 30 units of its place it
// snaps in and stays. The scene's data completes the game after a skip.
#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

struct SJigsawPiece {
    // 1 loose, 2 carried, 3 flying back to a loose spot, 4 flying home, 5 home.
    int state = 5;
    qmxgame::CStaticObject3D* model = nullptr;
    qmxgame::CTriangleObject3D* mesh = nullptr;
    float glow = 0.0f;
    float moveTime = 0.0f;
    float lift = 0.0f;
    qmxmath::Vec3 moveStart{};
    qmxmath::Vec3 moveTarget{};
    qmxmath::Vec3 home{};

    qmxmath::Vec3 Position() const;
    void PlaceAt(const qmxmath::Vec3& point);
};

class CLevel_12_MG17 : public CBaseLevel {
public:
    static constexpr int kPieces = 18;
    // A drop nearer its place than this (squared) snaps home.
    static constexpr float kSnapSq = 900.0f;

    explicit CLevel_12_MG17(qmxgame::CGameCore* gameCore);
    ~CLevel_12_MG17() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    // Piece 1..18.
    const SJigsawPiece& Piece(int number) const { return mPieces[number - 1]; }
    int Placed() const { return mPlaced; }
    int Carried() const { return mCarried; }
    int IsActive() const { return mActive; }
    // Piece indices (0-based), the last drawn on top.
    const int* DrawOrder() const { return mOrder; }
    // Where piece n is put when the puzzle starts unsolved.
    static qmxmath::Vec3 ScatterPosition(int number);

private:
    void StartPuzzle();
    void Skip();
    void UpdatePiece(SJigsawPiece& piece, float dt);
    void PlayStep(float dt, qmxgame::CMouseCursor* cursor);
    void PutDown(qmxgame::CMouseCursor* cursor);
    void ToTop(int index);
    void KeepInView(SJigsawPiece& piece);
    void DrawPiece(SJigsawPiece& piece);

    SJigsawPiece mPieces[kPieces];
    int mPlaced = 0;
    int mCarried = -1;
    int mOrder[kPieces] = {};
    int mActive = 0;
    qmxmath::Vec3 mCarryOffset{};
};
