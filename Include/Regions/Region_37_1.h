#pragma once
// "Back_37_reg_1.xml": three vertebrae of a spine swing between left, centre and right; a
// click steps a vertebra through a cycle of four states and vertebrae 2 and 3 drag the one
// above along; all three centred wins.
#include <string>

#include "Regions/BaseRegion.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CRegion_37_1 : public CBaseRegion {
public:
    struct SVertebra {
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CStaticObject3D* hover = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        qmxmath::Vec3 states[4] = {};
        qmxmath::Vec3 hoverOffset = {};
        qmxmath::Vec3 meshOffset = {};
        int state = 0;
        int prevState = 0;
        float progress = 0.0f;
        float glow = 0.0f;
        SVertebra* linked = nullptr;

        void PlaceAt(const qmxmath::Vec3& at);
        void Step();
        void Swing(float dt);
        bool Centred() const { return progress <= 0.0f && (state == 1 || state == 3); }
    };

    static constexpr int kVertebrae = 3;
    static constexpr float kGlowSpeed = 3.0f;

    explicit CRegion_37_1(qmxgame::CGameCore* gameCore);
    ~CRegion_37_1() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int Active() const { return mActive; }
    const SVertebra& Vertebra(int n) const { return mVertebrae[n - 1]; }

private:
    void Bind();
    void Activate();
    void UpdateVertebra(SVertebra& vertebra, float dt, qmxgame::CMouseCursor* cursor);

    SVertebra mVertebrae[kVertebrae];
    int mActive = 0;
    // The mouse is read through the core kept at the last scene start.
    static qmxgame::CGameCore* sGameCore;
};
