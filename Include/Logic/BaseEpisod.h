/*
 * Holds the state of one running chapter and declares the calls by which the rest of the game
 * drives it. Actions are run by name and break down into branches, conditions and single commands;
 * commands with a delay wait in DelayedCommands. Screen changes are kept as mode numbers beside
 * pointers to the current and next level, the cut-scene and the mini-game. Those scenes belong to
 * global lists, while the sound players belong to the chapter. No method is pure virtual, so the
 * base can be created itself and a derived chapter overrides only what differs.
 */
#pragma once
// One chapter of the story at run time: the hub through which scenes, the game panel and
// the windows reach the story (run actions, test and change task states, add items, start
// cut-scenes and mini-games). The operations keep the order of the episode class.
//
// The destructor is virtual: owners and tests delete through this base.
#include <cstdint>
#include <string>
#include <vector>

#include "Levels/SDelayedCommand.h"
#include "Logic/SHogListEntry.h"
#include "qmxmath/Vec3.h"

// Names are enough for types handled by pointer or reference. SActionCommand is the exception:
// QueueDelayedCommand is inline and builds an SDelayedCommand from one, so the include of
// Levels/SDelayedCommand.h must stay. Source that deletes any of these objects needs the full
// type, or the destructor would not run.
class CBaseBack;
class CBaseMiniGame;
class CBaseRolik;
struct SAction;
struct SActionBranch;
struct SActionCommand;
struct SActionCondition;

namespace qmxgame {
class CBaseObject;
class CGManagerAmbientSound;
class CGManagerSound;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qmxgame

// The chapter's screen modes.
enum EEpisodMode : int32_t {
    EM_None = 0,
    // The level modes run level, in, out, unlike the diary, map and library groups, which run in,
    // open, out. So EM_DiaryIn + 1 is EM_Diary (7 + 1 = 8), but EM_LevelIn + 1 is EM_LevelOut (2 +
    // 1 = 3). Compare modes by name, not by arithmetic.
    EM_Level = 1,
    EM_LevelIn = 2,
    EM_LevelOut = 3,
    EM_Rolik = 4,
    EM_MiniGame = 5,
    EM_EscMenu = 6,
    EM_DiaryIn = 7,
    EM_Diary = 8,
    EM_DiaryOut = 9,
    EM_RolikFade = 10,
    EM_Guide = 11,
    EM_MapIn = 12,
    EM_Map = 13,
    EM_MapOut = 14,
    EM_LibraryIn = 15,
    EM_Library = 16,
    EM_LibraryOut = 17,
};

// A continuous sound spanning several backs; each back names its volume.
struct SGlobalAmbientSound {
    std::wstring Name;
    float Volume = 0.0f;
    // From and To start equal, so a fresh record has no volume change to make whatever its Blend
    // says.
    float From = 0.0f;
    float To = 0.0f;
    float Blend = 0.0f;
};

// Fields are public and the operations virtual, so outside code can change state without passing
// through a method. Rules that tie fields together, such as the serials of DelayedCommands, hold
// only while the code that touches them respects them.
class CBaseEpisod {
public:
    CBaseEpisod() = default;
    // The chapter owns its three sound players through raw pointers; a copy would leave two
    // chapters owning the same players. Deleting the copy operations here also stops derived
    // chapters from being copied by default.
    CBaseEpisod(const CBaseEpisod&) = delete;
    CBaseEpisod& operator=(const CBaseEpisod&) = delete;
    virtual ~CBaseEpisod();

    // An override must repeat the parameter list exactly, const and references included. Otherwise
    // it becomes a separate method that hides this one, and calls through the base pointer still
    // land here; marking it override makes the compiler catch that.
    virtual CBaseBack* FindBack(const std::wstring& name);
    virtual bool IsActionRunning(const std::wstring& name);
    virtual int RunBackAction(const std::wstring& back, const std::wstring& region,
                              const std::wstring& name, int type, const SActionCommand* pattern,
                              int mask);
    virtual int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                          int mask);
    // The command comes in as a changeable reference, so whatever an implementation writes to it
    // stays in the caller's record. QueueDelayedCommand, by contrast, takes its command as const.
    virtual int ExecuteCommand(SActionCommand& command, int type, int firstRun);
    // There are two outcomes: the return value and result, which is written through the reference.
    // Branch and action are changeable here, while CheckCondition sees its action as const and so
    // can test it but not alter it.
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
    // Takes the same arguments as RunBackAction, so the compiler cannot tell a mistaken call from
    // an intended one. The action files keep the two kinds apart as well, as AT_Action and
    // AT_ActionE.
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
    // Back, region and object are all plain strings, and value and reset are both int, so swapped
    // arguments compile without a word. Keep the order back, region, object.
    virtual void SetObjVisible(const std::wstring& back, const std::wstring& region,
                               const std::wstring& object, int value,
                               const std::wstring& alphaKeyword, int reset);
    virtual void SetObjTriVisible(const std::wstring& back, const std::wstring& region,
                                  const std::wstring& object, int value);
    // The range first to last comes after reset, and all three are int. SetObjTriVisibleMask has
    // no keyword or reset, so there the range follows value directly.
    virtual void SetObjVisibleMask(const std::wstring& back, const std::wstring& region,
                                   const std::wstring& mask, int value,
                                   const std::wstring& alphaKeyword, int reset, int first,
                                   int last);
    virtual void SetObjTriVisibleMask(const std::wstring& back, const std::wstring& region,
                                      const std::wstring& mask, int value, int first, int last);
    // The simple and complex object calls take a prefix and a name, not the back, region and
    // object of the SetObj calls above.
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
    // Partner is a second output, handed back through the reference beside the bool.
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
    // The int loop sits between float arguments, and numbers convert silently: a fade of 0.5
    // passed in its place becomes 0. PlayMusik shares this order, but PlaySound has pan in the
    // third place and loop last.
    virtual void PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int loop,
                                  float delay, float fadeOut);
    // Musik and Music are two different things. Musik is the music of a scene (AT_Musik, 28) and
    // has its own player in MusikManager; Music is the music of an episode (AT_Music, 36) and has
    // the separate methods and Music fields further down.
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
    // The lines are taken by value, so an implementation may consume or reorder them without
    // touching the caller's list. GetHogList works the other way and writes into the caller's
    // vector.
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
    // Returns a vector of its own, so a caller can go on walking it while Backs changes. The
    // levels behind the pointers are still shared and must not be deleted by the caller.
    virtual std::vector<CBaseBack*> GetBacks();
    virtual void AddMusic(const std::wstring& name);
    virtual void PlayMusic(const std::wstring& name, int value);
    virtual void UpdateMusic(float dt);
    // Takes no name, unlike StopMusik, where the fade is the second argument.
    virtual void StopMusic(float fade, int forget);
    virtual void SetMusicVolume(float volume, float time);
    virtual bool IsItemMenuMode();

    // Screen modes of the chapter (EEpisodMode values).
    int32_t Mode = EM_None;
    // The mode fields are plain int32_t: an EEpisodMode value goes in without a cast, but turning
    // a field back into the enum needs one.
    int32_t RequestedMode = EM_None;
    int32_t SavedMode = EM_None;
    // Null until a level is set, so check before use. Like the entries of Backs, the levels belong
    // to the global Levels list and are not deleted through these pointers.
    CBaseBack* CurrentBack = nullptr;
    CBaseBack* NextBack = nullptr;
    // Owned by the global Roliki map and MiniGames list.
    CBaseRolik* Rolik = nullptr;
    CBaseMiniGame* MiniGame = nullptr;
    // 1: NextBack is entered as a hidden-object scene.
    int32_t HogEntry = 0;
    // The chapter's levels in attachment order; the global Levels list owns them.
    std::vector<CBaseBack*> Backs;
    // The game panel's dimming model; not owned.
    qmxgame::CStaticObject3D* FaderQuad = nullptr;
    float FaderAlpha = 0.0f;
    int32_t FaderDirection = 0;
    // While this is 0, a step of speed times frame time leaves the alpha where it is, however long
    // the frame.
    float FaderSpeed = 0.0f;
    std::wstring EpisodName;
    // Starts at 1, so a new chapter counts as changed before anything has happened in it.
    int32_t StateChanged = 1;
    // Owned players for scene music, ambient sounds and sound effects.
    qmxgame::CGManagerAmbientSound* MusikManager = nullptr;
    // Has the same class as MusikManager, so the compiler will not notice one being used for the
    // other. All three players are null until created.
    qmxgame::CGManagerAmbientSound* AmbientManager = nullptr;
    qmxgame::CGManagerSound* SoundManager = nullptr;
    // Commands waiting for their delay, in queue order. The serial tells the commands
    // queued while a due command ran, which inherit that command's lateness.
    std::vector<SDelayedCommand> DelayedCommands;
    // The serial the next queued command will get. If it reads 7 before a due command runs, the
    // entries with serial 7 or more afterwards are the ones that command queued.
    uint64_t NextDelayedSerial = 0;
    std::vector<std::wstring> MusicTracks;
    float MusicFrom = 1.0f;
    float MusicTo = 1.0f;
    // Elapsed starts equal to the blend time, so the blend begins as finished (1 / 1 = 1), with
    // From and To both at full volume. A blend time of 0 would make that division invalid.
    float MusicBlendTime = 1.0f;
    float MusicBlendElapsed = 1.0f;
    // Bumped by every find, item use and other state change: the music's "something left
    // to do" answer for the level being entered is kept until it moves or a level is
    // entered again.
    uint64_t WorkChanges = 0;
    struct SMusicWorkAnswer {
        const CBaseBack* back = nullptr;
        // The value of WorkChanges when the answer was worked out. If 4 is stored here and
        // WorkChanges has moved to 5, the answer is stale.
        uint64_t changes = 0;
        int answer = 0;
        // Needed because a fresh record would otherwise pass for a valid one: its null back and
        // count of 0 equal the chapter's own starting values.
        bool known = false;
        // Back and count alone cannot reveal a second entry into the same level with nothing
        // changed in between; the switch from false to true does.
        bool entering = false;  // the last music frame was in the level's entry
    } MusicWork;
    // Run at the next level update ("a_end_rolik_" + the cut-scene's name).
    std::wstring PendingAction;
    // Actions and branches executing now, innermost last: the recursion guard.
    std::vector<std::wstring> RunningActions;
    std::vector<SGlobalAmbientSound> GlobalAmbients;
    // The window to open after the diary, map or library closes.
    int32_t FollowUpMode = EM_None;

protected:
    // Derived chapters should queue through this method, since a direct push_back would bypass the
    // serial counter.
    void QueueDelayedCommand(const SActionCommand& command) {
        // The counter is read and then raised, so the first command gets 0 and the next 1, and
        // serials grow in queue order. The push may move the whole vector, so a reference or
        // iterator into DelayedCommands must not be used after this call; a loop that runs due
        // commands should go by index.
        DelayedCommands.push_back({command, NextDelayedSerial++});
    }
};
