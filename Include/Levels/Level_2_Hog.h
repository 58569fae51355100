#pragma once
// "Back_2_Hog.xml": the first hidden-object scene. Tutorial boxes on the list, the red
// piece, the knife found and the knife put down.
#include "Levels/BaseLevel.h"

class CLevel_2_Hog : public CBaseLevel {
public:
    explicit CLevel_2_Hog(qmxgame::CGameCore* gameCore);
    ~CLevel_2_Hog() override;

    int OnAction(const std::wstring& name, int type) override;
    int ShowHint(const std::wstring& hintName) override;
    // The red box taken down by a click after its first second, or by its own OK button: the
    // knife's lesson follows.
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void OnItemUsed(const std::wstring& item) override;
    void RenderObject(SRenderObject& record) override;

    float GetRedTimer() const { return mRedTimer; }

private:
    // Seconds since "HintRed" opened.
    float mRedTimer = 0.0f;
    // "HintRed" was up at the last frame.
    bool mRedShown = false;
};
