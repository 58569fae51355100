/*
 * Writes a player's record to a byte stream and reads it back, field by field. Nothing in the
 * stream names a field, so WriteUser and ReadUser must run through the same fields in the same
 * order and with the same size limits. A field added to one has to go at the same place in the
 * other, along with a new SaveFileVersion, or older files would be read shifted. The local helpers
 * work in pairs in the same way for text lists: a count, then the entries.
 */
#include "Player/KeyedRecords.h"
#include "Player/ProfileFields.h"
#include "Player/UserList.h"

// The profile file: the record's fields in a fixed order, format version 2.

namespace {

// Room for a typical profile in one allocation: growing the buffer copies it each time.
constexpr size_t kTypicalProfileBytes = 256 * 1024;

// The count goes first because the reader has no end mark to look for: an empty list is just its
// count, 0.
void WriteTextList(qmxcore::CBinaryWriter& out, const std::vector<std::wstring>& list) {
    WriteListCount(out, list.size());
    for (const std::wstring& text : list)
        WriteTextField(out, text, kShortFieldBytes);
}

// Appends the entries read; the caller decides what the list held before.
bool ReadTextList(qmxcore::CBinaryReader& in, std::vector<std::wstring>& list, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        std::wstring text;
        if (!ReadTextField(in, text, kShortFieldBytes))
            return false;
        list.push_back(std::move(text));
    }
    return true;
}

// Replaces the list: it is emptied even when the count cannot be read, so no old entries survive a
// failure.
bool ReadTextList(qmxcore::CBinaryReader& in, std::vector<std::wstring>& list) {
    list.clear();
    int32_t count = 0;
    return ReadListCount(in, count) && ReadTextList(in, list, count);
}

// The unlock lists: a count above 0 replaces the list, else it stays as it was.
bool ReadUnlockList(qmxcore::CBinaryReader& in, std::vector<std::wstring>& list) {
    int32_t count = 0;
    if (!ReadListCount(in, count))
        return false;
    // ReadTextList with a count appends, so old entries must go first: {a} and a stored {b, c}
    // give {b, c}, while a stored count of 0 leaves {a}.
    if (count > 0)
        list.clear();
    return ReadTextList(in, list, count);
}

}  // namespace

bool CUserList::WriteUser(const SUserInfo& r, qmxcore::CBinaryWriter& out) {
    // A record without a name adds nothing to the stream, not even the version, and still counts
    // as success.
    if (r.Name.empty())
        return true;
    out.Bytes().reserve(out.Size() + kTypicalProfileBytes);
    out.WriteUInt32(SaveFileVersion);
    WriteTextField(out, r.Name, kUserNameFieldBytes);
    WriteTextField(out, r.StepName, kNameFieldBytes);
    WriteTextField(out, r.EpisodName, kNameFieldBytes);
    out.WriteInt32(r.CasualHints);
    out.WriteInt32(r.SystemCursor);
    out.WriteFloat(r.SoundVolume);
    out.WriteFloat(r.EffectVolume);
    out.WriteFloat(r.MusikVolume);
    out.WriteInt32(r.Width);
    out.WriteInt32(r.Height);
    out.WriteInt32(r.Wide);
    out.WriteInt32(r.FullScreen);
    WriteTextField(out, r.AfterHogItem, kShortFieldBytes);
    // A false return from here on leaves the fields above already in the stream; the caller must
    // not take it for a whole profile.
    if (!r.LogicSaveInfo.Save(out))
        return false;

    if (!SaveKeyedRecords(
            out, r.BackSaveInfos, kShortFieldBytes,
            [](qmxcore::CBinaryWriter& w, const SBackSaveInfo& back) { return back.Save(w); }))
        return false;
    WriteListCount(out, r.Inventory.size());
    for (const SInventoryItem& item : r.Inventory) {
        WriteTextField(out, item.Name, kItemFieldBytes);
        out.WriteInt32(item.Count);
    }
    SaveKeyedRecords(out, r.Counters, kShortFieldBytes, SaveCounterValue);
    out.WriteInt32(r.Back19RolikFlag);
    WriteTextList(out, r.DiaryPages);
    out.WriteInt32(r.DiaryPosition);
    WriteTextList(out, r.MapLocations);
    WriteTextField(out, r.MapCurrentLocation, kNameFieldBytes);
    WriteListCount(out, r.Scrolls.size());
    for (int32_t scroll : r.Scrolls)
        out.WriteInt32(scroll);
    WriteTextField(out, r.PendingRolik, kNameFieldBytes);

    // The order inside the braces is the order in the file; ReadUser lists the same fields in its
    // own braces.
    for (int32_t value : {r.Difficulty, r.GhostCount, r.Reserved, r.MapHintState, r.MapOpened,
                          r.MapShowActions, r.MapShowMorphs})
        out.WriteInt32(value);
    out.WriteFloat(r.HintTimer);
    out.WriteFloat(r.HogHintTimer);
    out.WriteFloat(r.SkipTimer);
    for (int32_t value : {r.BonusOpened, r.GamePart, r.Completions, r.WinShown, r.MusicIndex})
        out.WriteInt32(value);
    out.WriteFloat(r.MusicVolume);
    out.WriteFloat(r.MusicReplayTime);

    WriteTextList(out, r.PassedMiniGames);
    WriteTextList(out, r.SeenRoliki);
    return true;
}

bool CUserList::ReadUser(SUserInfo& r, qmxcore::CBinaryReader& in) {
    // Clearing first keeps the former contents from mixing with the new. After a failure the
    // record holds just the fields read so far, not a usable profile.
    r.Clear();
    uint32_t version = 0;
    if (!in.ReadUInt32(version) || version != SaveFileVersion)
        return false;
    // The chain runs left to right and stops at the first failure, so the operands stand in file
    // order and cannot be regrouped freely.
    if (!ReadTextField(in, r.Name, kUserNameFieldBytes) ||
        !ReadTextField(in, r.StepName, kNameFieldBytes) ||
        !ReadTextField(in, r.EpisodName, kNameFieldBytes) || !in.ReadInt32(r.CasualHints) ||
        !in.ReadInt32(r.SystemCursor) || !in.ReadFloat(r.SoundVolume) ||
        !in.ReadFloat(r.EffectVolume) || !in.ReadFloat(r.MusikVolume) || !in.ReadInt32(r.Width) ||
        !in.ReadInt32(r.Height) || !in.ReadInt32(r.Wide) || !in.ReadInt32(r.FullScreen) ||
        !ReadTextField(in, r.AfterHogItem, kShortFieldBytes))
        return false;
    if (!r.LogicSaveInfo.Load(in))
        return false;

    if (!LoadKeyedRecords(
            in, r.BackSaveInfos, kShortFieldBytes,
            [](qmxcore::CBinaryReader& rd, SBackSaveInfo& back) { return back.Load(rd); }))
        return false;
    int32_t count = 0;
    if (!ReadListCount(in, count))
        return false;
    r.Inventory.clear();
    for (int32_t i = 0; i < count; ++i) {
        // The item joins the inventory only after both its parts are read, so a cut-off file
        // leaves no half-filled entry.
        SInventoryItem item;
        if (!ReadTextField(in, item.Name, kItemFieldBytes) || !in.ReadInt32(item.Count))
            return false;
        r.Inventory.push_back(std::move(item));
    }
    if (!LoadKeyedRecords(in, r.Counters, kShortFieldBytes, LoadCounterValue))
        return false;
    if (!in.ReadInt32(r.Back19RolikFlag) || !ReadTextList(in, r.DiaryPages) ||
        !in.ReadInt32(r.DiaryPosition) || !ReadTextList(in, r.MapLocations) ||
        !ReadTextField(in, r.MapCurrentLocation, kNameFieldBytes))
        return false;
    if (!ReadListCount(in, count))
        return false;
    r.Scrolls.clear();
    for (int32_t i = 0; i < count; ++i) {
        int32_t scroll = 0;
        if (!in.ReadInt32(scroll))
            return false;
        r.Scrolls.push_back(scroll);
    }
    if (!ReadTextField(in, r.PendingRolik, kNameFieldBytes))
        return false;

    // Pointers, because the loop has to store into the record; a list of plain values would hold
    // copies.
    for (int32_t* value : {&r.Difficulty, &r.GhostCount, &r.Reserved, &r.MapHintState, &r.MapOpened,
                           &r.MapShowActions, &r.MapShowMorphs}) {
        if (!in.ReadInt32(*value))
            return false;
    }
    if (!in.ReadFloat(r.HintTimer) || !in.ReadFloat(r.HogHintTimer) || !in.ReadFloat(r.SkipTimer))
        return false;
    for (int32_t* value :
         {&r.BonusOpened, &r.GamePart, &r.Completions, &r.WinShown, &r.MusicIndex}) {
        if (!in.ReadInt32(*value))
            return false;
    }
    if (!in.ReadFloat(r.MusicVolume) || !in.ReadFloat(r.MusicReplayTime))
        return false;
    // Bytes after the last list are not read.
    return ReadUnlockList(in, r.PassedMiniGames) && ReadUnlockList(in, r.SeenRoliki);
}
