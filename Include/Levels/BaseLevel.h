#pragma once
// A level: the full-screen scene of a location. It finds its actions in the game-state
// store under its own name, offers the actions it runs to its close-up regions, and
// resolves region-addressed operations itself: an empty region name means the level.
#include <map>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"

class CBaseRegion;

class CBaseLevel : public CBaseBack {
public:
    explicit CBaseLevel(qmxgame::CGameCore* gameCore);
    ~CBaseLevel() override;

    // Once a frame while the level is on screen: the panel's cursor is reset, delayed
    // commands come due, the pointer is picked, the level hooks, modes, paths, overlays and
    // the open region move on, then the sounds, the hint window, the panel and the dialogs.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    // The normal pass, the hint marker, the sparkles, the overlays, the open region, the
    // panel, the top pass and the windows above it, the fader, a mini-game window last.
    int Render() override;

    // Entry (BaseLevelEntry.cpp). Attaching lists the regions the store's task record
    // counts and attaches them with this level as parent; 0 without a task record.
    int AttachEpisode(CBaseEpisod* episod, CBaseBack* parent) override;
    int SetEpisode(CBaseEpisod* episod, CBaseBack* parent) override;
    // The level's entry, then every region's with flags 0.
    int EnterBack(int flags) override;
    // A "region" object keeps its selection: its click mesh is the sparkle's area.
    void HideSimpleSelection(const std::wstring& prefix, SLogicObject& object) override;
    // "region" objects sparkle by their record, any other prefix as its kind does.
    virtual void ApplyZoneSparkle(const std::wstring& prefix, SLogicObject& object);
    // Hover, clicks and picking of the frame.
    virtual void UpdateMouseHover(float dt, qmxgame::CMouseCursor* cursor);
    // The open region's ambience in a region mode; the level's UpdateAmbient does it.
    virtual void UpdateRegionAmbient(float dt);
    // The hovers of the frame set the panel's cursor anew.
    virtual void ResetPanelCursor();
    // Clickable objects left on the level and on every region.
    virtual int CountMouseObjectsAll();
    // The fade of a cut-scene playing on over the level; 1.0 after every entry.
    float GetRolikFade() const { return mRolikFade; }
    // Read by the episode while it enters the level: set, the fader is drawn. Nothing
    // clears it, so it stays 1.
    int GetLevelFlag() const { return mLevelFlag; }
    void SetLevelFlag(int value) { mLevelFlag = value; }

    // Actions.
    int RunActionInRegion(const std::wstring& region, const std::wstring& name, int type,
                          const SActionCommand* pattern, int mask) override;
    // The runner with the regions' say: an action is offered to every region first.
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override;
    // Adds Run Region and Run Hint; a delayed Run Region opens its region when due.
    int ExecuteCommand(SActionCommand& command, int type, int withDelay) override;
    bool FindAction(const std::wstring& name, SAction*& action) override;
    int RunActionEInRegion(const std::wstring& region, const std::wstring& name, int type,
                           const SActionCommand* pattern, int mask) override;
    bool HasAction(const std::wstring& name) override;

    // Region-addressed object operations: the level itself for an empty name, else the
    // region of that name; nothing (0, false) for a name the level has no region of.
    void SetObjUpdateInRegion(const std::wstring& region, const std::wstring& name, int v) override;
    void SetObjRender2DInRegion(const std::wstring& region, const std::wstring& name,
                                int v) override;
    void SetObjTopRenderInRegion(const std::wstring& region, const std::wstring& name,
                                 int v) override;
    void SetObjVisibleInRegion(const std::wstring& region, const std::wstring& name, int v,
                               const std::wstring& alphaKeyword, int reset) override;
    // The level's object and the same-named objects of its regions.
    void SetObjVisible(const std::wstring& name, int v, const std::wstring& alphaKeyword,
                       int reset) override;
    void SetObjTriVisibleInRegion(const std::wstring& region, const std::wstring& name,
                                  int v) override;
    void SetObjVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask, int v,
                                   const std::wstring& alphaKeyword, int reset, int first,
                                   int last) override;
    void SetObjTriVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask, int v,
                                      int first, int last) override;
    bool IsObjUpdateInRegion(const std::wstring& region, const std::wstring& name) override;
    bool IsObjVisibleInRegion(const std::wstring& region, const std::wstring& name) override;
    bool IsObjTriVisibleInRegion(const std::wstring& region, const std::wstring& name) override;

    // Per-frame hooks of the per-level classes; an override calls the base. UpdateLevel
    // runs in every Update; the episode calls UpdateScene while it enters or leaves the
    // level; UpdateLevelExtra does nothing in every level.
    virtual void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor);
    virtual int UpdateScene(float dt, qmxgame::CMouseCursor* cursor);
    virtual void UpdateLevelExtra(float dt);
    // What the episode runs while it leaves the level or waits for a fade before a
    // cut-scene: the scene moves on, nobody clicks it.
    virtual int UpdateSceneAndZoom(float dt, qmxgame::CMouseCursor* cursor);
    // The views the episode draws under its fades and windows (BaseLevelRender.cpp).
    virtual int RenderWithoutPanel();
    virtual int RenderSceneAndPanel();
    // The cut-scene that plays on over the level at its fade, then the item on the cursor.
    virtual void RenderFader();
    // The first region that takes the held item answers.
    bool OnPanelObject(const std::wstring& item, const qmxmath::Vec3& point) override;

    // Portals (BaseLevelPortals.cpp). The portal set is rebuilt after every load of the
    // logic information; a "portal" object gets the portal cursor only while its record is
    // in the portal-effect list, and a click that leaves the level flies the camera to its
    // "TPOC_" click mesh.
    int LoadLogicInfo(TiXmlElement* level) override;
    int LoadLogicInfoDat(qmxcore::CBinaryReader* file) override;
    void OpenSimpleObject(const std::wstring& prefix, const std::wstring& name,
                          const std::wstring& alphaKeyword, int alwaysPick) override;
    void DeleteSimpleObject(const std::wstring& prefix, const std::wstring& name) override;
    // "region" objects open on the level alone, with a sparkle (BaseLevelRegionObjects.cpp).
    void OpenRegionObject(const std::wstring& name, int alwaysPick);
    // Shows, opens and saves the record of a "region" or "portal" object; its index, or -1.
    int OpenLevelRecord(const std::wstring& prefix, const std::wstring& name, int alwaysPick);
    int RunMouseMoveActions(int index, const std::wstring& kind, const std::wstring& prefix,
                            const std::wstring& name) override;
    int OnObjectClick(int index, const std::wstring& kind, const std::wstring& prefix,
                      const std::wstring& name) override;
    void OnCursorObject(const std::wstring& prefix, int index) override;
    int Release() override;
    virtual void ShowPortalEffect(int record);
    virtual void RemovePortalEffect(int record);
    // Hooks for the per-level classes: the hover marks a portal, every Render clears.
    virtual void MarkPortalEffect(int record);
    virtual void ClearPortalEffectMarks();
    // Portal record -> its "TPOC_" record.
    const std::map<int, int>& GetPortals() const { return mPortals; }
    const std::vector<int32_t>& GetPortalEffects() const { return mPortalEffects; }

    // Close-up regions (BaseLevelRegions.cpp). OpenRegion: 1 when the named region of
    // the map opened, 0 when one is open already or the name is unknown.
    virtual int OpenRegion(const std::wstring& name, int showForm, int formActive, int drawOnTop,
                           int atOpener);
    // The open region's frame in modes 4, 5 and 11.
    virtual void UpdateOpenRegion(float dt, qmxgame::CMouseCursor* cursor);
    virtual void RenderRegion();
    virtual void RenderRegionTop();
    // A "region" object sparkles only while its region has work left.
    virtual void UpdateRegionSparkles();
    // The region modes 4, 5 and 11; the others are the base's.
    void EnterMode(int param) override;
    void LeaveMode(int param) override;
    // An open region is closed first: its close action runs and a finished one retires
    // its opener. Nothing, 0, while the extras are open.
    int PrepareSave(const std::wstring& param) override;
    void StopAll() override;
    bool CanOpenMenu() const override;
    bool IsIdle() const override;
    // The level's own sounds, videos and ambience, then, in a region mode, the open
    // region's (BaseLevelRegionForwarding.cpp).
    void PauseScene() override;
    void ResumeScene() override;
    void StopScene() override;
    void PauseAmbientSounds() override;
    void ResumeAmbientSounds() override;
    void StopAmbientSounds() override;
    void StopAllMusik() override;
    void FadeOutAmbientSounds() override;
    void FadeOutMusik() override;
    void PauseVideoObjects() override;
    void ResumeVideoObjects() override;
    void UpdateAmbient(float dt) override;
    // Every region unloads with the level.
    int UnLoad(uint32_t flags) override;
    // In mode 4 the open region takes the item pop-up and names its ambient volumes.
    bool QueueItemMenu(const std::wstring& item) override;
    bool IsItemMenuMode() const override;
    float GetGlobalAmbientVolume(const std::wstring& name) override;
    CBaseRegion* GetOpenRegion() const { return mOpenRegion; }

    // Hint search (BaseLevelHint.cpp, BaseLevelHintTargets.cpp). OnHintButton: 1 a hint
    // was shown (or, with a non-zero probe, would have been), 0 none, -1 it points the
    // way out of the level; an open region's own answer when the region gave one.
    virtual int OnHintButton(int probe);
    int CollectHintTargets() override;
    int HasHintTargetsNow() override;
    // A "region" object counts only when its region has work of the kind.
    bool IsHintRegion(const std::wstring& prefix, std::wstring_view name, std::vector<int>& list,
                      int record, const std::wstring& kind) override;
    // The region a "region" object opens still has something to do.
    virtual bool RegionHasWork(std::wstring_view regionName, int flag);
    void SetObjUpdateAll(const std::wstring& name, int v) override;
    bool IsObjUpdateAny(const std::wstring& name) override;

    // Passed on to every region (BaseLevelRegionCalls.cpp): the regions' part first for
    // the texts and saved states, the level's first for the logic objects.
    int ReInit() override;
    void ReLoadTexts() override;
    void ClearSaveInfo(int param) override;
    void FillComplexPieces(const std::wstring& prefix, SComplexSaveInfo& entry) override;
    void OpenComplexObject(const std::wstring& prefix, const std::wstring& name,
                           const std::wstring& alphaKeyword, int alwaysPick) override;
    void DeleteComplexObject(const std::wstring& prefix, const std::wstring& name) override;
    bool HasActiveComplexPiece(const std::wstring& prefix, const std::wstring& name) override;
    void SetSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                const std::wstring& alphaKeyword, int reset) override;
    void SetComplexObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                 const std::wstring& alphaKeyword, int reset) override;
    int CountFindablePieces(int countOnly) override;
    int CountPushObjects() override;
    // The level's, then every region's; 0 at the first that fails.
    int ApplySavedStates() override;

    // Queries (BaseLevelQueries.cpp). Where a named object is shown: 1 on the level,
    // 2 on one of its regions (map order), 0 nowhere.
    virtual int FindInBackOrRegions(const std::wstring& name);
    // Some open "morph" object would take a click now.
    virtual bool HasActiveMorph();
    // Every region hears of the item; the level's own hook is empty.
    void OnItemUsed(const std::wstring& item) override;
    // Passed on to the open region.
    void OnStateChanged() override;

    // The close-up regions by name (exact); not owned.
    std::map<std::wstring, CBaseRegion*>& GetRegions() { return mRegions; }
    const std::wstring& GetOpenerName() const { return mOpenerName; }

protected:
    int OfferToRegions(const std::wstring& name, int type, const SActionCommand* pattern,
                       int mask) override;
    // The region of that name; null for an unknown name (and for the empty one).
    CBaseRegion* FindRegion(const std::wstring& region) const;
    // The portals' part of the entry, after the regions were entered.
    void EnterPortals();
    // The portal set from the logic objects just loaded; passes the load's result on.
    int BuildPortals(int loaded);
    // The region a "region" object's probe runs name; null when they name none.
    CBaseBack* FindHintRegion(std::wstring_view objectName);
    // Nothing to do here: the map, or the object that leads on.
    int HintWayOut(int probe);

    std::map<std::wstring, CBaseRegion*> mRegions;
    std::wstring mOpenerName;
    // A region mode is current and a region open.
    bool InRegionMode() const;

    CBaseRegion* mOpenRegion = nullptr;
    std::vector<int32_t> mPortalEffects;
    std::map<int, int> mPortals;
    float mRolikFade = 0.0f;
    int32_t mLevelFlag = 1;
    // Set while RenderWithoutPanel draws: no panel, hint effects or fader then.
    int32_t mPanelLock = 0;
};
