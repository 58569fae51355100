#pragma once
// "Back_55_reg_2.xml": a safe's keypad of ten digits, back and enter, with six digit
// windows. Enter compares the six typed digits with the code; a wrong code makes every
// window blink its 8 for a second and clears the entry.
#include <string>

#include "Levels/Button.h"
#include "Regions/BaseRegion.h"

namespace qmxgame {
class CStaticObject3D;
}  // namespace qmxgame

class CRegion_55_2 : public CBaseRegion {
public:
    // A keypad key: a held key without a pressed model vanishes and uncovers what lies
    // beneath; the hover glow is drawn only when asked for.
    class CCustomButton : public CButton {
    public:
        virtual void Render();
        int glowRedraw = 0;
    };

    static constexpr int kWindows = 6;
    // The demo's code; the note in the customs house gives it.
    static constexpr int kCode[kWindows] = {4, 0, 7, 1, 9, 3};
    static constexpr float kBlinkLength = 1.0f;

    explicit CRegion_55_2(qmxgame::CGameCore* gameCore);
    ~CRegion_55_2() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int ButtonsActive() const { return mButtonsActive; }
    int CodeKnown() const { return mCodeKnown; }
    float BlinkTimer() const { return mBlink; }
    int TypedCount() const { return mCount; }
    int Typed(int index) const { return mTyped[index]; }
    // Whether a blink shows its 8s now: while sin(4 pi t) > 0.
    bool BlinkShowsEights() const;
    // Window 1..6's model of a digit 0..9; the key of a digit 0..9, -1 back, -2 enter.
    const qmxgame::CStaticObject3D* DigitModel(int window, int digit) const {
        return mDigits[window - 1][digit];
    }
    const CCustomButton& Key(int digit) const {
        return digit == -1 ? mBack : digit == -2 ? mEnter : mDigitButtons[digit];
    }

private:
    void Bind();
    void ClearEntry();
    void TypeDigit(int digit);
    void CheckCode();
    // The keypad's rules for one frame; drawing reads only what they leave.
    void Input(float dt, qmxgame::CMouseCursor* cursor);

    int mCount = 0;
    // [window][digit]: digit 0 is the tenth model of a window.
    qmxgame::CStaticObject3D* mDigits[kWindows][10] = {};
    int mTyped[kWindows] = {-1, -1, -1, -1, -1, -1};
    int mButtonsActive = 0;
    int mCodeKnown = 0;
    float mBlink = 0.0f;
    CCustomButton mDigitButtons[10];
    CCustomButton mBack;
    CCustomButton mEnter;
};
