// Action records in the episode cache. Minimum sizes below bound every count by the bytes
// left, so a hostile count fails at once instead of looping through the file.
#include "Logic/ActionBinary.h"

#include "qmxcore/WideText.h"

using qmxcore::CBinaryReader;
using qmxcore::CBinaryWriter;

namespace {

constexpr size_t kLineMin = 2;  // an empty line: its newline unit
constexpr size_t kCommandMin = 4 + 4 + 4 * kLineMin + 4 * 4 + 3 * 4 + 3 * 4 + kLineMin;
constexpr size_t kConditionMin = 4 + 4 + 4 * kLineMin + 4;
constexpr size_t kBranchMin = 4 + 4 + 4;
constexpr size_t kActionMin = kActionRecordMinBytes;

bool ReadText(CBinaryReader& file, std::wstring& text) {
    return file.ReadLine(text);
}

}  // namespace

bool IsActionWorthStoring(const SAction& action) {
    return !action.Commands.empty() || !action.Branches.empty() || action.Ret == 0;
}

bool LoadBinary(CBinaryReader& file, SActionCommand& command) {
    return file.ReadInt32(command.verb) && file.ReadInt32(command.type) &&
           ReadText(file, command.par1) && ReadText(file, command.par2) &&
           ReadText(file, command.par3) && ReadText(file, command.par4) &&
           file.ReadInt32(command.par_i1) && file.ReadInt32(command.par_i2) &&
           file.ReadInt32(command.par_i3) && file.ReadInt32(command.par_i4) &&
           file.ReadFloat(command.par_f1) && file.ReadFloat(command.par_f2) &&
           file.ReadFloat(command.par_f3) && file.ReadFloat(command.delay) &&
           file.ReadFloat(command.time) && file.ReadFloat(command.time2) &&
           ReadText(file, command.key_tips);
}

bool LoadBinary(CBinaryReader& file, SActionCondition& condition) {
    return file.ReadInt32(condition.verb) && file.ReadInt32(condition.type) &&
           ReadText(file, condition.par1) && ReadText(file, condition.par2) &&
           ReadText(file, condition.par3) && ReadText(file, condition.par4) &&
           file.ReadInt32(condition.par_i1);
}

bool LoadBinary(CBinaryReader& file, SActionBranch& branch) {
    int32_t count = 0;
    if (!file.ReadInt32(branch.Ret) || !file.ReadCount(count, kConditionMin))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        SActionCondition condition;
        if (!LoadBinary(file, condition))
            return false;
        branch.Conditions.push_back(std::move(condition));
    }
    if (!file.ReadCount(count, kCommandMin))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        SActionCommand command;
        command.Reset();
        if (!LoadBinary(file, command))
            return false;
        branch.Commands.push_back(std::move(command));
    }
    return true;
}

bool LoadBinary(CBinaryReader& file, SAction& action) {
    int32_t count = 0;
    if (!ReadText(file, action.Name) || !file.ReadInt32(action.Ref) ||
        !file.ReadInt32(action.Ret) || !file.ReadCount(count, kCommandMin))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        SActionCommand command;
        command.Reset();
        if (!LoadBinary(file, command))
            return false;
        action.Commands.push_back(std::move(command));
    }
    if (!file.ReadCount(count, kBranchMin))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        SActionBranch branch;
        branch.Ret = 0;
        if (!LoadBinary(file, branch))
            return false;
        action.Branches.push_back(std::move(branch));
    }
    return true;
}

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
    out.WriteInt32(static_cast<int32_t>(branch.Conditions.size()));
    for (const SActionCondition& condition : branch.Conditions)
        if (!SaveBinary(out, condition))
            return false;
    out.WriteInt32(static_cast<int32_t>(branch.Commands.size()));
    for (const SActionCommand& command : branch.Commands)
        if (!SaveBinary(out, command))
            return false;
    return true;
}

bool SaveBinary(CBinaryWriter& out, const SAction& action) {
    if (!WriteCacheLine(out, action.Name))
        return false;
    out.WriteInt32(action.Ref);
    out.WriteInt32(action.Ret);
    out.WriteInt32(static_cast<int32_t>(action.Commands.size()));
    for (const SActionCommand& command : action.Commands)
        if (!SaveBinary(out, command))
            return false;
    out.WriteInt32(static_cast<int32_t>(action.Branches.size()));
    for (const SActionBranch& branch : action.Branches)
        if (!SaveBinary(out, branch))
            return false;
    return true;
}

bool SaveActionMapBinary(CBinaryWriter& out, const TActionMap& actions) {
    out.WriteInt32(static_cast<int32_t>(actions.size()));
    for (const auto& [key, action] : actions) {
        // The reader files an action under its Name; a key that differs cannot come back.
        if (key != action.Name || !IsActionWorthStoring(action) || !SaveBinary(out, action))
            return false;
    }
    return true;
}
