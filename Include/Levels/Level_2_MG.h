/*
 * Holds the state of a six-string board as two parallel arrays, notes and glares, beside flags,
 * timers and constant tables. Everything is a member of the level, so the private steps for
 * dragging, skipping and the hammers share it without passing it around. Heights are the common
 * currency: the start and target tables hold only values from kSnap. The lever's run is laid out
 * on one time scale, strikes first, then checks, then the end. Outside callers get read-only
 * access through the const getters.
 */
#pragma once
// "Back_2_MG.xml": six notes slide on six strings to one of five heights. A lever lets
// hammers strike the strings one after another; then each note turns green, orange or red.
// All six on their targets as the lever is pulled wins. Six soft glows flicker over the board.
#include <string>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
// Names are enough here because only pointers to these classes are held; Vec3 is a member by value
// and needs its full header.
class CBaseGeometryObject;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_2_MG : public CBaseLevel {
public:
    class CSimpleGlare {
    public:
        virtual ~CSimpleGlare() = default;
        virtual void Reset();
        virtual void SetModel(qmxgame::CStaticObject3D* model);
        virtual void Update(float dt);
        virtual void Render();

        float min = 0.0f;
        float max = 0.5f;
        float target = 0.0f;
        float current = 0.0f;
        float speed = 3.0f;
        qmxgame::CStaticObject3D* model = nullptr;
    };
    // The pointers start null and the struct has no destructor, so dropping a note frees none of
    // its models.
    struct SNote {
        qmxgame::CStaticObject3D* main = nullptr;
        qmxgame::CStaticObject3D* lit = nullptr;
        qmxgame::CStaticObject3D* glow = nullptr;
        qmxgame::CStaticObject3D* red = nullptr;
        qmxgame::CStaticObject3D* orange = nullptr;
        qmxgame::CStaticObject3D* green = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        qmxgame::CBaseGeometryObject* candle = nullptr;
        qmxgame::CBaseGeometryObject* wave = nullptr;
        float height = 0.0f;
        float targetHeight = 0.0f;
        int draggable = 0;
        int moving = 0;
        float moveStart = 0.0f;
        float moveEnd = 0.0f;
        float t = 0.0f;
    };
    static constexpr int kNotes = 6;
    static constexpr int kHeights = 5;
    // Five stops 50 apart, highest first. An entry of kStartHeights or kTargets must be one of
    // these, or its note could not rest there.
    static constexpr float kSnap[kHeights] = {25.0f, -25.0f, -75.0f, -125.0f, -175.0f};
    // No note starts solved: note 1 starts at -175 with its target at 25, note 2 at -125 with its
    // target at -75.
    static constexpr float kStartHeights[kNotes] = {-175.0f, -125.0f, 25.0f,
                                                    -125.0f, -175.0f, 25.0f};
    // The demo's tune.
    static constexpr float kTargets[kNotes] = {25.0f, -75.0f, -175.0f, -25.0f, -125.0f, -75.0f};
    static constexpr float kStrikes[kNotes] = {0.15f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    // The first check comes a second after the last strike at 2.5, and the last falls 0.2 before
    // kLeverEnd.
    static constexpr float kChecks[3] = {3.5f, 3.9f, 4.3f};
    static constexpr float kLeverEnd = 4.5f;

    explicit CLevel_2_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_2_MG() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;

    int IsActive() const { return mActive; }
    int IsDragging() const { return mDragging; }
    int IsLeverOpen() const { return mLeverOpen; }
    int IsLeverPulled() const { return mLeverPulled; }
    int IsSkipMode() const { return mSkipMode; }
    int IsSkipRequested() const { return mSkipRequested; }
    float HammerTimer() const { return mHammerTimer; }
    // Note 1..6.
    const SNote& Note(int number) const { return mNotes[number - 1]; }
    // Numbered from 1 like the notes, with no range check: 1 gives mGlares[0], 6 gives mGlares[5].
    const CSimpleGlare& Glare(int number) const { return mGlares[number - 1]; }

private:
    void SetHeight(SNote& note, float z);
    void StartMove(SNote& note, float to);
    void MoveNotesToTargets();
    bool AdvanceMoves(float speed, float dt);
    void StepDrag(float dt, qmxgame::CMouseCursor* cursor);
    void StepSkip(float dt);
    void StepHammers(float dt);
    void CheckColours();
    float MainZ(const SNote& note) const;

    CSimpleGlare mGlares[kNotes];
    SNote mNotes[kNotes];
    int mSkipMode = 0;
    int mActive = 0;
    int mDragging = 0;
    int mLeverOpen = 0;
    int mLeverPulled = 0;
    int mSkipRequested = 0;
    // Nine entries, as many as kStrikes and kChecks have together (6 + 3).
    int mOnce[kNotes + 3] = {};
    int mNotesMoving = 0;
    // Starts at -1 because 0 is already a valid index into mNotes.
    int mDragged = -1;
    qmxmath::Vec3 mGrabPoint{};
    qmxmath::Vec3 mGrabOffset{};
    float mHammerTimer = 0.0f;
    float mSnapHeights[kHeights] = {};
};
