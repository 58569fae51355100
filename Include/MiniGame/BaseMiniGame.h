#pragma once
// The frame a mini-game is shown in over the game: a dimming model that fades in and out,
// a button form (close, skip, hint) chosen by a layout number, and the mini-game's hint in
// the mini-game hint window. The rules of a mini-game belong to window classes built on
// this one; the base answers "nothing to do" to each of them.
#include <cstdint>
#include <string>

#include "MemControlDe.h"
#include "qmxgame/BaseObject.h"

namespace qmxgame {
class CGUIBaseObject;
class CGUIForm;
class CStaticObject3D;
}  // namespace qmxgame

class CBaseMiniGame : public qmxgame::CBaseObject {
public:
    explicit CBaseMiniGame(qmxgame::CGameCore* gameCore);
    CBaseMiniGame(const CBaseMiniGame&) = delete;
    CBaseMiniGame& operator=(const CBaseMiniGame&) = delete;

    // The frame's models with these flags; false when one failed.
    int Load(uint32_t flags) override;
    using qmxgame::CBaseObject::Load;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    int UnLoad(uint32_t flags) override;
    ~CBaseMiniGame() override;

    virtual bool UsesBackOverlay();
    virtual bool IsComplete();
    virtual bool StopsAmbientSounds();
    virtual void HideHint();
    virtual int RenderWindow();
    // E_FAIL (as a negative int) when the frame model is missing.
    virtual int LoadWindow(const wchar_t* formPath);
    virtual int UpdateWindow(float dt, qmxgame::CMouseCursor* cursor);
    // Loads the button layout of ButtonsType; always 0.
    virtual int Init(uint32_t options);
    virtual int Start();
    virtual void ReLoadTexts();
    // Whether the window holds the screen on its own (the scene then updates only it).
    virtual bool IsBusy();

    bool IsClosed() const;
    void Close();

    int GetLoadFlags() const { return LoadFlags; }
    int GetFadeState() const { return FadeState; }
    float GetWindowAlpha() const { return Alpha; }
    void SetButtonsType(int type) { ButtonsType = type; }
    qmxgame::CStaticObject3D* GetFrameModel() const { return FrameModel; }
    qmxgame::CGUIForm* GetButtonForm() const { return ButtonForm; }
    qmxgame::CGUIBaseObject* GetBHint() const { return BHint; }

    static constexpr int kEFail = static_cast<int>(0x80004005u);

protected:
    // Shows a hint of the window in the mini-game hint window (when there is one).
    virtual void ShowWindowHint(const std::wstring& key);
    // "<name>_Hint_01": the window's first hint.
    std::wstring FirstHintKey() const;

    CMemControlDe Models;
    int32_t LoadFlags = 3;
    int32_t ModelFlags = 8;
    // Set before any window class's Start so the first frame reads defined values: open,
    // no hint button, idle, see-through.
    int32_t Closed = 0;
    int32_t HintEnabled = 0;
    int32_t FadeState = 1;  // 0 fading in, 1 idle, 2 fading out
    int32_t ButtonsType = 0;
    float Alpha = 0.0f;
    qmxgame::CStaticObject3D* FrameModel = nullptr;
    qmxgame::CGUIForm* ButtonForm = nullptr;
    qmxgame::CGUIBaseObject* BClose = nullptr;
    qmxgame::CGUIBaseObject* BSkip = nullptr;
    qmxgame::CGUIBaseObject* BHint = nullptr;
};
