#pragma once
// What every menu window and pop-up shares: the opening and closing animation of its family,
// the dimming layer, input lost while animating, Esc and Enter, the hand-over of the next
// screen state at the end of the closing, and the pop-ups it passes its update to. A window
// keeps one frame and calls it from its own Show, Hide, UpdateAnimation, Update and Render.
#include <vector>

#include "qmxmath/Vec3.h"

namespace qmxgame {
class CGUIForm;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qmxgame

// The single-precision pi of the animation clock: an animation ends when t reaches it.
constexpr float kMenuPi = 3.1415927f;
constexpr float kMenuHalfPi = 1.5707964f;
constexpr float kMenuOpenSpeed = 5.0f;
constexpr float kMenuCloseSpeed = 7.0f;
constexpr float kMenuDimming = 0.7f;

// Rises from 0 at t = 0 to 1 at t = pi.
float MenuEase(float t);

enum class EMenuMotion { Scale, AlphaOnly, Slide };

// What the end of the closing does.
enum EMenuCloseEnd : unsigned {
    kMenuCloseHide = 1,         // the visible flag is cleared
    kMenuClosePending = 2,      // RequestedState := PendingMenuState
    kMenuCloseExitMenuOff = 4,  // ExitMenuShown := 0
};

// One row of the family table.
struct SMenuFamily {
    EMenuMotion motion = EMenuMotion::Scale;
    qmxmath::Vec3 start;
    qmxmath::Vec3 open;
    qmxmath::Vec3 end;
    float closeScale = 0.2f;
    bool dimmed = false;
    unsigned atCloseEnd = kMenuCloseHide;
};

// The families, by the windows that use them.
namespace MenuFamily {
extern const SMenuFamily OkPopup;          // no-sound, wallpaper, win, beyond, bonus, message
extern const SMenuFamily Warning;          // warning
extern const SMenuFamily Play;             // play menu: alpha only
extern const SMenuFamily Difficulty;       // difficulty
extern const SMenuFamily Exit;             // exit menu
extern const SMenuFamily Pause;            // pause menu, keep-settings
extern const SMenuFamily Profile;          // profile menus, credits
extern const SMenuFamily ProfileNotice;    // too-old profile, window-mode notice
extern const SMenuFamily OptionsFromMenu;  // options opened from the main menu
extern const SMenuFamily OptionsFromGame;  // options opened from the game
}  // namespace MenuFamily

class CMenuFrame {
public:
    enum EState : int { kIdle = 0, kOpening = 1, kClosing = -1 };

    CMenuFrame(qmxgame::CGUIForm& form, const SMenuFamily& family);
    ~CMenuFrame();
    CMenuFrame(const CMenuFrame&) = delete;
    CMenuFrame& operator=(const CMenuFrame&) = delete;

    // The family can change between openings (the options menu has two).
    void SetFamily(const SMenuFamily& family) { mFamily = &family; }
    const SMenuFamily& GetFamily() const { return *mFamily; }

    // The dimming layer: "Alpha_ekran" of the model file. 1 when it loaded; on failure the
    // layer is deleted unless keepOnFailure (the windows that log and go on keep it).
    int LoadDimming(const wchar_t* modelFile = L"V_GP.qmxm", bool keepOnFailure = false);
    qmxgame::CStaticObject3D* GetDimming() const { return mDimming; }

    // Hidden and idle (the end of a window's LoadProperty).
    void StartHidden();
    void Show();
    void Hide();
    // One animation step; any state but opening and closing becomes idle.
    void UpdateAnimation(float dt);

    // The common head of a window's Update: false while the animation runs (the step is
    // taken here) or while a visible pop-up took the update; true when the window may read
    // its controls and keys.
    bool BeginUpdate(float dt, qmxgame::CMouseCursor* cursor);
    // Esc (27) or Enter (13) went down this frame.
    bool IsKeyPressed(int key) const;

    // The dimming layer first; the caller draws the form after it.
    void RenderDimming();
    // Visible pop-ups, after the window itself.
    void RenderPopups();
    void AddPopup(qmxgame::CGUIForm* popup) { mPopups.push_back(popup); }

    // Deletes the dimming layer (a window's Release, before the engine's).
    void Release();

    int GetState() const { return mState; }
    float GetClock() const { return mTime; }
    bool IsAnimating() const { return mState != kIdle; }

private:
    void ApplyPose(float e);
    void FinishClosing();
    void PlaySound(const wchar_t* name);

    qmxgame::CGUIForm& mForm;
    const SMenuFamily* mFamily;
    qmxgame::CStaticObject3D* mDimming = nullptr;
    std::vector<qmxgame::CGUIForm*> mPopups;
    int mState = kIdle;
    float mTime = 0.0f;
};
