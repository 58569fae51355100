#pragma once
// The in-game panel at the bottom of the screen over every scene of a running chapter:
// inventory, hidden-object lists, mini-game texts and skip, personage dialogs, hint and
// skip with their recharge, the cursor and the item on it, and the models and particle
// systems it lends to the scenes. This file holds its fields, loading, layout, modes and
// level start; the pieces the update and drawing call come with their own work.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Interface/PanelItem.h"
#include "qmxcore/BoundedRecord.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/TextManager.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

class CBaseEpisod;
class CDialogTimeline;
class CPredmetMenu;
struct SPredmetInfo;

namespace ParticleEngine {
class CParticleEffect;
}
namespace qmxcore {
class CTexture;
}
namespace qmxgame {
class CBaseGeometryObject;
class CDialogManager;
class CParticleSystem;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

// What the panel shows, chosen by SetMode's keyword.
enum EGamePanelMode : int {
    GPM_PUSH = 0,      // "push": inventory strip
    GPM_HOG = 1,       // "hog": hidden-object list of eight lines
    GPM_MINIGAME = 2,  // "minigame", "minigame_extr": texts and the skip button
    GPM_DIALOG = 3,    // "dialog": personage dialog subtitle
    GPM_HPUSH = 4,     // "hpush": row of hidden-object items
    GPM_HOG2 = 5,      // "hog2": four-line list and its item row
    GPM_DIALOG2 = 6,   // "dialog2": cinematic bars only
};

class CGamePanel : public qmxgame::CGUIForm {
public:
    static constexpr int kRowSize = 50;
    static constexpr int kDiaryFrames = 34;
    static constexpr int kScrollFrames = 11;
    static constexpr int kPanelEffects = 8;

    CGamePanel(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CGamePanel() override;

    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    int ReInit() override;
    void ReLoadTexts() override;
    int Load(const wchar_t* path, uint32_t flags, int extra) override;
    using CGUIForm::Load;

    virtual void ClearItems();
    virtual void Start();
    virtual void SetMode(const std::wstring& mode, const std::wstring& text);
    virtual void SetEpisode(CBaseEpisod* episod);
    virtual void UpdateMotion(float dt, qmxgame::CMouseCursor* cursor);
    virtual void RenderHintsAndItems();
    virtual qmxgame::CStaticObject3D* GetAlphaEkran();
    virtual qmxgame::CStaticObject3D* GetAlphaEkran2();
    virtual qmxgame::CStaticObject3D* GetAlphaEkran3();
    virtual qmxgame::CStaticObject3D* GetAlphaEkran4();
    virtual qmxgame::CStaticObject3D* GetDirka();
    // The item pop-up: -1 when the player took the item, -2 when it is gone.
    virtual bool ShowPredmetMenu(const std::wstring& item);
    virtual int UpdatePredmetMenu(float dt, qmxgame::CMouseCursor* cursor);
    virtual void RenderPredmetMenu();
    virtual void SetCursorByType(const std::wstring& keyword, qmxgame::CBaseGeometryObject* object,
                                 qmxgame::CBaseGeometryObject* target);
    virtual void SetCursorMode(int mode, qmxgame::CBaseGeometryObject* object,
                               qmxgame::CBaseGeometryObject* target);
    virtual void UpdateCursor(float dt, qmxgame::CMouseCursor* cursor);
    virtual void UpdateItems(float dt, qmxgame::CMouseCursor* cursor);
    virtual void UpdateHogPushItems(float dt, qmxgame::CMouseCursor* cursor);
    virtual void UpdateHog2Items(float dt, qmxgame::CMouseCursor* cursor);
    virtual void RenderStripItems();
    virtual void RenderFlyingItems();
    virtual void RenderStripHogPushItems();
    virtual void RenderStripHog2Items();
    virtual void RenderFlyingHogPushItems();
    virtual void RenderFlyingHog2Items();
    // source "p_menu": the item flies in from the item pop-up; any other source ("start", a
    // scene object's name) leaves it resting in its slot. The two flags are not read.
    virtual void AddItem(const std::wstring& item, const std::wstring& source, int flag1,
                         int flag2);
    virtual void RemoveItem(const std::wstring& item);
    virtual void ScrollInventory(int first);
    virtual bool IsCursorOverPanel(qmxgame::CMouseCursor* cursor, int includeBar);
    // Whether the pointer is on one of the panel's shown buttons.
    bool IsCursorOnButton(qmxgame::CMouseCursor* cursor) const;
    virtual void SetCursorItem(const std::wstring& item, qmxgame::CBaseGeometryObject* object);
    virtual void RenderCursorItem();
    virtual std::wstring GetCursorItemName() const;
    virtual void ReturnCursorItem(int how);
    virtual bool IsCursorEmpty() const;
    virtual bool IsCursorItem(const std::wstring& name) const;
    virtual bool HasCursorItemObject() const;
    virtual void SetHogList(const std::wstring& taskName);
    virtual bool OnHogItemFound(const std::wstring& taskName, int piece,
                                qmxgame::CBaseGeometryObject* object);
    virtual qmxgame::CParticleSystem* GetLevelParticles();
    virtual qmxgame::CParticleSystem* GetRegionParticles();
    virtual qmxgame::CParticleSystem* GetLevelSparkles();
    virtual qmxgame::CParticleSystem* GetRegionSparkles();
    // 1 while a hint flight is under way.
    virtual int RenderHintEffects(const qmxmath::Mat4& world);
    virtual bool IsHintActive() const;
    virtual void ShowHintAt(const qmxmath::Vec3& target, qmxgame::CBaseGeometryObject* object,
                            int flight);
    virtual void ShowHintOnItem(const std::wstring& name);
    // true while the morph overlay runs.
    virtual bool RenderMorph();
    virtual void StartMorph(const qmxmath::Vec3& position,
                            qmxgame::CBaseGeometryObject* target = nullptr);
    virtual void AddCollectible();
    virtual qmxmath::Vec3 GetItemPosition(const std::wstring& name, bool scrollIntoView);
    virtual void SetRechargeTimes();
    virtual void OnDiaryUpdated(bool playSound);
    virtual void StopHintEffects();
    virtual void ClearMovingTexts();

    // Hint and skip recharge of the current mode.
    void UpdateRecharge(float dt);
    // The hint is ready at once, with its chime (the first tutorial).
    void SetHintReady();
    // The current mode's hint or skip button has recharged and takes a click.
    bool IsReady();
    void AddItem(const std::wstring& item, const std::wstring& source) {
        AddItem(item, source, 0, 0);
    }
    // Hidden-object rows and personage dialogs.
    void AddHogPushItem(const std::wstring& name);
    void AddHog2Item(const std::wstring& name, int hasStart, const qmxmath::Vec3& start);
    bool HasHog2Item(std::wstring_view name) const;
    // A library scroll was collected (the Morf row): the same as AddCollectible.
    void AddGhost();
    // A new dialog replaces the current one; a file that does not load leaves none.
    void StartDialog(const std::wstring& path);
    // The Run and Stop Dialog rows: both only set the playing flag.
    void StopDialog();
    void PlayDialog();

    // Where a hint sparkle is q seconds into its flight from start towards target: to the
    // tangent point at 900 units a second, then round the target at radius 75.
    static qmxmath::Vec3 HintFlightPosition(const qmxmath::Vec3& start, const qmxmath::Vec3& target,
                                            float q);

    // State for the scenes and the tests.
    int GetMode() const { return mMode; }
    float GetInventoryBlend() const { return mInventoryBlend; }
    float GetBottom() const { return mBottom; }
    float GetLeft() const { return mLeft; }
    float GetSlidePosition() const { return mSlidePosition; }
    // Where the slide has brought the bar (the bottom edge: fully in).
    void SetSlidePosition(float z) { mSlidePosition = z; }
    bool AreSideButtonsHidden() const { return mSideButtonsHidden; }
    CBaseEpisod* GetEpisode() const { return mEpisod; }
    CPredmetMenu* GetPredmetMenu() const { return mPredmetMenu; }
    int GetInventoryCount() const { return mInventoryCount; }
    int GetFirstVisible() const { return mFirstVisible; }
    const SPanelItem& GetInventoryItem(int index) const { return *mInventory[index]; }
    const std::wstring& GetHogListName() const { return mHogListName; }
    qmxgame::CTriangleObject3D* GetHitArea(int index) const { return mHitAreas[index]; }
    qmxgame::CStaticObject3D* GetTopBar() const { return mTopBar; }
    qmxgame::CStaticObject3D* GetBottomBar() const { return mBottomBar; }
    // 1 while the cinematic bars slide in, -1 out, 0 at rest.
    int GetBarsDirection() const { return mBarsDirection; }
    float GetBarsTime() const { return mBarsTime; }

    // Hints, effects and the dialog, for the scenes and the tests.
    float GetHintRecharge() const { return mHintRecharge; }
    float GetHogHintRecharge() const { return mHogHintRecharge; }
    float GetSkipRecharge() const { return mSkipRecharge; }
    struct SHintFlightState {
        int active;
        float time;
        qmxmath::Vec3 target;
    };
    SHintFlightState GetHintFlight(int i) const {
        return {mHintFlights[i].active, mHintFlights[i].time, mHintFlights[i].target};
    }
    const qmxmath::Vec3& GetHintStart() const { return mHintStart; }
    const qmxmath::Vec3& GetHintHighlight() const { return mHintObjectPosition; }
    float GetHintOnItemTime() const { return mHintOnItemTime; }
    const qmxmath::Vec3& GetHintOnItemTarget() const { return mHintOnItemTarget; }
    ParticleEngine::CParticleEffect* GetHintEffect(int i) const { return mHintEffects[i]; }
    ParticleEngine::CParticleEffect* GetPanelEffect(int i) const { return mPanelEffects[i]; }
    int IsMorphActive() const { return mMorphActive; }
    int IsGhostWindowActive() const { return mGhostActive; }
    float GetGhostTime() const { return mGhostTime; }
    void SetGhostTime(float time) { mGhostTime = time; }
    float GetDiaryGlowTime() const { return mDiaryGlowTime; }
    float GetSlideVelocity() const { return mSlideVelocity; }
    int GetButtonsEnabled() const { return mButtonsEnabled; }
    float GetHintGlow() const { return mHintGlow; }
    float GetSkipGlow() const { return mSkipGlow; }
    CDialogTimeline* GetDialog() const { return mDialog; }
    // The recharge fills of the hint and skip buttons.
    qmxgame::CStaticObject3D* GetHintFill() const { return mAlphaHint; }
    qmxgame::CStaticObject3D* GetSkipFill() const { return mAlphaSkip; }
    qmxgame::CTriangleObject3D* GetGhostCloseArea() const { return mGhostClose; }

    // The calls of a level start and a mode change, one line each ("AddItem key  0 3"), so
    // tests can check their order; off in the game, bounded when on.
    void SetCallRecording(bool on);
    const std::vector<std::wstring>& GetRecordedCalls() const { return mCalls.Items(); }

    int GetCursorMode() const { return mCursorMode; }
    // Gives the attached object back its texture, place and drawing (cursor mode 6 left).
    void DetachCursorObject();
    qmxgame::CBaseGeometryObject* GetCursorModel() const { return mCursorModel; }
    qmxgame::CBaseGeometryObject* GetAttachedObject() const { return mAttached; }
    qmxgame::CBaseGeometryObject* GetReturningObject() const { return mReturning; }
    int GetHogItemCount() const { return mHogItemCount; }
    int GetHog2ItemCount() const { return mHog2ItemCount; }
    const SPanelItem& GetHogItem(int index) const { return *mHogItems[index]; }
    const SPanelItem& GetHog2Item(int index) const { return *mHog2Items[index]; }
    const std::vector<SHogLine>& GetHogLines() const { return mHogLines; }
    const std::vector<SMovingText>& GetMovingTexts() const { return mMovingTexts; }

    // Per frame: the list lines' colours and alphas, and the found-text animations.
    void UpdateHogLineColours(float dt);
    void UpdateMovingTexts(float dt);
    void RenderMovingTexts();
    void RenderHogLists();

private:
    using TRow = std::array<SPanelItem*, kRowSize>;
    static const SPredmetInfo* FindPushPredmet(const std::wstring& name);
    qmxgame::CStaticObject3D* MakeItemModel(const SPredmetInfo& entry);
    // The item's table entry for a row; an unknown name is logged and gives null.
    const SPredmetInfo* FindRowItemInfo(const std::wstring& name) const;
    // A reused slot record taken over by a newly added item, its models made afresh.
    void FillRowItem(SPanelItem& item, const std::wstring& name, const SPredmetInfo& entry);
    bool IsButtonState(int button, int state) const;
    int RowCount(const TRow& row) const {
        return &row == &mInventory ? mInventoryCount
                                   : (&row == &mHogItems ? mHogItemCount : mHog2ItemCount);
    }
    void FlyItem(SPanelItem& item, float dt);
    void GlideToSlot(SPanelItem& item, float dt);
    void SendCursorItemHome(SPanelItem& item);
    void PickRowItem(SPanelItem& item);
    void PointAtRow(const TRow& row, int count, int from, int to, float halfWidth, int onlyIndex,
                    float dt, qmxgame::CMouseCursor* cursor);
    void RenderFlyingRow(const TRow& row, int count);
    void RemoveHogItems(const std::wstring& item);
    void ShowHogCount();
    void ClearCursorItem();
    void ReturnSceneObject();
    void UpdateCarriedObject(qmxgame::CMouseCursor* cursor);
    void UpdateReturningObject(float dt);
    qmxmath::Vec3 CarriedItemOffset() const;
    void AddMovingText(SHogLine& line, qmxgame::CBaseGeometryObject* object);
    void CacheChildren();
    void LoadModels();
    void LoadHitAreas();
    void LoadEffects();
    void LoadTextures();
    void ReleaseModels();
    void MoveBottomParts(float dz);
    void Record(const std::wstring& call);
    // Timers and effects (GamePanelRecharge.cpp, GamePanelFlights.cpp, GamePanelEffects.cpp).
    void GetModeTimer(float*& timer, float& time);
    // The seconds the recharge counts this frame: the time the player waited since the last
    // update, not less than the game's step and not more than a stall's worth.
    float RechargeStep(float dt);
    void RenderRechargeButton();
    void UpdateGlows(float dt);
    void RenderGlows();
    void StartFlightEffects(int flight);
    void UpdateHintFlights(float dt);
    void UpdateTimedEffects(float dt, qmxgame::CMouseCursor* cursor);
    void RenderCollectionWindow();
    // An item pop-up opened and not yet shrunk away.
    bool ItemPopUpShown() const;
    void RenderDiaryButton();
    void RenderScrollButton();
    void RenderDiaryGlow();
    void StartPanelEffect(int index);
    // The dialog and the cinematic bars (GamePanelDialog.cpp).
    void StartCinemaBars();
    void UpdateCinemaBars(float dt);
    void RenderCinemaBars(bool deeper);
    void UpdateDialogMode(float dt, qmxgame::CMouseCursor* cursor);
    // The frame (GamePanelFrame.cpp).
    void UpdateSlide(float dt, qmxgame::CMouseCursor* cursor);
    void UpdateWindowButtons(float dt, qmxgame::CMouseCursor* cursor, bool tutorialShown,
                             const std::wstring& hintName);
    bool ButtonClicked(qmxgame::CGUIBaseObject* button, float dt, qmxgame::CMouseCursor* cursor);
    void RenderAtSlide(qmxgame::CGUIBaseObject* part, float alpha, bool setAlpha);
    void LogError(int line, const wchar_t* format, const wchar_t* arg = nullptr) const;

    int mMode = GPM_PUSH;
    float mInventoryBlend = 1.0f;
    float mBottom = 0.0f;
    float mPrevBottom = 0.0f;
    float mLeft = 0.0f;
    float mPrevLeft = 0.0f;
    CBaseEpisod* mEpisod = nullptr;
    bool mSideButtonsHidden = false;

    // Borrowed children.
    qmxgame::CGUIBaseObject* mPodlojka = nullptr;
    qmxgame::CGUIBaseObject* mPodlojka2 = nullptr;
    qmxgame::CGUIBaseObject* mPodlojkaNiz = nullptr;
    qmxgame::CGUIBaseObject* mLeftSide = nullptr;
    qmxgame::CGUIBaseObject* mRightSide = nullptr;
    qmxgame::CGUIBaseObject* mVerh = nullptr;
    qmxgame::CGUIBaseObject* mBDnevnik = nullptr;
    qmxgame::CGUIBaseObject* mBMap = nullptr;
    qmxgame::CGUIBaseObject* mBDnevnikClose = nullptr;
    qmxgame::CGUIBaseObject* mBRight = nullptr;
    qmxgame::CGUIBaseObject* mBLeft = nullptr;
    qmxgame::CGUIBaseObject* mBMenu = nullptr;
    qmxgame::CGUIBaseObject* mBHint = nullptr;
    qmxgame::CGUIBaseObject* mBSkip = nullptr;
    qmxgame::CGUIBaseObject* mBSkipDialog = nullptr;
    qmxgame::CGUIBaseObject* mBStrategy = nullptr;
    qmxgame::CGUIBaseObject* mBSvitok = nullptr;
    qmxgame::CGUIBaseObject* mBSvitokClose = nullptr;

    // Owned hint and skip models: disabled, ready, glow of each.
    qmxgame::CStaticObject3D* mHintDis = nullptr;
    qmxgame::CStaticObject3D* mHintDef = nullptr;
    qmxgame::CStaticObject3D* mAlphaHint = nullptr;
    qmxgame::CStaticObject3D* mSkipDis = nullptr;
    qmxgame::CStaticObject3D* mSkipDef = nullptr;
    qmxgame::CStaticObject3D* mAlphaSkip = nullptr;
    qmxgame::CStaticObject3D* mPoloskaHog = nullptr;

    qmxgame::CGUIBaseObject* mLTextMiniGame = nullptr;
    qmxgame::SInitInfoKeyText mMiniGameKey;
    qmxgame::CGUIBaseObject* mLTextDialog = nullptr;

    float mHintRecharge = 0.0f;
    float mHogHintRecharge = 0.0f;
    float mSkipRecharge = 0.0f;
    // The core clock at the last update, for the recharge; below 0 before the first.
    double mRechargeClock = -1.0;

    qmxgame::CStaticObject3D* mAlphaEkran = nullptr;
    std::array<qmxgame::CStaticObject3D*, 3> mAlphaEkranCopies{};
    qmxgame::CStaticObject3D* mDirka = nullptr;
    CPredmetMenu* mPredmetMenu = nullptr;

    int mCursorMode = 0;
    int mCursorImage = 0;

    qmxmath::Vec3 mFirstSlot{-246.0f, 0.0f, -340.0f};
    float mSlotStep = 82.0f;

    std::array<SPanelItem*, kRowSize> mInventory{};
    int mInventoryCount = 0;
    int mFirstVisible = 0;
    std::array<SPanelItem*, kRowSize> mHogItems{};
    int mHogItemCount = 0;
    std::array<SPanelItem*, kRowSize> mHog2Items{};
    int mHog2ItemCount = 0;

    // "Kursor_panel_02_T", "Kursor_panel_03_T" (the bar), then the left and right pieces.
    std::array<qmxgame::CTriangleObject3D*, 4> mHitAreas{};
    // Where the bar's two areas rest on the base layout; the layout adds the bottom edge.
    std::array<qmxmath::Vec3, 2> mBarRest{};

    std::wstring mCursorItemName;
    int mCursorPicked = 0;
    qmxgame::CBaseGeometryObject* mCursorModel = nullptr;
    int mCursorFromPanel = 0;
    qmxmath::Vec3 mCursorPosition;
    qmxgame::CBaseGeometryObject* mAttached = nullptr;
    // What the attached object was before it hung on the cursor, given back when it leaves:
    // a scene's own portal sign must not stay arrows at the pointer's last place.
    qmxcore::CTexture* mAttachedTexture = nullptr;  // one reference held
    qmxmath::Vec3 mAttachedHome;
    int mAttachedRender2D = 0;
    qmxmath::Vec3 mAttachedOffset;
    float mAttachedPhase = 0.0f;
    qmxgame::CBaseGeometryObject* mReturning = nullptr;
    qmxmath::Vec3 mReturnTo;
    qmxmath::Vec3 mReturnFrom;
    float mReturnProgress = 0.0f;

    qmxgame::CGUIBaseObject* mLOstalos = nullptr;
    qmxgame::CGUIBaseObject* mLOstalosUse = nullptr;
    qmxgame::CGUIBaseObject* mLInventory = nullptr;
    qmxgame::CGUIBaseObject* mLTipsMiniGame = nullptr;
    std::wstring mOstalosTemplate;
    std::wstring mOstalosUseTemplate;

    std::vector<SHogLine> mHogLines;
    std::wstring mHogListName;
    std::vector<SMovingText> mMovingTexts;
    qmxgame::CGUIBaseObject* mLMoveText = nullptr;

    qmxgame::CParticleSystem* mLevelParticles = nullptr;
    qmxgame::CParticleSystem* mRegionParticles = nullptr;
    qmxgame::CParticleSystem* mLevelSparkles = nullptr;
    qmxgame::CParticleSystem* mRegionSparkles = nullptr;

    std::array<qmxgame::CStaticObject3D*, 40> mDiaryFrames{};
    qmxgame::CStaticObject3D* mDiaryGlow = nullptr;
    std::array<qmxgame::CStaticObject3D*, kScrollFrames> mScrollFrames{};

    // Hints.
    qmxgame::CBaseGeometryObject* mHintObject = nullptr;
    qmxmath::Vec3 mHintObjectPosition;
    qmxmath::Vec3 mHintStart{438.0f, 0.0f, -354.0f};
    struct SHintFlight {
        int active = 0;
        float time = 0.0f;
        qmxmath::Vec3 target;
    };
    std::array<SHintFlight, 2> mHintFlights{};
    std::array<ParticleEngine::CParticleEffect*, 4> mHintEffects{};
    int mHintOnItem = 0;
    float mHintOnItemTime = 0.0f;
    qmxmath::Vec3 mHintOnItemTarget;
    qmxgame::CStaticObject3D* mMorphIn = nullptr;
    qmxgame::CStaticObject3D* mMorphOut = nullptr;
    int mMorphActive = 0;
    float mMorphTime = 0.0f;
    qmxgame::CBaseGeometryObject* mMorphTarget = nullptr;
    qmxgame::CStaticObject3D* mGhostWindow = nullptr;
    qmxgame::CTriangleObject3D* mGhostClose = nullptr;
    qmxgame::CGUIBaseObject* mLGhost = nullptr;
    qmxgame::CGUIBaseObject* mLGhost2 = nullptr;
    // "%i/15" unless the layout's "LGhost" names the demo's own total.
    std::wstring mGhostPattern = L"%i/15";
    int mGhostActive = 0;
    float mGhostTime = 0.0f;
    float mSlidePosition = 0.0f;
    float mSlideVelocity = 0.0f;
    // The slide's acceleration of the last frame: its sign change sounds.
    float mSlideAcceleration = 0.0f;
    // Diary glow, two hint glows, hint flash, two candle effects, eye flash, candles off.
    std::array<ParticleEngine::CParticleEffect*, kPanelEffects> mPanelEffects{};
    float mDiaryGlowTime = 0.0f;
    float mSkipGlow = 0.0f;
    float mHintGlow = 0.0f;

    // Cinematic bars.
    float mTopBarFrom = 0.0f;
    float mTopBarTo = 0.0f;
    float mBottomBarFrom = 0.0f;
    float mBottomBarTo = 0.0f;
    float mBarsTime = 0.0f;
    int mBarsDirection = 0;
    qmxgame::CStaticObject3D* mTopBar = nullptr;
    qmxgame::CStaticObject3D* mBottomBar = nullptr;
    CDialogTimeline* mDialog = nullptr;

    qmxcore::CTexture* mArrowsSystem = nullptr;
    qmxcore::CTexture* mArrows = nullptr;

    int mButtonsEnabled = 1;

    qmxcore::TBoundedRecord<std::wstring> mCalls;
};

extern CGamePanel* GamePanel;
// The personage dialogs' manager, made by the quest logic; the panel moves it with the top
// edge. Null until then.
extern qmxgame::CDialogManager* GamePanelDialogs;
