#pragma once
// The base of every scene ("back"): a level or a close-up region. A scene owns its object
// records, built from its logic file (<back>.xml or the binary twin <back>.dat), the engine
// objects of those records, the logic maps that group records into interaction objects,
// and its sound players. Every change of an object that must survive leaving the scene is
// mirrored into CurrentUser through the save bridge.
//
// Virtual operations keep the order of the scene class.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Levels/ActionRunType.h"
#include "Levels/RecordIndex.h"
#include "Levels/SAmbientSoundGroup.h"
#include "Levels/SCameraObject.h"
#include "Levels/SDelayedCommand.h"
#include "Levels/SFadingObject.h"
#include "Levels/SLogicObject.h"
#include "Levels/SPathObject.h"
#include "Levels/SRenderObject.h"
#include "Levels/SZoneSparkle.h"
#include "Player/SAction.h"
#include "Player/SBaseSaveInfo.h"
#include "Player/SComplexSaveInfo.h"
#include "qmxcore/BoundedRecord.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/BaseObject.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

class TiXmlElement;
class CBaseEpisod;
class CBaseMiniGame;
class CHintMenu;

namespace qmxcore {
class CBinaryReader;
class CBinaryWriter;
}  // namespace qmxcore

namespace qmxgame {
class CMouseCursor;
class CGManagerAmbientSound;
class CBaseGeometryObject;
class CGManagerSound;
class CGUIForm;
class CParticleSystem;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

// Cleared when any scene takes the XML road, or the binary road, of its logic file; the
// start-up log says which road every scene took.
extern int AllLoadedFromDat;
extern int AllLoadedFromXml;
// Lines of the current hidden-object list: 8 for "hog", 4 for "hog2".
extern int HogListSize;

class CBaseBack : public qmxgame::CBaseObject {
public:
    explicit CBaseBack(qmxgame::CGameCore* gameCore);
    CBaseBack(const CBaseBack&) = delete;
    CBaseBack& operator=(const CBaseBack&) = delete;

    // Engine operations.
    int Load(uint32_t flags) override;
    using qmxgame::CBaseObject::Load;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    int UnLoad(uint32_t flags) override;
    ~CBaseBack() override;

    // True while the action or branch of that name runs (exact comparison).
    virtual bool IsActionRunning(const std::wstring& name) const;

    // Loading.
    virtual int LoadLogic(const std::wstring& xmlPath);
    // The effects file; the base creates nothing yet and answers 1.
    virtual int LoadObjects(const std::wstring& animPath, const std::wstring& modelFile);
    virtual int LoadLogicInfo(TiXmlElement* level);
    virtual int CreateStaticObjects(const std::wstring& modelFile);
    virtual int CreateTriangleObjects(const std::wstring& meshFile);
    // The path objects; the base makes none yet and answers 1.
    virtual int LoadPathObjects(const std::wstring& pathFile);
    virtual int LoadFormObjects(const std::wstring& formFile, const std::wstring& modelFile,
                                const std::wstring& meshFile);

    // Reset and restore.
    virtual void ResetObjects();
    // Entering a scene lays the game-state store over the records: hide every logic
    // object, restore the saved object states, then restore what the store lists as open
    // (BaseBackLogicObjects.cpp).
    virtual void HideLogicObjects();
    virtual void RestoreLogicObjects(int withSparkles);
    virtual void RestoreFromSaveInfo();
    virtual void HideSimplePrefix(const std::wstring& prefix, std::vector<SLogicObject>& list);
    virtual void HideComplexPrefix(const std::wstring& prefix,
                                   std::vector<SLogicComplexObject>& list);
    virtual void RestoreSimplePrefix(const std::wstring& prefix, std::vector<SLogicObject>& list,
                                     int withSparkles);
    virtual void RestoreComplexPrefix(const std::wstring& prefix,
                                      std::vector<SLogicComplexObject>& list, int withSparkles);
    virtual void HideSimpleSelection(const std::wstring& prefix, SLogicObject& object);
    virtual void HideKusokSelection(const std::wstring& prefix, SLogicKusok& piece);
    virtual void SetZoneSparkleForPrefix(const std::wstring& prefix, SLogicObject& object,
                                         int withSparkles);
    virtual void SetPushSparkle(const std::wstring& prefix, SLogicKusok& piece);

    // Logic objects by prefix and name, or by record index (names and prefixes exact).
    bool FindSimpleObject(const std::wstring& prefix, const std::wstring& name,
                          TSimpleLogicMap::iterator& entry, SLogicObject*& object);
    bool FindComplexObject(const std::wstring& prefix, const std::wstring& name,
                           TComplexLogicMap::iterator& entry, SLogicComplexObject*& object);
    bool FindSimpleObjectAt(int index, TSimpleLogicMap::iterator& entry, SLogicObject*& object);
    // Only pieces in play (activePieces) are found.
    bool FindComplexPieceAt(int index, TComplexLogicMap::iterator& entry,
                            SLogicComplexObject*& object, SLogicKusok*& piece);
    bool HasSimpleObject(const std::wstring& prefix, const std::wstring& name);
    bool HasComplexObject(const std::wstring& prefix, const std::wstring& name);
    bool HasSimpleObjectAt(int index);
    bool HasComplexPieceAt(int index);
    bool IsLastComplexPiece(const std::wstring& prefix, const std::wstring& name, int index);
    virtual bool HasActiveComplexPiece(const std::wstring& prefix, const std::wstring& name);
    // What is left to find here; countOnly skips the click tests.
    virtual int CountFindablePieces(int countOnly);
    // Appends every piece of the scene's object entry.Name, each still to be found.
    virtual void FillComplexPieces(const std::wstring& prefix, SComplexSaveInfo& entry);
    virtual void OpenSimpleObject(const std::wstring& prefix, const std::wstring& name,
                                  const std::wstring& alphaKeyword, int alwaysPick);
    virtual void OpenComplexObject(const std::wstring& prefix, const std::wstring& name,
                                   const std::wstring& alphaKeyword, int alwaysPick);
    virtual void DeleteSimpleObject(const std::wstring& prefix, const std::wstring& name);
    virtual void DeleteComplexObject(const std::wstring& prefix, const std::wstring& name);

    // Sparkles and highlights (BaseBackSparkles.cpp, BaseBackHighlights.cpp).
    virtual void AddZoneSparkle(int index, int flag);
    virtual void RemoveZoneSparkle(int index, int flag);
    // Every zone sparkle gone with its emitter, as a wiped scene has none.
    void RemoveAllZoneSparkles();
    virtual void SetSparkleKey(int key, int selection);
    virtual void RemoveHighlight(int key);

    // Pointer (BaseBackMouse.cpp, BaseBackFinds.cpp). Results: bit 0 "a logic object took
    // the event", 2 "an action took it over". index -1 is "nothing under the cursor";
    // kind, prefix and name are empty for a record of no logic object.
    virtual int RunMouseMoveActions(int index, const std::wstring& kind, const std::wstring& prefix,
                                    const std::wstring& name);
    virtual int OnObjectClick(int index, const std::wstring& kind, const std::wstring& prefix,
                              const std::wstring& name);
    virtual int OnClickSimple(int index, const std::wstring& prefix, const std::wstring& name);
    virtual int OnClickComplex(int index, const std::wstring& prefix, const std::wstring& name);
    // Query twins: would a click go through? Nothing changes.
    virtual int CanClickObject(int index, const std::wstring& kind, const std::wstring& prefix,
                               std::wstring_view name, const SActionCommand* pattern, int mask);
    virtual int CanClickSimple(int index, const std::wstring& prefix, std::wstring_view name,
                               const SActionCommand* pattern, int mask);
    virtual int CanClickComplex(int index, const std::wstring& prefix, std::wstring_view name,
                                const SActionCommand* pattern, int mask);
    virtual int OnMouseSimple(int index, int pressed);
    virtual int OnMouseComplex(int index, int pressed);
    virtual int OnMouseObject(int index, int pressed);
    virtual int OnPickObject(int index, int pressed, qmxgame::CMouseCursor* cursor);
    // Cursor modes of the panel for a simple object, and for a piece of a complex one.
    virtual void OnCursorObject(const std::wstring& prefix, int index);
    virtual void SetCursorPush(const std::wstring& prefix);
    virtual void ShowFoundOverlay(int index, int a, int b);
    // Updates the records and hands the topmost hit (and every always-pick hit) to
    // OnPickObject; noPick updates only.
    virtual int UpdateMouse(float dt, qmxgame::CMouseCursor* cursor, int noPick);
    // The pointer is over the game panel or over the open hint window: nothing is picked.
    virtual bool IsCursorOverPanel(qmxgame::CMouseCursor* cursor);
    // Entry (BaseBackEntry.cpp). Both link the scene to its episode and to its parent
    // level (null for a level) and wipe the run-time state; AttachEpisode (a new episode)
    // also forgets the ambient groups and global ambient volumes, SetEpisode (a continued
    // save) keeps them. 1.
    virtual int AttachEpisode(CBaseEpisod* episod, CBaseBack* parent);
    virtual int SetEpisode(CBaseEpisod* episod, CBaseBack* parent);
    // The player walks in (flags bit 0) or the scene comes along with its level (0): the
    // objects come back from the player's record and the entry actions run. 1.
    virtual int EnterBack(int flags);

    // Actions (BaseBackActions.cpp, BaseBackConditions.cpp, BaseBackCommands.cpp). type is
    // an EActionRunType; a run without a pattern passes null and the mask -1. A run answers
    // non-zero for "carry on" and 0 when the action took the event over.
    virtual int RunActionInRegion(const std::wstring& region, const std::wstring& name, int type,
                                  const SActionCommand* pattern, int mask);
    virtual int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                          int mask);
    // Always 1. withDelay: the command comes from an action (its delay is drawn now) rather
    // than from the delayed queue.
    virtual int ExecuteCommand(SActionCommand& command, int type, int withDelay);
    virtual int RunIfBranches(SActionBranch& branch, SAction& action,
                              const std::wstring& branchName, int& result, int type,
                              const SActionCommand* pattern, int mask);
    virtual int CheckCondition(const SActionCondition& condition, const SAction& action);
    virtual int RunIfBranchesCounted(SActionBranch& branch, SAction& action,
                                     const std::wstring& branchName, int& result, int type,
                                     const SActionCommand* pattern, int mask);
    virtual int CheckRefCondition(const SActionCondition& condition, const SAction& action);
    // Per-scene hook after an action's plain commands, and for names the scene lacks.
    virtual int OnAction(const std::wstring& name, int type);
    virtual int QueryNothing(int value);
    // The stored record itself, so a change of its Ref is saved. The base has no actions.
    virtual bool FindAction(const std::wstring& name, SAction*& action);

    // Logic objects shown and hidden by name, the mode queue and the item pop-up's queue.
    virtual void SetSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                        const std::wstring& alphaKeyword, int reset);
    virtual void SetComplexObjectVisible(const std::wstring& prefix, const std::wstring& name,
                                         int v, const std::wstring& alphaKeyword, int reset);
    virtual void PushMode(int mode, int param = 0);
    virtual bool QueueItemMenu(const std::wstring& item);
    // Tips in the panel's personage dialogs (BaseBackTips.cpp), each announced by the tip
    // sound; a key without text shows nothing. ShowTip's null dialog is "tips2_gp".
    virtual void ShowTipText(const std::wstring& key);
    virtual void ShowTip(const std::wstring& key, const std::wstring& section,
                         const wchar_t* dialogName);
    virtual void ShowTipDialog(const std::wstring& text);
    // The item's own tip from the quest data.
    virtual void ShowLogicTip(const std::wstring& name);
    // The panel's hint marker at the record's object (else its click mesh); object is
    // handed on to the panel. Nothing for a record with neither.
    virtual void PointHintAt(int record, qmxgame::CBaseGeometryObject* object, int flight);
    virtual void StartPathObject(const std::wstring& name, const std::wstring& group, int param);
    virtual void StopPathGroups(const std::wstring& name, int runEndAction);
    virtual CBaseMiniGame* FindMiniGame(const std::wstring& name);

    // Hooks of the per-scene classes (drawing, tutorial hints, action-name tests).
    // The drawing hook of a record marked for custom rendering; the base draws it plainly.
    virtual void RenderObject(SRenderObject& record);
    // The hint window as mode 12: the name is kept for HideHint. 1.
    virtual int ShowHint(const std::wstring& hintName);
    virtual void HideHint(const std::wstring& name);
    virtual void CloseHintWindow();
    virtual void UpdateHintWindow(float dt, qmxgame::CMouseCursor* cursor);
    virtual void RenderHintWindow();
    virtual bool IsHintWindowMode() const;
    // A lesson about an item in the panel's strip stands, its box closed or not: the strip
    // stays open over the item. None in the base.
    virtual bool HoldsStripOpen() const { return false; }
    // Whether action is an "mm_", "mc_" or "del_" action of the object (ignoring case);
    // empty arguments are left out.
    virtual bool IsObjectActionName(const std::wstring& action, const std::wstring& kind,
                                    const std::wstring& prefix, const std::wstring& name,
                                    const std::wstring& triangleName) const;
    // An inventory item the player used on the scene; nothing in the base.
    virtual void OnItemUsed(const std::wstring& item);
    // The game state changed this frame; nothing in the base.
    virtual void OnStateChanged();

    // Records.
    virtual void UpdateObjects(float dt);
    virtual void SetWorldMatrixAll();
    virtual void SetCustomRender(const std::wstring& name, int value);
    virtual void SetObjectZEnable(const std::wstring& name, int value);
    virtual void SetRender2DAll(int on);
    virtual void SetRender2D(int index, int on);
    virtual void SetObjectRender2D(const std::wstring& name, int value);
    virtual int FindObjectIndex(const std::wstring& name) const;
    virtual int FindTriangleIndex(const std::wstring& name) const;
    virtual qmxgame::CBaseObject* GetObject(const std::wstring& name) const;
    virtual void SetObjectVisibleFlag(const std::wstring& name, int value);
    virtual void SetObjectUpdateFlag(const std::wstring& name, int value);
    virtual void SetObjectClickableFlag(const std::wstring& name, int value);
    virtual void ResetObjectTransform(const std::wstring& name);
    // Starts an alpha animation ("alpha+_0.5": fade in over 0.5 s; "alpha1-": fade out) on
    // a record through the fading list; an unknown word only ends the record's fade.
    virtual void ApplyAlphaKeyword(int index, const std::wstring& keyword);

    // Save bridge: the scene's object states in CurrentUser. A level is saved under its own
    // name; a close-up region inside its parent level's entry.
    virtual SBaseSaveInfo* GetSaveInfo();
    virtual bool HasSaveInfo();
    virtual bool HasSavedObjectByName(const std::wstring& name);
    virtual bool HasSavedObject(int index);
    virtual bool PutSavedObject(const SObjectSaveInfo& record);
    virtual bool SaveVisibleByName(const std::wstring& name, int v);
    virtual bool SaveVisible(int index, int v);
    virtual bool SaveStateByName(const std::wstring& name, int v);
    virtual bool SaveState(int index, int v);
    virtual bool SavePositionByName(const std::wstring& name);
    virtual bool SavePositionValueByName(const std::wstring& name, const qmxmath::Vec3& v);
    virtual bool SavePosition(int index);
    virtual bool SavePositionValue(int index, const qmxmath::Vec3& v);
    virtual bool SaveClickableByName(const std::wstring& name, int v);
    virtual bool SaveClickable(int index, int v);
    virtual bool SaveUpdateByName(const std::wstring& name, int v);
    virtual bool SaveUpdate(int index, int v);
    virtual bool SaveRender2DByName(const std::wstring& name, int v);
    virtual bool SaveRender2D(int index, int v);
    virtual bool SaveTopRenderByName(const std::wstring& name, int v);
    virtual bool SaveTopRender(int index, int v);
    virtual bool SaveAlwaysPickByName(const std::wstring& name, int v);
    virtual bool SaveAlwaysPick(int index, int v);
    virtual bool SaveIntByName(const std::wstring& name, int v);
    virtual bool SaveInt(int index, int v);
    virtual bool SaveFloatByName(const std::wstring& name, float v);
    virtual bool SaveFloat(int index, float v);
    virtual bool GetSavedObject(SObjectSaveInfo& record);
    virtual bool GetSavedVisibleByName(const std::wstring& name, int& out);
    virtual bool GetSavedVisible(int index, int& out);
    virtual bool GetSavedStateByName(const std::wstring& name, int& out);
    virtual bool GetSavedState(int index, int& out);
    virtual bool GetSavedPositionByName(const std::wstring& name, qmxmath::Vec3& out);
    virtual bool GetSavedPosition(int index, qmxmath::Vec3& out);
    virtual bool GetSavedClickableByName(const std::wstring& name, int& out);
    virtual bool GetSavedClickable(int index, int& out);
    virtual bool GetSavedUpdateByName(const std::wstring& name, int& out);
    virtual bool GetSavedUpdate(int index, int& out);
    virtual bool GetSavedRender2DByName(const std::wstring& name, int& out);
    virtual bool GetSavedRender2D(int index, int& out);
    virtual bool GetSavedTopRenderByName(const std::wstring& name, int& out);
    virtual bool GetSavedTopRender(int index, int& out);
    virtual bool GetSavedAlwaysPickByName(const std::wstring& name, int& out);
    virtual bool GetSavedAlwaysPick(int index, int& out);
    virtual bool GetSavedIntByName(const std::wstring& name, int& out);
    virtual bool GetSavedInt(int index, int& out);
    virtual bool GetSavedFloatByName(const std::wstring& name, float& out);
    virtual bool GetSavedFloat(int index, float& out);
    virtual bool RemoveSavedObjectByName(const std::wstring& name);
    virtual bool RemoveSavedObject(int index);
    virtual void RemoveSaveInfo();
    virtual void ClearSavedVisibleByName(const std::wstring& name);
    virtual void ClearSavedVisible(int index);
    virtual void ClearSavedStateByName(const std::wstring& name);
    virtual void ClearSavedState(int index);
    virtual void ClearSavedPositionByName(const std::wstring& name);
    virtual void ClearSavedPosition(int index);
    virtual void ClearSavedClickableByName(const std::wstring& name);
    virtual void ClearSavedClickable(int index);
    virtual void ClearSavedUpdateByName(const std::wstring& name);
    virtual void ClearSavedUpdate(int index);
    virtual void ClearSavedRender2DByName(const std::wstring& name);
    virtual void ClearSavedRender2D(int index);
    virtual void ClearSavedTopRenderByName(const std::wstring& name);
    virtual void ClearSavedTopRender(int index);
    virtual void ClearSavedAlwaysPickByName(const std::wstring& name);
    virtual void ClearSavedAlwaysPick(int index);
    virtual void ClearSavedIntByName(const std::wstring& name);
    virtual void ClearSavedInt(int index);
    virtual void ClearSavedFloatByName(const std::wstring& name);
    virtual void ClearSavedFloat(int index);

    // Modes and view (BaseBackModes.cpp). The first mode of the list is the current one;
    // param non-zero ends every mode that knows it at once.
    virtual void PopMode(int param);
    virtual void EnterMode(int param);
    virtual void LeaveMode(int param);
    virtual void UpdatePendingActionsMode(float dt);
    virtual void UpdateItemMenuMode(float dt, qmxgame::CMouseCursor* cursor);
    virtual void RenderItemMenuMode();
    virtual void UpdateWorldMatrices();
    // Adds an entry to the camera list (0 when it is there already) and makes its objects
    // transparent until the zoom-out reveals them.
    virtual int AddCameraObject(const std::wstring& kind, const std::wstring& prefix,
                                const std::wstring& name);
    virtual void AddCameraObjectsByMask(const std::wstring& mask, int first, int last);

    // Paths.
    // Record indexes of mask + n for n in [first, last] (first < 0 reads 1; first >= last
    // scans up to 1000), by NameModel, else by TriangleModel.
    virtual void CollectObjectsByMask(const std::wstring& mask, int first, int last,
                                      std::vector<int>& out) const;

    // Mini-game mode (BaseBackMiniGame.cpp).
    virtual void UpdateMiniGameMode(float dt, qmxgame::CMouseCursor* cursor);
    virtual void RenderMiniGameMode();
    virtual void OnMiniGameEnd();

    // Overlays: A dims the level under an open region, B frames a mini-game window.
    virtual void FadeInOverlayA(float maxAlpha);
    virtual void FadeOutOverlayA(float holdSeconds);
    virtual void UpdateOverlayA(float dt);
    virtual void FadeInOverlayB();
    virtual void FadeOutOverlayB();
    virtual void UpdateOverlayB(float dt);
    // Each overlay's picture is drawn while it is fading or shown.
    virtual void RenderOverlayA();
    virtual void RenderOverlayB();

    // Ends every mode at once and runs what the delayed queue holds (before a save).
    virtual void ResetModes();
    virtual void UpdateLupaMode(float dt);
    // The delayed-command queue (BaseBackDelayed.cpp).
    virtual void UpdateDelayedCommands(float dt);
    virtual void FlushDelayedCommands();

    // Lifecycle.
    virtual int Init(const std::wstring& xmlPath);
    int ReInit() override;
    virtual int SetupPortals();
    // The standard portal mesh SetupPortals swapped in for one low in the picture: shifted
    // for the screen's height and lifted above the other meshes.
    void PlaceLowPortalMesh(qmxgame::CTriangleObject3D* mesh);
    // Whether the record's click mesh is such a standard mesh.
    bool HasStandardPortalMesh(int index) const;
    virtual void ReLoadTexts();
    virtual int ApplySavedStates();
    virtual std::wstring GetXmlPath() const;

    virtual int RunActionEInRegion(const std::wstring& region, const std::wstring& name, int type,
                                   const SActionCommand* pattern, int mask);
    // This scene's runner alone; RunAction may also offer the action elsewhere.
    virtual int RunActionE(const std::wstring& name, int type, const SActionCommand* pattern,
                           int mask);
    virtual bool HasAction(const std::wstring& name);

    // Object commands by name: each saves what it sets; the InRegion forms go to the parent.
    virtual void SetObjUpdateInRegion(const std::wstring& region, const std::wstring& name, int v);
    virtual void SetObjUpdate(const std::wstring& name, int v);
    // SetObjUpdate here and, for a level, on every region.
    virtual void SetObjUpdateAll(const std::wstring& name, int v);
    // IsObjUpdate here or, for a level, on some region.
    virtual bool IsObjUpdateAny(const std::wstring& name);
    virtual void SetObjRender2DInRegion(const std::wstring& region, const std::wstring& name,
                                        int v);
    virtual void SetObjRender2D(const std::wstring& name, int v);
    virtual void SetObjTopRenderInRegion(const std::wstring& region, const std::wstring& name,
                                         int v);
    virtual void SetObjTopRender(const std::wstring& name, int v);
    virtual void SetObjVisibleInRegion(const std::wstring& region, const std::wstring& name, int v,
                                       const std::wstring& alphaKeyword, int reset);
    virtual void SetObjVisible(const std::wstring& name, int v, const std::wstring& alphaKeyword,
                               int reset);
    virtual void SetObjTriVisibleInRegion(const std::wstring& region, const std::wstring& name,
                                          int v);
    virtual void SetObjTriVisible(const std::wstring& name, int v);
    virtual void SetObjVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask,
                                           int v, const std::wstring& alphaKeyword, int reset,
                                           int first, int last);
    virtual void SetObjVisibleMask(const std::wstring& mask, int v,
                                   const std::wstring& alphaKeyword, int reset, int first,
                                   int last);
    virtual void SetObjTriVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask,
                                              int v, int first, int last);
    virtual void SetObjTriVisibleMask(const std::wstring& mask, int v, int first, int last);
    virtual bool IsObjUpdateInRegion(const std::wstring& region, const std::wstring& name);
    virtual bool IsObjUpdate(const std::wstring& name);
    virtual bool IsObjVisibleInRegion(const std::wstring& region, const std::wstring& name);
    virtual bool IsObjVisible(const std::wstring& name);
    virtual bool IsObjTriVisibleInRegion(const std::wstring& region, const std::wstring& name);
    virtual bool IsObjTriVisible(const std::wstring& name);

    virtual bool IsDelayedQueueEmpty() const;
    // Objects still to find, to use an item on, and to click (checkClick: only those a
    // click would reach).
    virtual int CountFindObjects();
    virtual int CountPushObjects();
    virtual int CountMouseObjects(int checkClick);
    // The scene's counters in the game-state store (BaseBackCounters.cpp).
    virtual void DecBegCountInRegion(const std::wstring& region);
    virtual void DecBegCount();
    virtual void DecEndCountInRegion(const std::wstring& region);
    virtual void DecEndCount();
    virtual bool IsIdle() const;
    // 1 when the player has something to do here; nothing is shown (0 in the base).
    virtual int CollectHintTargets();
    // The same test on the scene as it stands, its stored states not restored first: what
    // the music asks of the level being entered. CollectHintTargets in the base.
    virtual int HasHintTargetsNow();
    // Whether the hint may point at a logic object of the list; true appends the record.
    // The base takes every object.
    virtual bool IsHintRegion(const std::wstring& prefix, std::wstring_view name,
                              std::vector<int>& list, int record, const std::wstring& kind);
    virtual bool CanOpenMenu() const;
    // An item held on the panel's cursor over the scene; false: the panel draws it itself.
    virtual bool OnPanelObject(const std::wstring& item, const qmxmath::Vec3& point);
    // Before the episode saves: the modes end at once. param is the episode's name. 1.
    virtual int PrepareSave(const std::wstring& param);
    // Forgets the level entry under the scene's name with every region inside it.
    virtual void ClearSaveInfo(int param);

    // Sounds and videos, through the scene's three players; nothing without the player.
    virtual void UpdateAmbientSoundGroups(float dt);
    virtual void UpdateMusik(float dt);
    virtual void UpdateSounds();
    virtual void PlaySound(const std::wstring& name, float volume, float pan, int restart);
    virtual void PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int loop,
                                  float delay, float fadeOut);
    virtual void PlayMusik(const std::wstring& name, float volume, float fadeIn, int loop,
                           float delay, float fadeOut);
    virtual void RestartAmbientSounds();
    virtual void RestartMusik();
    virtual void StopAmbientSound(const std::wstring& name, float fade);
    virtual void StopMusik(const std::wstring& name, float fade);
    virtual void PauseScene();
    virtual void ResumeScene();
    virtual void StopScene();
    virtual void PauseAmbientSounds();
    virtual void ResumeAmbientSounds();
    virtual void StopAmbientSounds();
    virtual void StopAllMusik();
    virtual void FadeOutAmbientSounds();
    virtual void FadeOutMusik();
    virtual void StopAll();
    virtual void PauseVideoObjects();
    virtual void ResumeVideoObjects();
    // The volume this scene wants for each of the episode's global ambient sounds.
    virtual void SetGlobalAmbientVolume(const std::wstring& name, float volume);
    virtual void RemoveGlobalAmbient(const std::wstring& name);
    // -1.0 when the scene names no volume for the sound.
    virtual float GetGlobalAmbientVolume(const std::wstring& name);
    virtual void UpdateAmbient(float dt);

    virtual bool IsItemMenuMode() const;
    virtual qmxgame::CStaticObject3D* GetStaticObject(const std::wstring& name) const;
    virtual qmxgame::CTriangleObject3D* GetTMesh(const std::wstring& name) const;
    virtual int GetModeType() const;
    // The binary twin's sections. Readers answer 0 at the first read that fails; writers 0
    // when a name cannot be written as a line that reads back equal.
    virtual int SaveObjectsDat(qmxcore::CBinaryWriter* file) const;
    virtual int LoadObjectsDat(qmxcore::CBinaryReader* file);
    virtual int LoadStaticAndTriangleObjects();
    virtual int SaveLogicInfoDat(qmxcore::CBinaryWriter* file) const;
    virtual int LoadLogicInfoDat(qmxcore::CBinaryReader* file);

    // The record's object as T; null when there is none, null with an error when it is of
    // another class.
    template <class T>
    T* GetPointObject(const std::wstring& name) const {
        qmxgame::CBaseObject* object = GetObject(name);
        if (object == nullptr)
            return nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (typed == nullptr)
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Include/Levels/BaseBack", __LINE__,
                                L"Invalid dynamic cast.!!! BackName = %s ObjectName = %s",
                                GetName().c_str(), name.c_str());
        return typed;
    }

    // The XML road alone, whatever the twin holds (the twin writer reads through it).
    int LoadLogicXml(const std::wstring& xmlPath);

    // Read access for the interface, the puzzles and the tests.
    const std::vector<SRenderObject>& GetRenderObjects() const { return mRenderObjects; }
    std::vector<SRenderObject>& GetRenderObjects() { return mRenderObjects; }
    std::map<std::wstring, int> GetNameIndex() const { return mNameIndex.ToMap(mRenderObjects); }
    std::map<std::wstring, int> GetTriangleIndex() const {
        return mTriangleIndex.ToMap(mRenderObjects);
    }
    const TSimpleLogicMap& GetSimpleLogic() const { return mSimpleLogic; }
    const TComplexLogicMap& GetComplexLogic() const { return mComplexLogic; }
    const std::wstring& GetFileRender() const { return mFileRender; }
    const std::wstring& GetFileTriangle() const { return mFileTriangle; }
    int IsForceXml() const { return mForceXml; }
    CBaseBack* GetParent() const { return mParent; }
    void SetParent(CBaseBack* parent) { mParent = parent; }
    qmxmath::Mat4& GetWorldMatrix() { return mWorldMatrix; }
    const std::vector<SCameraObject>& GetCameraObjects() const { return mCameraObjects; }
    qmxgame::CGUIForm* GetForm() const { return mForm; }
    qmxgame::CGManagerSound* GetSoundManager() const { return mSoundManager; }
    qmxgame::CGManagerAmbientSound* GetAmbientManager() const { return mAmbientManager; }
    qmxgame::CGManagerAmbientSound* GetMusikManager() const { return mMusikManager; }
    std::vector<SAmbientSoundGroup>& GetAmbientSoundGroups() { return mAmbientSoundGroups; }
    float GetPortalShift() const { return mPortalShift; }
    CBaseEpisod* GetEpisod() const { return mEpisod; }
    const std::vector<std::wstring>& GetRunningActions() const { return mRunningActions; }
    const std::vector<SDelayedCommand>& GetDelayedCommands() const { return mDelayedCommands; }
    const std::vector<std::pair<std::wstring, float>>& GetPendingActions() const {
        return mPendingActions;
    }
    const std::vector<SCameraMove>& GetCameraMoves() const { return mCameraMoves; }
    const std::vector<SFadingObject>& GetFadingObjects() const { return mFadingObjects; }
    const std::vector<SGlobalAmbientVolume>& GetGlobalAmbientVolumes() const {
        return mGlobalAmbientVolumes;
    }
    const std::vector<int32_t>& GetModes() const { return mModes; }
    int GetBusyCount() const { return mBusyCount; }
    int GetInputBlockCount() const { return mInputBlockCount; }
    int GetHintRequest() const { return mHintRequest; }
    const std::vector<std::wstring>& GetItemMenuQueue() const { return mItemMenuQueue; }
    CBaseMiniGame* GetMiniGame() const { return mMiniGame; }
    int GetOverlayAState() const { return mOverlayAState; }
    float GetOverlayAValue() const { return mOverlayAValue; }
    float GetOverlayAMax() const { return mOverlayAMax; }
    int GetOverlayBState() const { return mOverlayBState; }
    float GetOverlayBAlpha() const { return mOverlayBAlpha; }
    const std::wstring& GetQueriedRegionName() const { return mQueriedRegionName; }
    const std::wstring& GetHintName() const { return mHintName; }
    int GetHintMarker() const { return mHintMarker; }
    CHintMenu* GetHintWindow() const { return mHintWindow; }
    void SetHintWindow(CHintMenu* window) { mHintWindow = window; }
    // Calls of the operations that tests follow (the mini-game lookup, tips, hints),
    // kept only while a test switches recording on.
    void SetCallRecording(bool on,
                          size_t limit = qmxcore::TBoundedRecord<std::wstring>::kDefaultLimit) {
        mRecordedCalls.SetOn(on, limit);
    }
    const std::vector<std::wstring>& GetRecordedCalls() const { return mRecordedCalls.Items(); }

    // ---- A living scene: effects, path objects, drawing, sparkles, highlights, zoom ----
    // (BaseBackEffects.cpp, BaseBackPaths.cpp, BaseBackRender.cpp, BaseBackSparkles.cpp,
    // BaseBackHighlights.cpp, BaseBackCamera.cpp)
    // Draws every visible record of the pass (1: the top pass, render kinds 2 and 3).
    virtual void RenderObjects(int topPass);
    virtual void RenderObjectFiltered(SRenderObject& record, int topPass);
    // A selection model, drawn with the glow of its highlight; nothing without one.
    virtual void RenderStaticWithMaterial(qmxgame::CBaseObject* object);
    virtual void SetAlphaAll(float alpha);
    virtual void UpdateFadingObjects(float dt, float alphaFactor);
    virtual void ResetFadedAlpha();
    virtual void SetCameraObjectsAlpha(float alpha);
    virtual void RenderLupa();
    virtual void UpdateZoneSparkles(float dt);
    virtual void OnHogCursor();
    // The pointer code keeps a highlight lit by calling this every frame it stays on.
    virtual void KeepHighlight(int key);
    virtual void KeepAllHighlights();
    virtual void FlashHighlight(int key);
    virtual void UpdateHighlights(float dt);
    virtual void SetHighlightAlpha(float alpha);
    // Camera zoom: false while a zoom is active (ZoomTo, ZoomToObject) or unless zoomed
    // in (ZoomOut). Without force UpdateZoom acts only while mode 2 is current.
    virtual bool ZoomTo(const qmxmath::Vec3& point, float zoom, float frameScale, float speed,
                        int showFrame);
    virtual bool ZoomToObject(const std::wstring& name, float zoom, float frameScale, float speed,
                              int showFrame);
    virtual bool ZoomOut();
    virtual void UpdateZoom(float dt, int force);
    virtual void FinishCameraObjects();
    // Paths at run time. FinishPathGroups ends at most one path a call: with all 0 only
    // the waited path of a current mode 7.
    virtual void UpdatePathObjects(float dt);
    virtual void FinishPathGroups(int all);
    // What the mode queue calls: entering mode 2 starts the first camera move (or pops);
    // entering mode 7 starts the first queued path (or pops); leaving mode 7 with a
    // non-zero param finishes its path.
    virtual void EnterCameraMoveMode(int param);
    virtual void EnterPathMode(int param);
    virtual void LeavePathMode(int param);
    // The parsed effects file's `Objects` and path file's `Level` (LoadObjects and
    // LoadPathObjects read the files).
    void LoadObjectsFromXml(TiXmlElement* objects, const std::wstring& modelFile);
    void LoadPathObjectsFromXml(TiXmlElement* level);
    // Zoom state, "end2": every zoom ends at once.
    void CancelZoom();
    void ResetZoom();
    // Scene entry: running paths and queued starts go, their end settings unapplied.
    void ResetPaths();
    // The lent sparkle system, overlay system and zoom frame (the game panel's).
    void SetSparkleSystem(qmxgame::CParticleSystem* system) { mSparkleSystem = system; }
    void SetLupaObject(qmxgame::CStaticObject3D* frame) { mLupaObject = frame; }
    qmxgame::CStaticObject3D* GetLupaObject() const { return mLupaObject; }
    const std::vector<SZoneSparkle>& GetZoneSparkles() const { return mZoneSparkles; }
    const std::vector<SHighlight>& GetHighlights() const { return mHighlights; }
    const std::vector<SPathObject>& GetPathObjects() const { return mPathObjects; }
    const std::vector<SRunningPath>& GetRunningPaths() const { return mRunningPaths; }
    const std::vector<SQueuedPath>& GetQueuedPaths() const { return mQueuedPaths; }
    const qmxmath::Mat4& GetViewMatrix() const { return mWorldMatrix; }
    int GetZoomState() const { return mZoomState; }
    float GetCurrentZoom() const { return mZoomCurrent; }
    const qmxmath::Vec3& GetZoomPosition() const { return mZoomPosition; }
    float GetTargetZoom() const { return mTargetZoom; }
    float GetTargetFrameScale() const { return mTargetFrameScale; }

protected:
    // Index by NameModel, else by TriangleModel; -1 when neither holds the name.
    int ResolveObjectIndex(const std::wstring& name) const;
    bool IsValidIndex(int index) const {
        return index >= 0 && index < static_cast<int>(mRenderObjects.size());
    }
    // Empties the records, both indexes and both logic maps.
    void ClearLogic();
    int LoadLogicDat(const std::wstring& xmlPath, const std::wstring& datPath,
                     std::vector<unsigned char>& bytes);
    void AddRecord(std::wstring_view nameModel, std::wstring_view triangleModel, int index);
    // The key rule of the save bridge: the level's name, and the region's when in one.
    bool IsRegionScene() const { return mParent != nullptr; }
    // Logic-object helpers: a record made active and saved, placed in the world, shown.
    void ActivateRecord(int index, int visible, int alwaysPick);
    void PlaceRecord(int index, int reset);
    void ShowLogicRecord(int index, int v, const std::wstring& keyword, int reset,
                         const wchar_t* kind, const std::wstring& prefix, const std::wstring& name);
    void HideSelectionRecord(int index);
    // The record's click mesh makes its geometry region when it has none (or moved since).
    void CreateClickRegion(int index);
    // The prefixes whose click meshes give their sparkles an area.
    static bool HasSparkleRegion(const std::wstring& prefix);
    void CloseRecord(int index);
    const std::wstring& SaveLevelName() const;
    // The runner shared by RunActionE and the level's RunAction. OfferToRegions answers -1
    // to go on, else the run's result at once (the level offers actions to its regions).
    int RunActionWith(const std::wstring& name, int type, const SActionCommand* pattern, int mask,
                      bool levelRules);
    virtual int OfferToRegions(const std::wstring& name, int type, const SActionCommand* pattern,
                               int mask);
    void RecordCall(const std::wstring& call) { mRecordedCalls.Add(call); }
    // Empties the mode queue and what it waits on without leaving the modes; overlays hidden.
    void ForgetModes();
    // What a visit leaves behind: modes, queues, view and camera lists, the hint name.
    void WipeRunTimeState();
    // Taking an object out of play: hidden, unclickable, done, saved so.
    void RemoveFoundRecord(int index);
    // A close-up region counts its End down in the store.
    void CountDownRegion();
    qmxgame::CStaticObject3D* OverlayAPicture() const;
    qmxgame::CStaticObject3D* OverlayBPicture() const;
    // The Run and Stop verbs of ExecuteCommand.
    void RunCommand(SActionCommand& command, int type);
    void StopCommand(SActionCommand& command, int type);
    void QueueDelayedCommand(const SActionCommand& command) {
        mDelayedCommands.push_back({command, mNextDelayedSerial++});
    }

    CBaseEpisod* mEpisod = nullptr;
    CBaseBack* mParent = nullptr;
    int32_t mBusyCount = 0;
    int32_t mInputBlockCount = 0;
    std::vector<int32_t> mModes;
    std::vector<SRenderObject> mRenderObjects;
    CRecordIndex mNameIndex{&SRenderObject::NameModel};
    CRecordIndex mTriangleIndex{&SRenderObject::TriangleModel};
    TSimpleLogicMap mSimpleLogic;
    TComplexLogicMap mComplexLogic;
    qmxmath::Mat4 mWorldMatrix;
    std::vector<SFadingObject> mFadingObjects;
    // (highlights and zone sparkles join with scene rendering)
    std::vector<std::pair<std::wstring, float>> mPendingActions;
    std::vector<std::wstring> mItemMenuQueue;
    qmxgame::CParticleSystem* mSparkleSystem = nullptr;
    qmxgame::CParticleSystem* mOverlaySystem = nullptr;
    CBaseMiniGame* mMiniGame = nullptr;
    // (overlays, path objects and path groups join with their modes)
    // Fade states: 0 hidden, 1 fading in, 2 shown, -1 fading out. The pictures are the
    // panel's (GamePanel), looked up when drawn.
    int32_t mOverlayAState = 0;
    float mOverlayAValue = 1.0f;
    float mOverlayAMax = 1.0f;
    int32_t mOverlayBState = 0;
    float mOverlayBAlpha = 1.0f;
    qmxgame::CStaticObject3D* mLupaObject = nullptr;
    std::vector<SCameraObject> mCameraObjects;
    std::vector<SCameraMove> mCameraMoves;
    qmxgame::CGManagerAmbientSound* mMusikManager = nullptr;
    qmxgame::CGManagerAmbientSound* mAmbientManager = nullptr;
    qmxgame::CGManagerSound* mSoundManager = nullptr;
    std::vector<SDelayedCommand> mDelayedCommands;
    uint64_t mNextDelayedSerial = 0;
    std::wstring mHintName;
    // Set while the panel's hint marker points at something of this scene.
    int mHintMarker = 0;
    CHintMenu* mHintWindow = nullptr;
    int mForceXml = 0;
    int mLogicLoaded = 0;
    int mStaticsCreated = 0;
    int mEffectsLoaded = 0;
    std::wstring mXmlPath;
    std::wstring mFileRender;
    std::wstring mFileTriangle;
    std::vector<SAmbientSoundGroup> mAmbientSoundGroups;
    std::vector<SGlobalAmbientVolume> mGlobalAmbientVolumes;
    qmxgame::CGUIForm* mForm = nullptr;
    int mShowTip = 0;
    // Set by a click that deserves the default tip; shown at the end of UpdateMouse.
    int mHintRequest = 0;
    std::wstring mHoverActionName;
    float mPortalShift = 0.0f;
    // Records whose portal click mesh SetupPortals replaced by the standard one.
    std::vector<int> mStandardPortalRecords;
    float mPortalBase = 0.0f;
    std::vector<std::wstring> mRunningActions;
    // Filled by the probe run of a Run Region command; the hint search reads it.
    std::wstring mQueriedRegionName;
    qmxcore::TBoundedRecord<std::wstring> mRecordedCalls;

    // ---- A living scene (see the public block above) ----
    void ApplyPathStart(const SPathObject& path);
    void ApplyPathEnd(const SPathObject& path);
    int FindRunningPath(int path) const;
    // Builds the view from the current zoom and position, clamped to the picture.
    void BuildZoomView(bool moveFrame);
    std::vector<SZoneSparkle> mZoneSparkles;
    std::vector<SHighlight> mHighlights;
    std::vector<SPathObject> mPathObjects;
    std::vector<SRunningPath> mRunningPaths;
    std::vector<SQueuedPath> mQueuedPaths;
    int32_t mZoomState = 0;
    float mZoomStart = 1.0f;
    float mZoomTarget = 1.0f;
    float mZoomCurrent = 1.0f;
    float mFrameScaleStart = 2.0f;
    float mFrameScaleTarget = 2.0f;
    float mFrameScaleCurrent = 2.0f;
    qmxmath::Vec3 mZoomPositionStart;
    qmxmath::Vec3 mZoomPositionTarget;
    qmxmath::Vec3 mZoomPosition;
    qmxmath::Vec3 mFrameOffset;
    float mZoomProgress = 0.0f;
    float mZoomSpeed = 1.0f;
    float mTargetZoom = 1.0f;
    float mTargetFrameScale = 1.0f;
    int32_t mShowFrame = 1;
};
