/*
 * Gathers a player's whole record into one value that can be copied, compared and set aside as a
 * backup. The data sits in a base struct whose copy and comparison the compiler generates; the
 * derived struct replaces the copying and adds the restart, the inventory and unlock checks, and
 * access to saved object states. That access goes down by name: the level selects an
 * SBackSaveInfo, a region selects one of its lists, and the object's two names select the record.
 * Level queries leave the maps as they are, but region queries can add an entry, so even reading
 * may change what is later compared or saved.
 */
#pragma once
// Everything the game keeps about one player: name, settings, the progress of the story
// and the unlocks that outlive a restart of it. Written as the player's profile file.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Player/SBackSaveInfo.h"
#include "Player/SInventoryItem.h"
#include "Player/SLogicSaveInfo.h"

// The fields, copied member-wise. SUserInfo adds the copy rule for ExtrasOpen.
struct SUserInfoFields {
    std::wstring Name;
    std::wstring StepName;
    // Separate from LogicSaveInfo.EpisodName, which LogicSaveInfo.Clear leaves in place; nothing
    // in these fields keeps the two equal.
    std::wstring EpisodName;
    // Plain assignment of this member replaces the action definitions as well. To lay saved
    // progress over an episode's start state, AssignKeepActions keeps the definitions and merges
    // the repeat counters.
    SLogicSaveInfo LogicSaveInfo;
    // Level name to its saved object states; keys compare exactly.
    std::map<std::wstring, SBackSaveInfo> BackSaveInfos;
    // The order of entries matters to the comparison: two inventories with the same items and
    // counts in a different order are unequal.
    std::vector<SInventoryItem> Inventory;
    // A missing counter and a counter of 0 are different to the comparison, and operator[] on the
    // map turns the first into the second. Use find when a lookup must leave the record unchanged.
    std::map<std::wstring, int32_t> Counters;
    float SoundVolume = 1.0f;
    float EffectVolume = 1.0f;
    // A different field from MusicVolume further down. Both start at 1, and changing one leaves
    // the other alone.
    float MusikVolume = 1.0f;
    int32_t CasualHints = 1;
    int32_t SystemCursor = 0;
    // The display fields stay 0 until a mode has been recorded for the player.
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Wide = 0;
    int32_t FullScreen = 0;
    std::wstring AfterHogItem;
    int32_t Back19RolikFlag = 0;
    std::vector<std::wstring> DiaryPages;
    int32_t DiaryPosition = 0;
    std::vector<std::wstring> MapLocations;
    std::wstring MapCurrentLocation;
    std::vector<int32_t> Scrolls;
    std::wstring PendingRolik;
    int32_t Difficulty = 0;  // 0 not chosen, 1 casual, 2 expert
    int32_t GhostCount = 0;
    int32_t Reserved = 0;
    int32_t MapHintState = 0;
    int32_t MapOpened = 0;
    // This flag and the next start at 1, unlike the map fields above them, so a new record begins
    // with both set.
    int32_t MapShowActions = 1;
    int32_t MapShowMorphs = 1;
    float HintTimer = 0.0f;
    float HogHintTimer = 0.0f;
    float SkipTimer = 0.0f;
    int32_t BonusOpened = 0;
    int32_t GamePart = 0;  // 1 main story, 2 bonus chapter, 0 none chosen
    int32_t Completions = 0;
    int32_t WinShown = 0;
    // Starts at -1, which no zero-based index can equal, so a new record differs from one that
    // holds index 0.
    int32_t MusicIndex = -1;
    float MusicVolume = 1.0f;
    float MusicReplayTime = -1.0f;
    // Not saved. While ExtrasOpen the quest logic saves nothing; while ReplayMiniGame is
    // set the player list neither stores nor writes the record.
    bool ExtrasOpen = false;
    // Set means non-empty. Unlike ExtrasOpen it is copied with the record, so a copy taken while
    // it is set has it set too.
    std::wstring ReplayMiniGame;
    std::vector<std::wstring> PassedMiniGames;
    std::vector<std::wstring> SeenRoliki;

    // Unsaved fields are compared too. If ExtrasOpen is true in the source and false in its copy,
    // the two are unequal although everything else matches.
    bool operator==(const SUserInfoFields&) const = default;
};

// Adds no data, so the inherited comparison covers the whole record. Declaring the copy operations
// suppresses the implicit moves: std::move on a record still copies its maps and lists, and still
// leaves ExtrasOpen behind. Copying through an SUserInfoFields reference bypasses this rule and
// takes the flag along.
struct SUserInfo : SUserInfoFields {
    // Has to be spelled out, because declaring a copy constructor removes the implicit default
    // one.
    SUserInfo() = default;
    // Copies never carry ExtrasOpen: it follows the extras window, not the record.
    SUserInfo(const SUserInfo& other);
    // Must handle every field of SUserInfoFields except ExtrasOpen. Assigning the base part as a
    // whole covers fields added later, but overwrites the flag unless it is put back.
    SUserInfo& operator=(const SUserInfo& other);

    // Restarts the story and keeps the player: name, settings, difficulty and unlocks.
    void Clear();

    // Item names compare exactly.
    bool HasInventoryItem(std::wstring_view name) const;
    int SetInventoryItem(const std::wstring& name, int count);
    bool RemoveInventoryItem(const std::wstring& name);
    bool HasMiniGame(const std::wstring& name) const;
    bool HasRolik(const std::wstring& name) const;

    // The saved object states by scene: a level form (level) and a region form (level,
    // region) of each SBackSaveInfo operation. Queries and clearers of a level form create
    // nothing; those of a region form need the level but insert the region; setters,
    // PutRecord, RemoveRecord and FindOrCreate insert what they need.
    bool HasBack(const std::wstring& level) const;
    // Const, so unlike the region queries below it cannot add the region. Ask here first when an
    // unknown region must stay unknown.
    bool HasRegion(const std::wstring& level, const std::wstring& region) const;
    bool BackHasRecord(const std::wstring& level, const wchar_t* name,
                       const wchar_t* altName) const;
    // Can change the record. If the level exists but region R1 does not, the call leaves an empty
    // R1 behind, which is then saved and makes this record unequal to an earlier copy. If the
    // level is missing, nothing is added.
    bool RegionHasRecord(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                         const wchar_t* altName);
    // Set record.Name before the call: it is the search key, and no separate name is passed.
    bool GetBackRecord(const std::wstring& level, SObjectSaveInfo& record) const;
    bool GetRegionRecord(const std::wstring& level, const std::wstring& region,
                         SObjectSaveInfo& record);
    // An unknown level and an unknown object both give false. True still does not promise that out
    // was written, since the record may lack this kind, so preset out with the default.
    bool GetBackVisible(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                        int& out) const;
    bool GetBackState(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                      int& out) const;
    bool GetBackPosition(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                         qmxmath::Vec3& out) const;
    bool GetBackClickable(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                          int& out) const;
    bool GetBackUpdate(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                       int& out) const;
    bool GetBackRender2D(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                         int& out) const;
    bool GetBackTopRender(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                          int& out) const;
    bool GetBackAlwaysPick(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                           int& out) const;
    bool GetBackInt(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                    int& out) const;
    bool GetBackFloat(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                      float& out) const;
    // Not const, like the other region getters, because it may insert the region on the way to the
    // record.
    bool GetRegionVisible(const std::wstring& level, const std::wstring& region,
                          const wchar_t* name, const wchar_t* altName, int& out);
    bool GetRegionState(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                        const wchar_t* altName, int& out);
    bool GetRegionPosition(const std::wstring& level, const std::wstring& region,
                           const wchar_t* name, const wchar_t* altName, qmxmath::Vec3& out);
    bool GetRegionClickable(const std::wstring& level, const std::wstring& region,
                            const wchar_t* name, const wchar_t* altName, int& out);
    bool GetRegionUpdate(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                         const wchar_t* altName, int& out);
    bool GetRegionRender2D(const std::wstring& level, const std::wstring& region,
                           const wchar_t* name, const wchar_t* altName, int& out);
    bool GetRegionTopRender(const std::wstring& level, const std::wstring& region,
                            const wchar_t* name, const wchar_t* altName, int& out);
    bool GetRegionAlwaysPick(const std::wstring& level, const std::wstring& region,
                             const wchar_t* name, const wchar_t* altName, int& out);
    bool GetRegionInt(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                      const wchar_t* altName, int& out);
    bool GetRegionFloat(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                        const wchar_t* altName, float& out);
    void ClearBackVisible(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    // Clearing differs from setting 0: SetBackState with 0 keeps a stored state of 0, while this
    // drops the kind, so a getter leaves the caller's default in place.
    void ClearBackState(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    void ClearBackPosition(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    void ClearBackClickable(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    void ClearBackUpdate(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    void ClearBackRender2D(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    void ClearBackTopRender(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    void ClearBackAlwaysPick(const std::wstring& level, const wchar_t* name,
                             const wchar_t* altName);
    void ClearBackInt(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    void ClearBackFloat(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    // Even a clearer adds an empty entry for an unknown region, provided the level exists.
    void ClearRegionVisible(const std::wstring& level, const std::wstring& region,
                            const wchar_t* name, const wchar_t* altName);
    void ClearRegionState(const std::wstring& level, const std::wstring& region,
                          const wchar_t* name, const wchar_t* altName);
    void ClearRegionPosition(const std::wstring& level, const std::wstring& region,
                             const wchar_t* name, const wchar_t* altName);
    void ClearRegionClickable(const std::wstring& level, const std::wstring& region,
                              const wchar_t* name, const wchar_t* altName);
    void ClearRegionUpdate(const std::wstring& level, const std::wstring& region,
                           const wchar_t* name, const wchar_t* altName);
    void ClearRegionRender2D(const std::wstring& level, const std::wstring& region,
                             const wchar_t* name, const wchar_t* altName);
    void ClearRegionTopRender(const std::wstring& level, const std::wstring& region,
                              const wchar_t* name, const wchar_t* altName);
    void ClearRegionAlwaysPick(const std::wstring& level, const std::wstring& region,
                               const wchar_t* name, const wchar_t* altName);
    void ClearRegionInt(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                        const wchar_t* altName);
    void ClearRegionFloat(const std::wstring& level, const std::wstring& region,
                          const wchar_t* name, const wchar_t* altName);
    // The level's region lists live inside its entry and go with it, so references obtained from
    // FindOrCreateBack or FindOrCreateRegion for this level must not be used afterwards.
    void RemoveBack(const std::wstring& level);
    void RemoveRegion(const std::wstring& level, const std::wstring& region);
    // Stores a ready-made record under its own Name, where the setters below touch one kind each.
    // Here false means appended, not failed.
    bool PutBackRecord(const std::wstring& level, const SObjectSaveInfo& record);
    bool PutRegionRecord(const std::wstring& level, const std::wstring& region,
                         const SObjectSaveInfo& record);
    bool SetBackVisible(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                        int v);
    // Only the low four bits of v survive, so a state of 18 reads back as 2. SetBackInt is the
    // kind for larger numbers.
    bool SetBackState(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                      int v);
    bool SetBackPosition(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                         const qmxmath::Vec3& v);
    bool SetBackClickable(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                          int v);
    bool SetBackUpdate(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                       int v);
    bool SetBackRender2D(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                         int v);
    bool SetBackTopRender(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                          int v);
    bool SetBackAlwaysPick(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                           int v);
    bool SetBackInt(const std::wstring& level, const wchar_t* name, const wchar_t* altName, int v);
    bool SetBackFloat(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                      float v);
    // May create three things in turn: the level, the region and the object's record. With both
    // object names empty no record can be made and the result is false.
    bool SetRegionVisible(const std::wstring& level, const std::wstring& region,
                          const wchar_t* name, const wchar_t* altName, int v);
    bool SetRegionState(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                        const wchar_t* altName, int v);
    bool SetRegionPosition(const std::wstring& level, const std::wstring& region,
                           const wchar_t* name, const wchar_t* altName, const qmxmath::Vec3& v);
    bool SetRegionClickable(const std::wstring& level, const std::wstring& region,
                            const wchar_t* name, const wchar_t* altName, int v);
    bool SetRegionUpdate(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                         const wchar_t* altName, int v);
    bool SetRegionRender2D(const std::wstring& level, const std::wstring& region,
                           const wchar_t* name, const wchar_t* altName, int v);
    bool SetRegionTopRender(const std::wstring& level, const std::wstring& region,
                            const wchar_t* name, const wchar_t* altName, int v);
    bool SetRegionAlwaysPick(const std::wstring& level, const std::wstring& region,
                             const wchar_t* name, const wchar_t* altName, int v);
    bool SetRegionInt(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                      const wchar_t* altName, int v);
    bool SetRegionFloat(const std::wstring& level, const std::wstring& region, const wchar_t* name,
                        const wchar_t* altName, float v);
    // Removing from an unknown level inserts that level empty, unlike the clearers of the level
    // form. Check HasBack first if the map must not grow.
    bool RemoveBackRecord(const std::wstring& level, const wchar_t* name, const wchar_t* altName);
    bool RemoveRegionRecord(const std::wstring& level, const std::wstring& region,
                            const wchar_t* name, const wchar_t* altName);
    // The reference stays valid while other levels are inserted, because map nodes do not move. It
    // ends with RemoveBack on this level, and should not be kept across an assignment to the whole
    // record.
    SBackSaveInfo& FindOrCreateBack(const std::wstring& level);
    // Inserts the level as well as the region when they are missing, and returns the region's
    // list, on which SBaseSaveInfo operations can be called directly without repeating both
    // lookups.
    SBaseSaveInfo& FindOrCreateRegion(const std::wstring& level, const std::wstring& region);

private:
    // A pointer can stand for a missing level without inserting one, which the const level queries
    // depend on; operator[] of std::map is not available on a const map.
    const SBackSaveInfo* FindBack(const std::wstring& level) const;
    SBackSaveInfo* FindBack(const std::wstring& level);
};

// The active player, and the copy kept while the extras screen replays a mini-game.
extern SUserInfo CurrentUser;
// A full, independent copy, as the fields are held by value: later changes to CurrentUser do not
// reach it. ExtrasOpen does not travel in either direction. Both globals are built during static
// initialisation, so other files' static initialisers must not rely on them.
extern SUserInfo CurrentUserBackup;
