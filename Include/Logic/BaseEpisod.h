#pragma once
// One chapter of the story at run time: the hub through which scenes, the game panel and
// the windows reach the story (run actions, test and change task states, add items, start
// cut-scenes and mini-games). The operations keep the order of the episode class; this
// base gives every one a neutral answer (nothing done, 0, false or null) until the
// chapter's own behaviour fills them in.
//
// The destructor is virtual: owners and tests delete through this base.
#include <cstdint>
#include <string>
#include <vector>

#include "Logic/SHogListEntry.h"
#include "qmxmath/Vec3.h"

class CBaseBack;
struct SAction;
struct SActionBranch;
struct SActionCommand;
struct SActionCondition;

namespace qmxgame {
class CBaseObject;
class CMouseCursor;
}  // namespace qmxgame

class CBaseEpisod {
public:
    CBaseEpisod() = default;
    CBaseEpisod(const CBaseEpisod&) = delete;
    CBaseEpisod& operator=(const CBaseEpisod&) = delete;
    virtual ~CBaseEpisod();

    virtual CBaseBack* FindBack(const std::wstring& name);
    virtual bool IsActionRunning(const std::wstring& name);
    virtual int RunBackAction(const std::wstring& back, const std::wstring& region,
                              const std::wstring& name, int type, const SActionCommand* pattern,
                              int mask);
    virtual int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                          int mask);
    virtual int ExecuteCommand(SActionCommand& command, int type, int firstRun);
    virtual int RunBranch(SActionBranch& branch, SAction& action, const std::wstring& branchName,
                          int& result, int type, const SActionCommand* pattern, int mask);
    virtual bool CheckCondition(const SActionCondition& condition, const SAction& action);
    virtual int RunRefBranch(SActionBranch& branch, SAction& action, const std::wstring& branchName,
                             int& result, int type, const SActionCommand* pattern, int mask);
    virtual bool CheckRefCondition(const SActionCondition& condition, const SAction& action);
    virtual int OnAction(const std::wstring& name, int type);
    virtual int QueryNothing(int value);
    virtual void FadeIn(float speed);
    virtual void FadeOut(float speed);
    virtual bool UpdateFade(float dt);
    virtual void RenderFade();
    virtual int ApplyMode();
    virtual bool AreBacksDone();
    virtual bool IsEpisodDone();
    virtual bool StartMiniGame(const std::wstring& name);
    virtual void UpdateDelayedCommands(float dt);
    virtual void FlushDelayedCommands();
    virtual bool HasActiveBack();
    virtual void SetGlobalAmbientVolume(const std::wstring& sound, float volume,
                                        const std::wstring& back);
    virtual void AddGlobalAmbientSound(const std::wstring& name);
    virtual void UpdateGlobalAmbientSounds(float dt);
    virtual bool Init();
    virtual bool InitFromSave();
    virtual bool Start();
    virtual int Update(float dt, qmxgame::CMouseCursor* cursor);
    virtual void Render();
    virtual int GetMode();
    virtual int GetBackModeType();
    virtual int RunCurrentBackAction(const std::wstring& name, int type,
                                     const SActionCommand* pattern, int mask);
    virtual int RunBackActionE(const std::wstring& back, const std::wstring& region,
                               const std::wstring& name, int type, const SActionCommand* pattern,
                               int mask);
    virtual int RunActionE(const std::wstring& name, int type, const SActionCommand* pattern,
                           int mask);
    virtual bool HasAction(const std::wstring& name);
    virtual void SetObjUpdate(const std::wstring& back, const std::wstring& region,
                              const std::wstring& object, int value);
    virtual void SetObjRender2D(const std::wstring& back, const std::wstring& region,
                                const std::wstring& object, int value);
    virtual void SetObjTopRender(const std::wstring& back, const std::wstring& region,
                                 const std::wstring& object, int value);
    virtual void SetObjVisible(const std::wstring& back, const std::wstring& region,
                               const std::wstring& object, int value,
                               const std::wstring& alphaKeyword, int reset);
    virtual void SetObjTriVisible(const std::wstring& back, const std::wstring& region,
                                  const std::wstring& object, int value);
    virtual void SetObjVisibleMask(const std::wstring& back, const std::wstring& region,
                                   const std::wstring& mask, int value,
                                   const std::wstring& alphaKeyword, int reset, int first,
                                   int last);
    virtual void SetObjTriVisibleMask(const std::wstring& back, const std::wstring& region,
                                      const std::wstring& mask, int value, int first, int last);
    virtual void SetSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name,
                                        int value, const std::wstring& alphaKeyword, int reset);
    virtual void SetComplexObjectVisible(const std::wstring& prefix, const std::wstring& name,
                                         int value, const std::wstring& alphaKeyword, int reset);
    virtual void SetSimpleObjectTips(const std::wstring& prefix, const std::wstring& name,
                                     const std::wstring& textKey);
    virtual void SetComplexObjectTips(const std::wstring& prefix, const std::wstring& name,
                                      const std::wstring& textKey);
    virtual void SetComplexPieceTips(const std::wstring& prefix, const std::wstring& name,
                                     int piece, const std::wstring& textKey);
    virtual void AddSimpleObject(const std::wstring& prefix, const std::wstring& name,
                                 const std::wstring& textKey, const std::wstring& target,
                                 int alwaysPick);
    virtual void AddComplexObject(const std::wstring& prefix, const std::wstring& name,
                                  const std::wstring& textKey, const std::wstring& target,
                                  int alwaysPick);
    virtual void DeleteSimpleObject(const std::wstring& prefix, const std::wstring& name);
    virtual void DeleteComplexObject(const std::wstring& prefix, const std::wstring& name);
    virtual void OnComplexObjectActive(const std::wstring& name);
    virtual bool IsObjUpdate(const std::wstring& back, const std::wstring& region,
                             const std::wstring& object);
    virtual bool IsObjVisible(const std::wstring& back, const std::wstring& region,
                              const std::wstring& object);
    virtual bool IsObjTriVisible(const std::wstring& back, const std::wstring& region,
                                 const std::wstring& object);
    virtual bool IsComplexObjectVisible(const std::wstring& prefix, const std::wstring& name);
    virtual bool IsSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name);
    virtual bool IsComplexObjectOpen(const std::wstring& prefix, const std::wstring& name);
    virtual bool IsSimpleObjectOpen(const std::wstring& prefix, const std::wstring& name);
    virtual bool IsComplexObjectDeleted(const std::wstring& prefix, const std::wstring& name);
    virtual bool IsSimpleObjectDeleted(const std::wstring& prefix, const std::wstring& name);
    virtual bool CheckComplexRestCount(const std::wstring& prefix, const std::wstring& name,
                                       int count);
    virtual void DecBegCount(const std::wstring& back, const std::wstring& name);
    virtual void DecEndCount(const std::wstring& back, const std::wstring& name);
    virtual bool SetSimpleObjectDeleted(const std::wstring& prefix, const std::wstring& name,
                                        qmxgame::CBaseObject* object);
    virtual bool SetComplexPieceFound(const std::wstring& prefix, const std::wstring& name,
                                      int piece, qmxgame::CBaseObject* object);
    virtual bool OnPickComplexPiece(const std::wstring& prefix, const std::wstring& name,
                                    int piece);
    virtual void AddPredmet(const std::wstring& item, const std::wstring& target);
    virtual void SavePredmet(const std::wstring& item);
    virtual void RemoveGlobalAmbient(const std::wstring& sound, const std::wstring& back);
    virtual void SetStateChanged();
    virtual bool RunHintClickAction();
    virtual int OnHintButton();
    virtual void StartRolik(const std::wstring& name, int fadeFirst, int keepMusic);
    virtual bool OpenEscMenu();
    virtual bool OpenGuide();
    virtual bool CanOpenMenu();
    virtual bool RestoreSavedMode();
    virtual void UpdatePaused(float dt);
    virtual bool OnPanelObject(const std::wstring& item, const qmxmath::Vec3& point);
    virtual int OnItemUsed(const std::wstring& item);
    virtual void Release();
    virtual int PrepareSave();
    virtual bool HasPanelActionFor(const std::wstring& item, std::wstring& partner);
    virtual bool HasPanelAction(const std::wstring& item);
    virtual bool IsReplacePredmet(const std::wstring& item);
    virtual void FadeOutSounds();
    virtual void Pause();
    virtual void UnPause();
    virtual void UpdateAmbientSounds(float dt);
    virtual void UpdateMusik(float dt);
    virtual void UpdateSounds();
    virtual void PlaySound(const std::wstring& name, float volume, float pan, int loop);
    virtual void PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int loop,
                                  float delay, float fadeOut);
    virtual void PlayMusik(const std::wstring& name, float volume, float fadeIn, int loop,
                           float delay, float fadeOut);
    virtual void RestartAmbientSounds();
    virtual void RestartMusik();
    virtual void StopAmbientSound(const std::wstring& name, float fade);
    virtual void StopMusik(const std::wstring& name, float fade);
    virtual void PauseSounds();
    virtual void UnPauseSounds();
    virtual void StopSounds();
    virtual void PauseAmbientSounds();
    virtual void UnPauseAmbientSounds();
    virtual void StopAmbientSounds();
    virtual void StopAllMusik();
    virtual void FadeOutAmbientSounds();
    virtual void FadeOutMusik();
    virtual void Stop();
    virtual void ClearHiddenHogPieces(const std::wstring& name, std::vector<SHogListEntry> lines);
    virtual int GetHogList(std::vector<SHogListEntry>& lines, const std::wstring& name);
    virtual bool IsLeavingBack();
    virtual int FindInCurrentBack(const std::wstring& name);
    virtual CBaseBack* GetNextBack();
    virtual CBaseBack* GetCurrentBack();
    virtual void OpenDiary();
    virtual void CloseDiary();
    virtual void OpenMap();
    virtual void CloseMap();
    virtual void OpenLibrary();
    virtual void CloseLibrary();
    virtual std::vector<CBaseBack*> GetBacks();
    virtual void AddMusic(const std::wstring& name);
    virtual void PlayMusic(const std::wstring& name, int value);
    virtual void UpdateMusic(float dt);
    virtual void StopMusic(float fade, int forget);
    virtual void SetMusicVolume(float volume, float time);
    virtual bool IsItemMenuMode();

    // Screen modes of the chapter (EEpisodMode values).
    int32_t Mode = 0;
    int32_t RequestedMode = 0;
    int32_t SavedMode = 0;
    CBaseBack* CurrentBack = nullptr;
    CBaseBack* NextBack = nullptr;
    // The chapter's levels in attachment order; the global Levels list owns them.
    std::vector<CBaseBack*> Backs;
    std::wstring EpisodName;
    int32_t StateChanged = 1;
    // Actions and branches executing now, innermost last: the recursion guard.
    std::vector<std::wstring> RunningActions;
};
