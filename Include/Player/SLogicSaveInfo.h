#pragma once
// The state of the quest inside one episode: the scene opened last, the counters of every
// level and region, the states of the logic objects per interaction prefix, and the
// episode's actions with their repeat counters. Map keys and names compare exactly.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Player/SActionStore.h"
#include "Player/SComplexSaveInfo.h"
#include "Player/SSadanieInfo.h"
#include "Player/SSimpleSaveInfo.h"
#include "qmxcore/BinaryStream.h"

struct SLogicSaveInfo {
    std::wstring EpisodName;
    std::wstring CurrentBack;
    int32_t CurrentBackHog = 0;
    int32_t Reserved1 = 0;
    float Reserved2 = 0.0f;
    SActionStore ActionStore;
    std::map<std::wstring, SSadanieInfo> SadanieInfos;
    // Transparent, so a lookup by a literal prefix builds no key string.
    std::map<std::wstring, TSimpleList, std::less<>> SimpleInfos;
    std::map<std::wstring, TComplexList, std::less<>> ComplexInfos;
    int32_t EpisodEnd = 0;
    // Room each prefix's simple list takes when it is first made, so an episode's lists
    // are filled without regrowing. Never saved; equal stores ignore it.
    struct SListRoom {
        std::map<std::wstring, size_t, std::less<>> Counts;
        bool operator==(const SListRoom&) const { return true; }
    };
    SListRoom SimpleRoom;

    // Counters. Decrements go below 0 freely; 0 or less counts as done. A level or
    // region without an entry counts as done and is never created here.
    bool FindSadanieInfo(const std::wstring& level, SSadanieInfo*& entry);
    void DecEndCount(const std::wstring& level);
    bool IsEndDone(const std::wstring& level) const;
    void SetRegionEndCount(const std::wstring& level, const std::wstring& region, int value);
    void DecRegionEndCount(const std::wstring& level, const std::wstring& region);
    bool IsRegionEndDone(const std::wstring& level, const std::wstring& region) const;
    void DecBegCount(const std::wstring& level);
    bool HasBegCount(const std::wstring& level) const;
    void DecRegionBegCount(const std::wstring& level, const std::wstring& region);

    // Simple objects: the first entry of the prefix's list with the name.
    bool FindSimple(std::wstring_view prefix, std::wstring_view name, SSimpleSaveInfo*& entry);
    // A copy of the entry; record untouched when absent.
    bool FindSimple(std::wstring_view prefix, std::wstring_view name,
                    SSimpleSaveInfo& record) const;
    int GetSimpleState(std::wstring_view prefix, std::wstring_view name) const;
    void SetSimpleTips(const std::wstring& prefix, const std::wstring& name,
                       const std::wstring& text);
    // The Tips of the last-listed entry that is open (State 1) and has one.
    bool GetLastOpenTips(const std::wstring& prefix, std::wstring& text) const;
    bool RemoveSimple(const std::wstring& prefix, const std::wstring& name);
    void SetSimple(const std::wstring& prefix, const SSimpleSaveInfo& record);
    // Room for `count` entries of the prefix, now if its list exists, else when it is made.
    void ReserveSimple(const std::wstring& prefix, size_t count);
    // True when the entry existed; else it is appended and the result is false.
    bool SetSimpleState(const std::wstring& prefix, const std::wstring& name, int state);

    // Complex objects; a piece is the first of the entry with the number.
    bool FindComplex(std::wstring_view prefix, std::wstring_view name, SComplexSaveInfo*& entry);
    int GetComplexState(std::wstring_view prefix, std::wstring_view name) const;
    void SetComplexTips(const std::wstring& prefix, const std::wstring& name,
                        const std::wstring& text);
    bool GetKusokText(const std::wstring& prefix, const std::wstring& name, int num,
                      std::wstring& text) const;
    // A text longer than the piece's field is cut to fit (and the cut logged).
    void SetKusokText(const std::wstring& prefix, const std::wstring& name, int num,
                      const std::wstring& text);
    bool ClearKusok(const std::wstring& prefix, const std::wstring& name, int num);
    // The entry has the piece and exactly one of its pieces is still to be found.
    bool IsLastKusok(const std::wstring& prefix, const std::wstring& name, int num) const;
    bool IsComplexDone(const std::wstring& prefix, const std::wstring& name) const;
    int CountKusoks(const std::wstring& prefix, const std::wstring& name) const;
    bool RemoveComplex(const std::wstring& prefix, const std::wstring& name);
    void SetComplex(const std::wstring& prefix, const SComplexSaveInfo& record);
    // Appends nothing: false when the entry is absent (its prefix list is still made).
    bool SetComplexState(const std::wstring& prefix, const std::wstring& name, int state);

    // Empties the actions, the maps, the lists' room and CurrentBack; keeps EpisodName and
    // the reserves.
    void Clear();
    // A saved game over an episode's start state: every scalar and map from saved, the
    // action definitions kept with saved's repeat counters merged in.
    void AssignKeepActions(const SLogicSaveInfo& saved);

    bool Save(qmxcore::CBinaryWriter& out) const;
    // Clears first; on failure keeps the entries read whole.
    bool Load(qmxcore::CBinaryReader& in);

    bool operator==(const SLogicSaveInfo&) const = default;
};
