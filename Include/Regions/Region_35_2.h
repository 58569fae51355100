#pragma once
// The close-up "Back_35_reg_2.xml": five chips on five places in a row; button 1 rotates
// the chips of places 1 to 3, button 2 those of places 3 to 5. Solved when every place
// holds a chip of the kind it wants.
#include <string>

#include "Levels/Button.h"
#include "Levels/PuzzleCommon.h"
#include "Regions/BaseRegion.h"
#include "qmxmath/Vec3.h"

class CRegion_35_2 : public CBaseRegion {
public:
    struct SChip {
        SObjectRef model;
        qmxmath::Vec3 start{};
        qmxmath::Vec3 target{};
        float progress = 0.0f;
        int kind = 0;
    };
    struct SPlace {
        SChip* chip = nullptr;
        int wantKind = 0;
    };
    static constexpr int kChips = 5;

    explicit CRegion_35_2(qmxgame::CGameCore* gameCore);
    ~CRegion_35_2() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int IsActive() const { return mActive; }
    const SPlace& Place(int index) const { return mPlaces[index]; }
    const SChip& Chip(int index) const { return mChips[index]; }

private:
    void Bind();
    void Swap(int a, int b);
    void Move(SChip& chip, const qmxmath::Vec3& target);
    // Moves the chip of each place from[n] to place to[n].
    void Rotate(const int (&from)[3], const int (&to)[3]);
    void Activate(int on);

    CButton mButton1;
    CButton mButton2;
    SChip mChips[kChips];
    SPlace mPlaces[kChips];
    qmxmath::Vec3 mHome[kChips]{};
    int mActive = 0;
    bool mHomesTaken = false;
};
