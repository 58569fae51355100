#pragma once
// "Back_35_MG1.xml": six pattern strips, each at one of four positions; eight buttons slide
// one or two strips a step forward or backward; every strip at home wins.
#include <string>

#include "Levels/BaseLevel.h"
#include "Levels/Button.h"
#include "Levels/PuzzleCommon.h"

class CLevel_35_MG1 : public CBaseLevel {
public:
    struct SStrip {
        SObjectRef model;
        int index = 0;  // 0 is home
        float progress = 0.0f;
        float startZ = 0.0f;
        float targetZ = 0.0f;
        float baseZ = 0.0f;

        void Bind(qmxgame::CBaseGeometryObject* object);
        void Apply(int position);
        void Step(int forward);
        void SlideTo(float from, float to, float start);
        void Animate(float dt);
        bool Sliding() const { return progress > 0.0f; }
        float Z() const;
    };
    // A button that slides one or two pattern strips.
    class CMyButton : public CButton {
    public:
        int direction = 1;  // 1 forward, 0 backward
        SStrip* strip1 = nullptr;
        SStrip* strip2 = nullptr;  // may be empty
    };

    static constexpr int kStrips = 6;
    static constexpr int kButtons = 8;
    static constexpr float kStep = 77.0f;
    static constexpr float kPeriod = 4.0f * kStep;
    static constexpr float kSlideSpeed = 1.5f;

    explicit CLevel_35_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_35_MG1() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int Active() const { return mActive; }
    const SStrip& Strip(int n) const { return mStrips[n - 1]; }
    const CMyButton& Button(int n) const { return mButtons[n - 1]; }

private:
    void Bind();
    bool AnySliding() const;
    // The puzzle's rules for one frame; drawing reads only what they leave.
    void Play(float dt, qmxgame::CMouseCursor* cursor);

    int mActive = 0;
    SStrip mStrips[kStrips];
    CMyButton mButtons[kButtons];
};
