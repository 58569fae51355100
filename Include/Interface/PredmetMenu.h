#pragma once
// The item pop-up of the game panel: a received item grows out of the screen with its name
// and count, waits for a click and shrinks away; the panel then flies the item from here
// into its strip.
#include <string>

#include "qmxgame/GUIForm.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CInputSystem;
class CMesh;
}  // namespace qmxcore

// Set by a left press while the pop-up is shown, cleared when it opens: a press begun
// before the pop-up opened must not close it.
extern float PredmetMenuClickSeen;

class CPredmetMenu : public qmxgame::CGUIForm {
public:
    // 0 shown, 1 opening, -1 closing, -2 closed.
    enum EState : int { kShown = 0, kOpening = 1, kClosing = -1, kClosed = -2 };

    CPredmetMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CPredmetMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;
    // 0 while opening or shown, -1 in the frame the closing starts, 0 while closing, -2
    // when closed.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    int GetVisible() const override { return mState != kClosed ? 1 : 0; }

    virtual void UpdateAnimation(float dt);
    virtual const std::wstring& GetPredmetName() const { return mPredmet; }
    // Opens the window for an item; false (logged, window untouched) for an unknown item.
    virtual bool SetPredmet(const std::wstring& name, bool replace);
    // Where the item's flight into the strip starts.
    virtual qmxmath::Vec3 GetPredmetPosition() const;

    int GetState() const { return mState; }
    const qmxmath::Mat4& GetItemWorld() const { return mWorld; }
    qmxcore::CMesh* GetItemMesh() const { return mMesh; }

private:
    void ApplyScale(float s);
    // True in the frame a click on the window ends: a press begun after it opened, now let
    // go.
    bool WatchPress(const qmxcore::CInputSystem& input);

    qmxgame::CGUIBaseObject* mText = nullptr;
    qmxgame::CGUIBaseObject* mBOk = nullptr;
    qmxgame::CGUIBaseObject* mLItem = nullptr;
    qmxcore::CMesh* mMesh = nullptr;
    qmxcore::CMesh* mSecondMesh = nullptr;
    qmxmath::Mat4 mWorld;
    int mReplace = 0;
    int mState = kShown;
    std::wstring mPredmet;
    float mPhase = 0.0f;
    qmxmath::Vec3 mPlace;
    // The left button was down as the window opened, and has not been let go since.
    bool mPressFromBefore = false;
    // A whole click made while the window grew: it closes the window once it is shown.
    bool mClickedWhileOpening = false;
};
