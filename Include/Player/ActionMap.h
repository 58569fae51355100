#pragma once
// A map of actions keyed by name, and what every level of the action store does with one:
// its block of saved repeat counters, the counter merge, and the two name searches of the
// game panel's item combinations.
#include <map>
#include <string>

#include "Player/SAction.h"
#include "qmxcore/BinaryStream.h"

using TActionMap = std::map<std::wstring, SAction>;

// Count, then per action its key, its Name and its Ref (204 bytes each), in key order.
bool SaveActionStates(qmxcore::CBinaryWriter& out, const TActionMap& actions);
// Empties the map, then inserts a bare action (Name, Ref, Ret 1) per entry read whole;
// the first of two equal keys stays.
bool LoadActionStates(qmxcore::CBinaryReader& in, TActionMap& actions);

// Copies saved's Ref into the same-keyed actions of `actions`; nothing else changes.
void MergeActionCounters(TActionMap& actions, const TActionMap& saved);

// An action named prefix (any case) + ... whose first occurrence of part after the prefix
// stands between "_" and "_" or the end. A null part asks only for the prefix.
bool HasActionForPart(const TActionMap& actions, const std::wstring& prefix, const wchar_t* part);
// An action named prefix (any case) + "_" + two "_"-separated tokens, one equal to name:
// partner gets the other. partner is emptied first.
bool FindPartnerPart(const TActionMap& actions, const std::wstring& prefix,
                     const std::wstring& name, std::wstring& partner);
