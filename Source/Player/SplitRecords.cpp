#include "Player/SplitRecords.h"

#include "Player/SUserInfo.h"

namespace {

struct SSplitRecord {
    const wchar_t* level;
    const wchar_t* oldName;  // the record's save name before the split
    const wchar_t* newName;  // the half whose state it was
};

constexpr SSplitRecord kSplitRecords[] = {
    // The net shed drew the building and took the click that opens its close-up; a finished
    // close-up retired it. The click area alone is retired now, the building stays.
    {L"Back_Wharf.xml", L"S_net_shed", L"T_net_shed"},
};

}  // namespace

void MoveStatesOfSplitRecords(SUserInfo& user) {
    for (const SSplitRecord& split : kSplitRecords) {
        const auto found = user.BackSaveInfos.find(split.level);
        if (found == user.BackSaveInfos.end())
            continue;
        SBackSaveInfo* back = &found->second;
        if (back->HasRecord(split.newName, nullptr))
            continue;
        SObjectSaveInfo record;
        record.Name = split.oldName;
        if (!back->GetRecord(record))
            continue;
        back->OwnInfo.RemoveRecord(split.oldName, nullptr);
        record.Name = split.newName;
        back->PutRecord(record);
    }
}
