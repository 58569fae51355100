#pragma once
// The overlay of a cut-scene: letterbox bars, the skip button in the upper bar, the
// subtitle in the lower bar and the fade to black after a skip. The cut-scene player
// drives it: Reset and SetBarsHeight at the start, the subtitle and its alpha, Update and
// Render every frame, IsSkipFadeDone to end.
#include <string>

#include "qmxgame/GUIForm.h"

namespace qmxgame {
class CStaticObject3D;
}

class CRolikInterfaceMenu : public qmxgame::CGUIForm {
public:
    CRolikInterfaceMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CRolikInterfaceMenu() override;

    int Load(const wchar_t* path, uint32_t flags, int extra) override;
    using CGUIForm::Load;
    int ReInit() override;
    // 1 in the frame the skip button was clicked; 0 otherwise.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;

    // Skip button fully visible, no fade, skipping possible, subtitle cleared.
    void Reset();
    // The clip's bars: the offset by which each bar reaches into the 512-unit picture.
    void SetBarsHeight(float offset);
    void SetSubtitle(const std::wstring& text);
    void SetSubtitleAlpha(float alpha);
    // Starts the fade to black, once.
    void Skip();
    bool IsSkipFadeDone() const { return mFade > 1.0f; }

    // The fade: running down to 0 while playing, 0 -> 2 after a skip.
    float GetBlackAlpha() const { return mFade; }
    void SetBlackAlpha(float alpha) { mFade = alpha; }
    float GetBarsOffset() const { return mOffset; }
    // The opacity the bars, subtitle and skip button are drawn at: 1, or less while the
    // cut-scene fades out over a level.
    void SetStrength(float strength) { mStrength = strength; }
    bool IsSkipping() const { return mSkipping != 0; }

private:
    void Layout(float subtitleRaise);

    qmxgame::CGUIBaseObject* mSkipButton = nullptr;
    qmxgame::CGUIBaseObject* mText = nullptr;
    qmxgame::CStaticObject3D* mBlack = nullptr;
    float mOffset = 0.0f;
    int mSkipEnabled = 1;
    float mBottom = 0.0f;
    float mPrevBottom = 0.0f;
    float mLeft = 0.0f;
    float mPrevLeft = 0.0f;
    float mFade = 1.0f;
    int mSkipping = 0;
    float mFadeDuration = 1.0f;
    float mStrength = 1.0f;
};

extern CRolikInterfaceMenu* RolikInterfaceMenu;
