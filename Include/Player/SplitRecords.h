#pragma once
// Profiles saved before a scene split one of its records in two kept that record's state under
// its old name, where it now belongs to the other half; reading such a profile hands the state on.
struct SUserInfo;

void MoveStatesOfSplitRecords(SUserInfo& user);
