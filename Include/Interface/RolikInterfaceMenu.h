#pragma once
// The overlay of a cut-scene: letterbox bars, the skip button, the subtitle and the fade
// to black after a skip. Its behaviour comes with the interface's own work; these are the
// operations the cut-scene player calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CRolikInterfaceMenu : public qmxgame::CGUIForm {
public:
    CRolikInterfaceMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CRolikInterfaceMenu() override;

    // Skip button fully visible, fade to black 0, subtitle cleared.
    void Reset();
    // Places bars, skip button and subtitle for a clip whose height differs from 512 by
    // twice the offset.
    void SetBarsHeight(float offset);
    void SetSubtitle(const std::wstring& text);
    void SetSubtitleAlpha(float alpha);
    // 1 once when the skip button is clicked; 0 otherwise.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    void Skip();
    bool IsSkipFadeDone() const;
    int Render() override;

    // The fade to black the cut-scene player reads, zeroes for a draw and restores.
    float GetBlackAlpha() const { return mBlackAlpha; }
    void SetBlackAlpha(float alpha) { mBlackAlpha = alpha; }

private:
    float mBlackAlpha = 0.0f;
};

extern CRolikInterfaceMenu* RolikInterfaceMenu;
