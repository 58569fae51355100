#pragma once
// "Back_17_MG.xml": a graph of sixteen buttons joined by thirty-two segments, walked in one
// stroke. The first click selects a start; each further click on a neighbour walks the
// segment between them, once. Segments, buttons and the reset button glow towards targets.
#include <memory>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

// Models whose alpha fades towards a target; the button list also keeps one click mesh per
// entry and the selected button, which does not fade.
struct SGlowList {
    std::vector<qmxgame::CStaticObject3D*> models;
    std::vector<float> current;
    int count = 0;
    std::vector<float> target;
    float speed = 4.0f;
    std::vector<qmxgame::CTriangleObject3D*> meshes;
    float finaleTimer = 0.0f;
    int selected = -1;

    void Init(int entries);
    void ResetValues();
    void ClearSelection();
    void SetModel(int index, qmxgame::CStaticObject3D* model);
    void SetMesh(int index, qmxgame::CTriangleObject3D* mesh);
    qmxgame::CTriangleObject3D* GetMesh(int index) const;
    // Entry keep (1-based) does not fade; -1 keeps none.
    void Update(float dt, int keep);
    void Render();
};

class CLevel_17_MG : public CBaseLevel {
public:
    static constexpr int kNodes = 16;
    static constexpr int kSegments = 32;
    static constexpr int kWalkLength = 33;
    // Neighbours of node n (1-based) in table order.
    static constexpr int kNeighbours[kNodes][4] = {
        {16, 11, 14, 15}, {15, 14, 13, 10}, {10, 13, 12, 9}, {9, 12, 11, 16},
        {14, 11, 8, 6},   {14, 5, 7, 13},   {13, 6, 8, 12},  {5, 11, 12, 7},
        {16, 4, 3, 10},   {15, 2, 3, 9},    {1, 5, 8, 4},    {4, 8, 7, 3},
        {2, 6, 7, 3},     {1, 5, 6, 2},     {16, 1, 2, 10},  {15, 1, 4, 9}};
    static constexpr int kEnds[kSegments][2] = {
        {10, 2}, {3, 10}, {3, 13}, {13, 2}, {10, 15}, {9, 10}, {13, 6}, {2, 15},
        {9, 3},  {7, 13}, {2, 14}, {12, 3}, {6, 14},  {12, 7}, {6, 7},  {5, 6},
        {7, 8},  {14, 5}, {8, 5},  {8, 12}, {14, 1},  {4, 12}, {11, 8}, {15, 1},
        {5, 11}, {4, 9},  {11, 4}, {1, 11}, {15, 16}, {16, 9}, {16, 4}, {1, 16}};
    // The demo's walk over every segment once.
    static constexpr int kWalk[kWalkLength] = {1,  16, 4,  11, 1, 15, 16, 9,  4,  12, 8,
                                               11, 5,  8,  7,  6, 5,  14, 6,  13, 7,  12,
                                               3,  9,  10, 15, 2, 13, 3,  10, 2,  14, 1};
    static constexpr float kLit = 1.0f;
    static constexpr float kAvailable = 0.2f;

    explicit CLevel_17_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_17_MG() override;

    int Load(uint32_t flags) override;
    using CBaseLevel::Load;
    int UnLoad(uint32_t flags) override;
    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // Advances a time accumulator of its own in 0.01 s steps; nothing else.
    virtual void UpdateFixedStep(float dt);

    // a, b node numbers; -1/-2 for a bad first/second end, -3 when no segment joins them.
    static int FindEdge(int a, int b);
    void SelectNode(int index);
    void ClickNode(int index);

    int IsActive() const { return mActive; }
    int IsSkipping() const { return mSkipping; }
    int IsFinaleRunning() const { return mFinale; }
    int InputArmed() const { return mInputArmed; }
    int SkipStep() const { return mSkipStep; }
    const SGlowList* Buttons() const { return mButtons.get(); }
    const SGlowList* Segments() const { return mSegments.get(); }
    const SGlowList* Reset() const { return mReset.get(); }

private:
    void StepInput(qmxgame::CMouseCursor* cursor);
    void StepFinale(float dt);
    void Complete();

    int mFirstClick = 1;
    int mSkipStep = 0;
    int mInputArmed = 0;
    int mActive = 0;
    int mSkipping = 0;
    int mFinale = 0;
    float mLit = kLit;
    float mAvailable = kAvailable;
    std::unique_ptr<SGlowList> mReset;
    std::unique_ptr<SGlowList> mButtons;
    std::unique_ptr<SGlowList> mSegments;
    float mFixedStepTime = 0.0f;
};
