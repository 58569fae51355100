#pragma once
// The pond mini-games: floating rubbish the player pushes aside, ten coins under it that he
// takes and puts into ten places. The two ponds share every rule; they differ in the numbers
// and names of SPondSetup. A place takes one coin; the tenth coin ends the game.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Levels/FloatingPhysics.h"
#include "qmxmath/Vec3.h"

namespace ParticleEngine {
class CParticleEffect;
}
namespace qmxgame {
class CPointObject3D;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

// A coin of the pond.
struct SCoin {
    int State = 1;  // 1 lying, 5 held, 3 falling back, 4 flying into a place, 2 in a place
    qmxgame::CStaticObject3D* Model = nullptr;
    qmxgame::CTriangleObject3D* HitMesh = nullptr;  // where it lies; a dropped coin returns here
    float MoveTime = 0.0f;
    float PlaceReach = 1000.0f;  // squared distance within which it goes into a place
    qmxmath::Vec3 MoveStart;
    qmxmath::Vec3 MoveEnd;
};

// What one pond is made of.
struct SPondSetup {
    SFloatingRules rules;
    const wchar_t* boundaryFile;
    const wchar_t* boundaryName;
    const wchar_t* rippleEffect;
    int bubbles;  // "A_puziri_effect_%.2d", 1..bubbles
    bool pushLastToFirst;
    const wchar_t* coinModel;  // with the coin's number 1..10
    const wchar_t* coinMesh;
    const wchar_t* placeModel;   // "%.2d", 01..10
    const wchar_t* placeMirror;  // the second model of a place, or null
    const wchar_t* completedKey;
    bool showPlacesWhenDone;          // entering a finished pond shows its places
    const wchar_t* lyingCoinsMarker;  // after this record the lying coins are drawn, or null
    const wchar_t* completion;
};

class CPondLevel : public CBaseLevel {
public:
    static constexpr int kCoins = 10;

    struct SPlace {
        qmxgame::CStaticObject3D* Model = nullptr;
        qmxgame::CStaticObject3D* Mirror = nullptr;
        qmxmath::Vec3 Position;
        int Used = 0;
    };

    ~CPondLevel() override;

    int Load(uint32_t flags) override;
    using CBaseLevel::Load;
    int UnLoad(uint32_t flags) override;
    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    // The fixed physics steps dt holds and the pushes of this frame; the frame of the bench.
    void StepItems(float dt, const SPushPointer& pointer);

    const SCoin& Coin(int number) const { return mCoins[number - 1]; }
    const SPlace& Place(int number) const { return mPlaces[number - 1]; }
    int PlacedCount() const { return mPlaced; }
    int HeldCoin() const { return mHeld; }
    int IsFinished() const { return mFinished; }
    int IsSkipping() const { return mSkipping; }
    const std::vector<qmxmath::Vec3>& BoundaryPoints() const { return mBoundaryPoints; }
    // Replaces the edge the items bounce off (a boundary model's points, in order).
    void SetBoundaryPoints(std::vector<qmxmath::Vec3> points) {
        mBoundaryPoints = std::move(points);
    }
    const SPondSetup& Setup() const { return mSetup; }

protected:
    CPondLevel(qmxgame::CGameCore* gameCore, const SPondSetup& setup,
               std::span<SFloatingItem> items, SFloatingShared& shared);

    // The twin's floating items bound to the scene's models.
    virtual void BindItems() = 0;
    // The twin's extra action; true when the name was its own.
    virtual bool OnPondAction(const std::wstring& name) = 0;
    void ShowPlaces(int visible);
    void BindItem(int slot, const std::wstring& model, const std::wstring& mesh, int drifting);

    std::span<SFloatingItem> mItems;
    SFloatingShared& mShared;

private:
    void BindScene();
    void RunPhysics(float dt);
    void PushAll(const SPushPointer& pointer);
    void Skip();
    void UpdateCoin(SCoin& coin, float dt);
    void PlayStep(float dt, qmxgame::CMouseCursor* cursor);
    void TryPlaceHeldCoin(qmxgame::CMouseCursor* cursor, bool down);
    void TryTakeCoin(qmxgame::CMouseCursor* cursor, bool down);
    void StartRipple(const qmxmath::Vec3& at);
    void Complete();

    SPondSetup mSetup;
    std::unique_ptr<ParticleEngine::CParticleEffect> mRipple;
    std::vector<ParticleEngine::CParticleEffect*> mBubbles;
    qmxgame::CTriangleObject3D* mRippleArea = nullptr;
    SCoin mCoins[kCoins];
    SPlace mPlaces[kCoins];
    std::unique_ptr<qmxgame::CPointObject3D> mBoundary;
    std::vector<qmxmath::Vec3> mBoundaryPoints;
    std::vector<SPushedItem*> mPushOrder;
    qmxmath::Vec3 mGrabOffset;
    int mPlaced = 0;
    int mHeld = -1;
    int mFinished = 0;
    int mSkipping = 0;
};
