// Action records in the episode cache. Minimum sizes below bound every count by the bytes
// left, so a hostile count fails at once instead of looping through the file.
#include "Logic/ActionBinary.h"

#include "qmxcore/WideText.h"

using qmxcore::CBinaryReader;
using qmxcore::CBinaryWriter;

namespace {

constexpr size_t kLineMin = 2;  // an empty line: its newline unit
// Two ints, four texts, four ints, six floats and key_tips: 8 + 8 + 16 + 24 + 2 = 58 bytes. A
// field added to the command's LoadBinary and SaveBinary must be counted here too; a minimum above
// the real least size would turn valid files away.
constexpr size_t kCommandMin = 4 + 4 + 4 * kLineMin + 4 * 4 + 3 * 4 + 3 * 4 + kLineMin;
constexpr size_t kConditionMin = 4 + 4 + 4 * kLineMin + 4;
// Ret and the counts of two empty lists.
constexpr size_t kBranchMin = 4 + 4 + 4;
constexpr size_t kActionMin = kActionRecordMinBytes;

bool ReadActionText(CBinaryReader& file, std::wstring& text) {
    return file.ReadLine(text);
}

// A count, then each record from a fresh one; `minBytes` is one record's least size.
template <class Record>
bool LoadRecords(CBinaryReader& file, size_t minBytes, std::vector<Record>& records) {
    // With 116 bytes left, for example, at most two commands of 58 bytes fit, so a count of 3 is
    // refused before any record is read. When a later record fails, those already read stay in
    // `records`, so the caller must not use the list after false.
    int32_t count = 0;
    if (!file.ReadCount(count, minBytes))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        Record record;
        if (!LoadBinary(file, record))
            return false;
        records.push_back(std::move(record));
    }
    return true;
}

// The count goes out before the records, and nothing here takes back what was written when a
// record is refused. After false the output holds a broken list and has to be dropped whole.
template <class Record>
bool SaveRecords(CBinaryWriter& out, const std::vector<Record>& records) {
    out.WriteInt32(static_cast<int32_t>(records.size()));
    for (const Record& record : records)
        if (!SaveBinary(out, record))
            return false;
    return true;
}

}  // namespace

// An empty action with Ret 0 still matters: running it answers 0, while a name that is not stored
// gets the hook's answer. Ref plays no part, so an empty action with Ref 5 and Ret 1 is not worth
// storing.
bool IsActionWorthStoring(const SAction& action) {
    return !action.Commands.empty() || !action.Branches.empty() || action.Ret == 0;
}

// The order of the reads is the file format and must match SaveBinary field by field. The chain
// stops at the first failed read and leaves the later fields untouched.
bool LoadBinary(CBinaryReader& file, SActionCommand& command) {
    return file.ReadInt32(command.verb) && file.ReadInt32(command.type) &&
           ReadActionText(file, command.par1) && ReadActionText(file, command.par2) &&
           ReadActionText(file, command.par3) && ReadActionText(file, command.par4) &&
           file.ReadInt32(command.par_i1) && file.ReadInt32(command.par_i2) &&
           file.ReadInt32(command.par_i3) && file.ReadInt32(command.par_i4) &&
           file.ReadFloat(command.par_f1) && file.ReadFloat(command.par_f2) &&
           file.ReadFloat(command.par_f3) && file.ReadFloat(command.delay) &&
           file.ReadFloat(command.time) && file.ReadFloat(command.time2) &&
           ReadActionText(file, command.key_tips);
}

bool LoadBinary(CBinaryReader& file, SActionCondition& condition) {
    return file.ReadInt32(condition.verb) && file.ReadInt32(condition.type) &&
           ReadActionText(file, condition.par1) && ReadActionText(file, condition.par2) &&
           ReadActionText(file, condition.par3) && ReadActionText(file, condition.par4) &&
           file.ReadInt32(condition.par_i1);
}

// Conditions come before commands, each list with its own minimum size; swapping them here alone
// would misread every later byte.
bool LoadBinary(CBinaryReader& file, SActionBranch& branch) {
    return file.ReadInt32(branch.Ret) && LoadRecords(file, kConditionMin, branch.Conditions) &&
           LoadRecords(file, kCommandMin, branch.Commands);
}

bool LoadBinary(CBinaryReader& file, SAction& action) {
    return ReadActionText(file, action.Name) && file.ReadInt32(action.Ref) &&
           file.ReadInt32(action.Ret) && LoadRecords(file, kCommandMin, action.Commands) &&
           LoadRecords(file, kBranchMin, action.Branches);
}

// `names` receives the name of each record read, including those the filter then leaves out of
// `actions`. `count` is taken as given, so the caller bounds it first, as LoadActionMapBinary does
// with ReadCount.
bool LoadActionRecords(CBinaryReader& file, int32_t count, bool keepAll, TActionMap& actions,
                       std::vector<std::wstring>* names) {
    for (int32_t i = 0; i < count; ++i) {
        SAction action;
        action.Ref = 1;
        action.Ret = 1;
        if (!LoadBinary(file, action))
            return false;
        if (names != nullptr)
            names->push_back(action.Name);
        if (keepAll || IsActionWorthStoring(action)) {
            // The key is a copy of its own, so it does not depend on action.Name, which is moved
            // away in the same call.
            std::wstring name = action.Name;
            actions.emplace(std::move(name), std::move(action));
        }
    }
    return true;
}

bool LoadActionMapBinary(CBinaryReader& file, TActionMap& actions) {
    int32_t count = 0;
    return file.ReadCount(count, kActionMin) &&
           LoadActionRecords(file, count, false, actions, nullptr);
}

// Lets through only text that reads back equal. A refusal travels up through every SaveBinary and
// fails the whole save, so no altered text reaches the cache.
bool WriteCacheLine(CBinaryWriter& out, const std::wstring& text) {
    // The reader drops a carriage return before the newline, so such a text would not
    // come back equal; WriteLine refuses long texts and newlines itself.
    if (!text.empty() && text.back() == L'\r')
        return false;
    // A lone surrogate would come back as a replacement character.
    if (qmxcore::FromUtf16(qmxcore::ToUtf16(text)) != text)
        return false;
    return out.WriteLine(text);
}

bool SaveBinary(CBinaryWriter& out, const SActionCommand& command) {
    out.WriteInt32(command.verb);
    out.WriteInt32(command.type);
    if (!WriteCacheLine(out, command.par1) || !WriteCacheLine(out, command.par2) ||
        !WriteCacheLine(out, command.par3) || !WriteCacheLine(out, command.par4))
        return false;
    out.WriteInt32(command.par_i1);
    out.WriteInt32(command.par_i2);
    out.WriteInt32(command.par_i3);
    out.WriteInt32(command.par_i4);
    out.WriteFloat(command.par_f1);
    out.WriteFloat(command.par_f2);
    out.WriteFloat(command.par_f3);
    out.WriteFloat(command.delay);
    out.WriteFloat(command.time);
    out.WriteFloat(command.time2);
    return WriteCacheLine(out, command.key_tips);
}

bool SaveBinary(CBinaryWriter& out, const SActionCondition& condition) {
    out.WriteInt32(condition.verb);
    out.WriteInt32(condition.type);
    if (!WriteCacheLine(out, condition.par1) || !WriteCacheLine(out, condition.par2) ||
        !WriteCacheLine(out, condition.par3) || !WriteCacheLine(out, condition.par4))
        return false;
    out.WriteInt32(condition.par_i1);
    return true;
}

bool SaveBinary(CBinaryWriter& out, const SActionBranch& branch) {
    out.WriteInt32(branch.Ret);
    return SaveRecords(out, branch.Conditions) && SaveRecords(out, branch.Commands);
}

// The name goes first, as the reader expects, so a refused name stops the record before any of its
// numbers are written.
bool SaveBinary(CBinaryWriter& out, const SAction& action) {
    if (!WriteCacheLine(out, action.Name))
        return false;
    out.WriteInt32(action.Ref);
    out.WriteInt32(action.Ret);
    return SaveRecords(out, action.Commands) && SaveRecords(out, action.Branches);
}

bool SaveActionMapBinary(CBinaryWriter& out, const TActionMap& actions) {
    // The count is fixed before the actions are checked, so an unfit action cannot simply be
    // skipped: with three announced and two written, the reader would look for a third. One that
    // is not worth storing fails the save as well, since LoadActionMapBinary would drop it and the
    // map would come back smaller.
    out.WriteInt32(static_cast<int32_t>(actions.size()));
    for (const auto& [key, action] : actions) {
        // The reader files an action under its Name; a key that differs cannot come back.
        if (key != action.Name || !IsActionWorthStoring(action) || !SaveBinary(out, action))
            return false;
    }
    return true;
}
