#pragma once
// The actions of an episode: its own, per level, and per close-up region of a level. The
// profile keeps only each action's repeat counter; a resumed game merges the saved
// counters into freshly loaded definitions.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Player/ActionMap.h"
#include "Player/SBackActionStore.h"
#include "qmxcore/BinaryStream.h"

struct SActionStore {
    TActionMap Actions;
    std::map<std::wstring, SBackActionStore> Backs;
    // Per episode file, the names of the episode actions read from it. Never saved or
    // merged.
    std::map<std::wstring, std::vector<std::wstring>> FileActionNames;

    // The stored record itself, which the runner changes in place; false when absent.
    bool FindAction(const std::wstring& name, SAction*& action);
    bool FindBackAction(const std::wstring& level, const std::wstring& name, SAction*& action);
    bool FindRegionAction(const std::wstring& level, const std::wstring& region,
                          const std::wstring& name, SAction*& action);

    // Searched in the episode's actions, then per level (its own, then its regions).
    bool HasActionForPart(const std::wstring& prefix, const wchar_t* part) const;
    bool FindPartnerPart(const std::wstring& prefix, const std::wstring& name,
                         std::wstring& partner) const;

    // Every command of every action (its own and its branches'), in the search order.
    void ForEachCommand(const std::function<void(const SActionCommand&)>& visit) const;

    // Copies the repeat counters of saved's same-named actions, level and region.
    void MergeCounters(const SActionStore& saved);
    void Clear();

    bool SaveStates(qmxcore::CBinaryWriter& out) const;
    // Clears, then reads bare actions; on failure keeps what was inserted whole.
    bool LoadStates(qmxcore::CBinaryReader& in);

    bool operator==(const SActionStore&) const = default;
};
