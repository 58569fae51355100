/*
 * Writes and reads one piece as Num, ToFind, Line and a Tips field of kTipsBytes, in the same
 * order both ways.
 */
#include "Player/SKusokSaveInfo.h"

#include "Player/ProfileFields.h"

bool SKusokSaveInfo::Save(qmxcore::CBinaryWriter& out) const {
    out.WriteInt32(Num);
    out.WriteInt32(ToFind);
    out.WriteInt32(Line);
    WriteTextField(out, Tips, kTipsBytes);
    return true;
}

bool SKusokSaveInfo::Load(qmxcore::CBinaryReader& in) {
    return in.ReadInt32(Num) && in.ReadInt32(ToFind) && in.ReadInt32(Line) &&
           ReadTextField(in, Tips, kTipsBytes);
}
