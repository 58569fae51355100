#pragma once
// The 15-second countdown that keeps or reverts a display change (screen 23).
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CSaveOptionsMenu : public qmxgame::CGUIForm {
public:
    static constexpr float kCountdown = 15.0f;

    CSaveOptionsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CSaveOptionsMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    void ReLoadTexts() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }
    float GetCountdown() const { return mCountdown; }

    static void OnYes();
    static void OnNo();

private:
    void ReadTexts();
    // The first text, the seconds left and the second text; broken after the first once the
    // window is open.
    void SetCountdownText(const wchar_t* separator);

    CMenuFrame mFrame;
    std::wstring mText1;
    std::wstring mText2;
    float mCountdown = 0.0f;
    qmxgame::CGUIBaseObject* mText = nullptr;
};

extern CSaveOptionsMenu* SaveOptionsMenu;
