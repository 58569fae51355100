#pragma once
// "Back_25.xml": four stone columns of four sections; a click turns a section a quarter turn,
// drawn as sixteen frame models. A column whose sections all face home runs its own action;
// the class has no completion of its own: the scene's actions count the columns.
#include <cstdint>
#include <string>

#include "Levels/BaseLevel.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_25 : public CBaseLevel {
public:
    static constexpr int kColumns = 4;
    static constexpr int kSections = 16;
    static constexpr int kFrames = 16;

    struct SSection {
        uint8_t current = 0;
        uint8_t target = 0;
        uint8_t moving = 0;
        qmxgame::CStaticObject3D* models[kFrames] = {};

        bool Idle() const { return current == target; }
    };

    explicit CLevel_25(qmxgame::CGameCore* gameCore);
    ~CLevel_25() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // Advances a time accumulator of its own in 0.01 s steps; nothing else.
    virtual void UpdateFixedStep(float dt);

    // Section index 4 * (column - 1) + (section - 1).
    const SSection& Section(int index) const { return mSections[index]; }
    int IsEnabled(int index) const { return mEnabled[index]; }
    int IsSkipping() const { return mSkip; }

private:
    void ResetBoard();
    void Turn(int index);
    void InputStep(qmxgame::CMouseCursor* cursor);
    void BoardStep(float dt);
    void ColumnTest();

    SSection mSections[kSections];
    qmxgame::CTriangleObject3D* mMeshes[kSections] = {};
    uint8_t mEnabled[kSections] = {};
    float mTickTimer = 0.0f;
    uint8_t mSkipCountdown = 0;
    float mTickRate = 12.5f;
    int mSkip = 0;
    float mFixedStepTime = 0.0f;
};
