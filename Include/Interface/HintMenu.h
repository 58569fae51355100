#pragma once
// Tutorial and help hints: a message box next to a point of the screen, with an optional
// arrow that points at it and bobs along its own axis, read from
// "Data\Interface\HintMenu.xml". Callers pick a hint by name and queue it at a target; the
// window shows the queued hints one after another with fades. A plain class, not a form.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qmxgame/TextManager.h"
#include "qmxmath/Rect2.h"
#include "qmxmath/Vec3.h"

class TiXmlElement;

namespace qmxcore {
class CRenderSystem;
}
namespace qmxgame {
class CGameCore;
class CGUIMessageBox;
class CModelAnimation3D;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qmxgame

// The message-box parameters of one hint.
struct SHintInfo {
    std::wstring Text;
    std::wstring Title;
    qmxgame::SInitInfoKeyText TextKey;
    qmxgame::SInitInfoKeyText TitleKey;
    std::wstring ButtonOk;
    std::wstring ButtonCancel;
    std::wstring ButtonClose;
    std::wstring CheckText;
    qmxgame::SInitInfoKeyText CheckKey;
    int HasCheck = 0;
    float MaxLenghtText = 400.0f;
    float MaxLenghtTitle = 300.0f;
    int PerenosText = 0;
    int PerenosTitle = 0;
    std::wstring SoundOpen;
    std::wstring SoundClose;
};

// One queued hint.
struct SHintQueueEntry {
    std::wstring SoundOpen;
    std::wstring SoundClose;
    std::wstring Name;
    qmxmath::Vec3 Target;
    int UseArrow = 0;
    int AutoPlace = 0;
    float Distance = 0.0f;
    int Horizontal = 1;
    int Vertical = 4;
    int State = -1;  // -1 queued, 0 fading in, 1 shown, 2 fading out
    float Fade = 0.0f;
    float FadeSpeed = 0.0f;  // per second; 0 or less: no fade
};

class CHintMenu {
public:
    explicit CHintMenu(qmxgame::CGameCore* gameCore);
    ~CHintMenu();
    CHintMenu(const CHintMenu&) = delete;
    CHintMenu& operator=(const CHintMenu&) = delete;

    // 1 on success, 0 on failure (logged). Releases first, so it can be repeated.
    int Load(const wchar_t* path);
    // The same from the bytes of such a file; `name` labels the errors.
    int LoadFromBytes(const char* bytes, size_t size, const std::wstring& name);
    int ReInit();
    void ReLoadTexts();
    void Release();

    // 1 with the hint prepared when the name is known, else 0 (and nothing prepared).
    int SetCurrentHint(const std::wstring& name);
    const std::wstring& GetCurrentHintName() const { return mPrepared.Name; }
    // Queues the prepared hint at a point of the interface's 2D space (x right, z up,
    // origin at the screen's centre); 0 when there is no box or no hint.
    int Show(const qmxmath::Vec3& target, int clearQueue, int useArrow, int autoPlace,
             float distance, float fadeSpeed, int horizontal, int vertical);
    // Bit 0x80: no hint is displayed (none queued, or the player just closed it).
    int Update(float dt, qmxgame::CMouseCursor* cursor);
    void Hide(int all, float fadeSpeed);
    void Render();
    int GetCheck() const;
    int IsShown() const { return mShown; }
    qmxgame::CGameCore* GetGameCore() const { return mGameCore; }
    // The box's rectangle (GetRectRender2D(mode, 1)) while a hint is queued, else an empty
    // one.
    qmxmath::Rect2 GetRect(qmxmath::Rect2& out, int mode) const;

    // What the window holds, for its callers' checks and tests.
    const SHintInfo* FindHint(const std::wstring& name) const;
    size_t GetHintCount() const { return mHints.size(); }
    const SHintInfo& GetDefaultHint() const { return mDefault; }
    const std::vector<SHintQueueEntry>& GetQueue() const { return mQueue; }
    qmxgame::CGUIMessageBox* GetMessageBox() const { return mBox.get(); }
    qmxgame::CStaticObject3D* GetArrowModel() const { return mArrowModel.get(); }
    qmxgame::CModelAnimation3D* GetArrowAnimation() const { return mArrowAnimation.get(); }
    int IsArrowShown() const { return mArrowShown; }
    // The unit vector from the box towards the target, and the arrow's stroke.
    const qmxmath::Vec3& GetArrowDirection() const { return mArrowDir; }
    float GetArrowExtent() const { return mArrowExtent; }
    int IsBobEnabled() const { return mBobEnabled; }
    float GetBobPhase() const { return mBobPhase; }

private:
    void ResetDefaults();
    int LoadRoot(TiXmlElement* root);
    void ReadHintRecord(const TiXmlElement* element, SHintInfo& info) const;
    void LoadArrow(const TiXmlElement* arrow);
    void ReLoadHintTexts(SHintInfo& info) const;
    std::wstring LookUp(const qmxgame::SInitInfoKeyText& key) const;
    bool FillBox(SHintQueueEntry& entry);
    void ApplyTexts(const SHintInfo& info);
    bool Place(SHintQueueEntry& entry);
    void PlaceArrowAndBox(const qmxmath::Vec3& point, int horizontal, int vertical);
    bool HasArrow() const { return mArrowModel || mArrowAnimation; }
    void SetAlphas(float alpha);
    void SetArrowPosition(const qmxmath::Vec3& position);
    void RemoveFirst();

    qmxgame::CGameCore* mGameCore = nullptr;
    qmxcore::CRenderSystem* mRender = nullptr;
    std::unique_ptr<qmxgame::CGUIMessageBox> mBox;
    std::unique_ptr<qmxgame::CModelAnimation3D> mArrowAnimation;
    std::unique_ptr<qmxgame::CStaticObject3D> mArrowModel;
    std::wstring mArrowAnimName;
    int mBobEnabled = 0;
    float mBobSpeed = 0.0f;
    float mBobDelta = 0.0f;
    qmxmath::Vec3 mArrowDir;
    qmxmath::Vec3 mArrowBase;
    float mBobPhase = 0.0f;
    std::map<std::wstring, SHintInfo> mHints;
    SHintInfo mDefault;
    int mArrowShown = 0;
    int mShown = 0;
    SHintQueueEntry mPrepared;
    std::vector<SHintQueueEntry> mQueue;
    float mArrowExtent = 0.0f;
};

// The three hint windows: scenes, panel, map and diary; close-up regions; mini-games.
extern CHintMenu* HintMenu;
extern CHintMenu* HintMenuRegion;
extern CHintMenu* HintMenuMiniGame;
