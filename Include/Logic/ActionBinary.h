#pragma once
// Binary records of actions in the episode cache: commands, conditions, branches, actions
// and blocks of actions. Each reader returns false at the first item it cannot read; the
// failure climbs through every reader that encloses it. Each writer is the exact mirror of
// its reader and returns false when an item cannot be written so that it reads back equal.
#include <cstdint>
#include <string>
#include <vector>

#include "Player/ActionMap.h"
#include "Player/SAction.h"
#include "qmxcore/BinaryStream.h"

// One record into an object the caller has reset (a command) or emptied (the others).
bool LoadBinary(qmxcore::CBinaryReader& file, SActionCommand& command);
bool LoadBinary(qmxcore::CBinaryReader& file, SActionCondition& condition);
bool LoadBinary(qmxcore::CBinaryReader& file, SActionBranch& branch);
bool LoadBinary(qmxcore::CBinaryReader& file, SAction& action);

// An action-map block into the actions of a back or region store. Actions that could do
// nothing (no command, no branch, Ret not 0) are not stored, as from XML.
bool LoadActionMapBinary(qmxcore::CBinaryReader& file, TActionMap& actions);
// `count` action records, each stored under its name when keepAll is set or it passes
// IsActionWorthStoring (an earlier action of the name stays); every name read goes onto
// `names` when given.
bool LoadActionRecords(qmxcore::CBinaryReader& file, int32_t count, bool keepAll,
                       TActionMap& actions, std::vector<std::wstring>* names);
// The fewest bytes an action record takes, for bounding counts of them.
constexpr size_t kActionRecordMinBytes = 2 + 4 + 4 + 4 + 4;

bool SaveBinary(qmxcore::CBinaryWriter& out, const SActionCommand& command);
bool SaveBinary(qmxcore::CBinaryWriter& out, const SActionCondition& condition);
bool SaveBinary(qmxcore::CBinaryWriter& out, const SActionBranch& branch);
bool SaveBinary(qmxcore::CBinaryWriter& out, const SAction& action);
bool SaveActionMapBinary(qmxcore::CBinaryWriter& out, const TActionMap& actions);

// A text item as a binary line; false when it would not read back equal.
bool WriteCacheLine(qmxcore::CBinaryWriter& out, const std::wstring& text);

// The rule an action must pass to be kept in a map, from XML and from action-map blocks.
bool IsActionWorthStoring(const SAction& action);
