#pragma once
// The chips-on-tracks mini-game of "Back_9_MG.xml": seven chips on five crossing tracks;
// a dragged chip pulls every chip of its track along, and the game is won when each target
// node holds a chip. The rules live in the board record so tests drive them headless.
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Levels/PuzzleCommon.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_9_MG : public CBaseLevel {
public:
    // A track: control points in the XZ plane, open or closed into a ring.
    struct SSpline {
        virtual ~SSpline() = default;
        virtual void Clear();
        virtual void AddPoint(const qmxmath::Vec3& point);
        virtual int GetCount() const;
        virtual qmxmath::Vec3 GetPoint(int index) const;
        virtual int IsValidIndex(int index) const;
        virtual float ReturnZero(float a, float b) const;
        virtual qmxmath::Vec3 InterpolateSegment(const qmxmath::Vec3& point, float t) const;
        virtual qmxmath::Vec3 ProjectPoint(const qmxmath::Vec3& point, int& atEnd) const;
        virtual int ClampToEnds(qmxmath::Vec3& point) const;
        virtual float GetSegmentParam(const qmxmath::Vec3& point) const;
        virtual int FindNearestPoint(const qmxmath::Vec3& point) const;
        virtual int FindSegment(const qmxmath::Vec3& point) const;
        virtual float GetDistanceToNearestPoint(const qmxmath::Vec3& point) const;
        virtual void SetClosed(int closed);
        virtual int NextIndex(int index) const;
        virtual int PrevIndex(int index) const;

        std::vector<qmxmath::Vec3> points;
        int closed = 0;
    };

    // A chip: its model, glow model and click mesh (none owned).
    struct SFishka {
        virtual ~SFishka() = default;
        virtual void Reset();
        virtual void Update(float dt, qmxgame::CMouseCursor* cursor);
        virtual void SetModels(qmxgame::CStaticObject3D* model, qmxgame::CStaticObject3D* glow,
                               qmxgame::CTriangleObject3D* mesh);
        virtual void Render();
        virtual int HitTest(const qmxmath::Vec3& point) const;
        virtual void SetPosition(const qmxmath::Vec3& position);
        virtual void SetAlpha(float alpha);
        virtual float GetAlpha() const;
        virtual void SetAlphaAgain(float alpha);
        virtual void SetAngle(float angle);
        virtual void SetHighlight(int on);
        virtual float GetAngle() const;
        virtual qmxmath::Vec3 GetPosition() const;
        virtual void StartTimer();
        virtual void SetActive(int on);

        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CStaticObject3D* glowModel = nullptr;
        qmxgame::CTriangleObject3D* hitMesh = nullptr;
        int highlighted = 0;
        float glowAlpha = 0.5f;
        int timerRunning = 0;
        float timer = 0.0f;
        int active = 0;
    };

    // A crossing: its click mesh and the tracks through it.
    struct SNode {
        SObjectRef mesh;
        std::vector<int> tracks;
    };

    struct SChipBoard {
        int state = 0;  // 0 stopped, 1 running, 4 solved
        int solvedSignalled = 0;
        int dragState = 0;  // 0 idle, 2 holding a chip, 3 returning
        int hidden = 0;
        std::vector<SSpline> tracks;
        std::vector<SFishka> chips;
        std::vector<int> chipTrack;
        std::vector<qmxmath::Vec3> returnStart;
        std::vector<qmxmath::Vec3> returnEnd;
        std::vector<qmxmath::Vec3> lastPosition;
        std::vector<int> pointOffset;
        std::vector<SNode> nodes;
        std::vector<qmxgame::CTriangleObject3D*> targets;
        int dragged = -1;
        float returnParam = 0.0f;
        int engaged = 0;
        qmxmath::Vec3 grabPoint{};
        qmxmath::Vec3 grabOffset{};
    };

    explicit CLevel_9_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_9_MG() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // Advances a time accumulator of its own in 0.01 s steps; nothing else.
    virtual void UpdateFixedStep(float dt);

    const SChipBoard& Board() const { return mBoard; }
    // Target node meshes in the order chip i fills target i in the solved layout.
    static const std::vector<std::wstring>& TargetNames();

private:
    void ResetBoard();
    void BuildBoard();
    void PlaceSolved();
    void ApplyStartLayout();
    bool TestCompletion();
    void UpdateBoard(float dt, qmxgame::CMouseCursor* cursor);
    void ChooseTrack(const qmxmath::Vec3& point);
    void GatherChips(int track);
    void Drop();

    SChipBoard mBoard;
    float mFixedStepTime = 0.0f;
};
