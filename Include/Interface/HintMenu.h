#pragma once
// Tutorial and help hints: a message box next to a point of the screen, with an optional
// arrow, read from "Data\Interface\HintMenu.xml". A plain class, not a form. Its behaviour
// comes with the interface's own work; these are the operations the rest of the game
// calls.
#include <string>

#include "qmxmath/Rect2.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CGameCore;
class CMouseCursor;
}  // namespace qmxgame

class CHintMenu {
public:
    explicit CHintMenu(qmxgame::CGameCore* gameCore);
    ~CHintMenu();
    CHintMenu(const CHintMenu&) = delete;
    CHintMenu& operator=(const CHintMenu&) = delete;

    // 1 on success, 0 on failure.
    int Load(const wchar_t* path);
    int ReInit();
    void ReLoadTexts();
    void Release();

    // 1 with the hint prepared when the name is known, else 0.
    int SetCurrentHint(const std::wstring& name);
    const std::wstring& GetCurrentHintName() const { return mCurrentHint; }
    // Queues the prepared hint at a scene point; 0 when there is no box or no hint.
    int Show(const qmxmath::Vec3& target, int clearQueue, int useArrow, int autoPlace,
             float distance, float fadeSpeed, int horizontal, int vertical);
    // Bit 0x80: no hint is displayed (none queued, or the player just closed it).
    int Update(float dt, qmxgame::CMouseCursor* cursor);
    void Hide(int all, float fadeSpeed);
    void Render();
    int GetCheck() const;
    int IsShown() const { return mShown; }
    qmxgame::CGameCore* GetGameCore() const { return mGameCore; }
    // The box's screen rectangle while a hint is queued, else an empty one.
    qmxmath::Rect2 GetRect(qmxmath::Rect2& out, int flag) const;

private:
    qmxgame::CGameCore* mGameCore = nullptr;
    std::wstring mCurrentHint;
    int mShown = 0;
};

extern CHintMenu* HintMenu;
extern CHintMenu* HintMenuRegion;
extern CHintMenu* HintMenuMiniGame;
