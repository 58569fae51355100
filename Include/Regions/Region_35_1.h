#pragma once
// "Back_35_reg_1.xml": four places on a ring joined by four curved tracks; three snake
// figures stand on three of them; a click sends a figure along a track to a free
// neighbouring place; each figure on its goal place wins.
#include <string>

#include "Levels/Button.h"
#include "Regions/BaseRegion.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CPointObject3D;
}  // namespace qmxgame

class CRegion_35_1 : public CBaseRegion {
public:
    class CCustomButton : public CButton {
    public:
        // Where the skip puts the button's figure, and the place the scene gave it.
        float goal[3] = {0.0f, 0.0f, 0.0f};
        int goalPlace = 0;

        // Moves every model of the figure and its click mesh.
        void Place(const qmxmath::Vec3& at);
    };

    // A place of the ring and the move of the figure leaving it.
    struct SPlace {
        SPlace* prev = nullptr;
        SPlace* next = nullptr;
        qmxgame::CPointObject3D* forward = nullptr;   // to the next place
        qmxgame::CPointObject3D* backward = nullptr;  // from the previous place, run in reverse
        int a = 0;
        int b = 1;
        float speed = 15.0f;
        float progress = 0.0f;
        CCustomButton* figure = nullptr;
        int motion = 0;  // 0 idle, 1 to the next place, 2 to the previous place
    };

    static constexpr int kPlaces = 4;
    static constexpr int kFigures = 3;
    // The demo's goals: figures 1, 2, 3 on places 2, 3, 4.
    static constexpr int kGoalPlace[kFigures] = {2, 3, 4};

    explicit CRegion_35_1(qmxgame::CGameCore* gameCore);
    ~CRegion_35_1() override;

    int Load(uint32_t flags) override;
    using CBaseRegion::Load;
    int UnLoad(uint32_t flags) override;
    // The four tracks from "Back_35_reg_1.QMXP", those of the previous load deleted first.
    void LoadTracks();

    int OnAction(const std::wstring& name, int type) override;
    void UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int Active() const { return mActive; }
    int Moving() const { return mMoving; }
    const SPlace& Place(int n) const { return mPlaces[n - 1]; }
    const CCustomButton& Figure(int k) const { return mFigures[k - 1]; }
    // 1..3 of the figure standing on place n, 0 when free.
    int FigureOn(int n) const;
    const qmxgame::CPointObject3D* Track(int k) const { return mTracks[k - 1]; }

private:
    void DeleteTracks();
    void BuildRing();
    // A place's position: the end of the track into it.
    bool PlacePosition(int n, qmxmath::Vec3& at) const;
    void UpdatePlace(SPlace& place, float dt, qmxgame::CMouseCursor* cursor);
    void StartMove(SPlace& place, int motion);
    void Arrive(SPlace& place, SPlace& to);
    void StopMoveSound();
    bool Solved() const;
    void Skip();

    int mActive = 0;
    int mMoving = 0;
    SPlace mPlaces[kPlaces];
    CCustomButton mFigures[kFigures];
    qmxgame::CPointObject3D* mTracks[kPlaces] = {};
};
