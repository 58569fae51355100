#pragma once
// "Back_28_MG1.xml": twelve books on a shelf in a fixed scrambled order. A book clicked and
// then another change places: highlight, lift, pass each other on opposite arcs, set down,
// highlight off. A book back on its own place stays and glows softly.
#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

struct SBook {
    int outOfPlace = 1;
    int moving = 0;
    int lifting = 0;
    int lowering = 0;
    int highlighting = 0;
    int unhighlighting = 0;
    int selected = 0;
    qmxgame::CStaticObject3D* model = nullptr;
    qmxgame::CStaticObject3D* shadow = nullptr;
    qmxgame::CStaticObject3D* highlight = nullptr;
    qmxgame::CTriangleObject3D* mesh = nullptr;
    qmxmath::Vec3 moveStart{};
    qmxmath::Vec3 moveTarget{};
    qmxmath::Vec3 home{};
    qmxmath::Vec3 shadowOffset{};
    float homeGlow = 0.0f;
    float highlightProgress = 0.0f;
    float highlightAlpha = 0.0f;
    float highlightTime = 0.0f;
    float liftTime = 0.0f;
    float moveTime = 0.0f;
    float scale = 1.0f;
    float moveDuration = 0.5f;
    float highlightDuration = 0.25f;
    SBook* partner = nullptr;

    bool InPhase() const {
        return moving != 0 || lifting != 0 || lowering != 0 || highlighting != 0 ||
               unhighlighting != 0;
    }
    qmxmath::Vec3 Position() const;
    void PlaceAt(const qmxmath::Vec3& point);
    void ApplyScale();
};

class CLevel_28_MG1 : public CBaseLevel {
public:
    static constexpr int kBooks = 12;
    // Book n starts on the place of book kStartPlace[n - 1].
    static constexpr int kStartPlace[kBooks] = {6, 11, 10, 1, 4, 5, 12, 9, 8, 3, 2, 7};

    explicit CLevel_28_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_28_MG1() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    // Book 1..12.
    const SBook& Book(int number) const { return mBooks[number - 1]; }
    int Selected() const { return mSelected; }
    int IsActive() const { return mActive; }
    static int Skipping;

private:
    void StartPuzzle();
    void Skip();
    void UpdateBook(SBook& book, float dt);
    bool Clicked(SBook& book, qmxgame::CMouseCursor* cursor);
    void StartSwap(SBook& clicked, SBook& selected);
    void DrawBook(SBook& book);

    int mActive = 0;
    int mSelected = -1;
    SBook mBooks[kBooks];
};
