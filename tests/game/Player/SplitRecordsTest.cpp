// A profile saved while the wharf's net shed was one record: read again, the finished shed's
// retired state belongs to its click area, so the building shows; profiles saved since keep
// their own records.
#include <gtest/gtest.h>

#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/BinaryStream.h"

namespace {

const std::wstring kSplitWharf = L"Back_Wharf.xml";

// Sends the record through its byte form, since the split of old records happens between writing
// and reading. EXPECT is used because the function returns a value, so a failure is reported and
// the test carries on.
SUserInfo WrittenAndRead(const SUserInfo& user) {
    qmxcore::CBinaryWriter out;
    EXPECT_TRUE(CUserList::WriteUser(user, out));
    SUserInfo read;
    qmxcore::CBinaryReader in(out.Bytes());
    EXPECT_TRUE(CUserList::ReadUser(read, in));
    return read;
}

// Starts at -1, a value none of these tests stores, so it cannot pass for a saved 0, 1 or 3.
struct SSaved {
    bool has = false;
    int visible = -1;
    int state = -1;
};

SSaved Saved(const SUserInfo& user, const wchar_t* name) {
    SSaved saved;
    // One name is enough: it matches a record by its first or its second name, so the same helper
    // serves both the building and the click area.
    saved.has = user.BackHasRecord(kSplitWharf, name, nullptr);
    user.GetBackVisible(kSplitWharf, name, nullptr, saved.visible);
    user.GetBackState(kSplitWharf, name, nullptr, saved.state);
    return saved;
}

TEST(SplitRecords, AFinishedShedFromAnOldProfileShowsItsBuildingAndKeepsItsClickRetired) {
    SUserInfo old;
    old.Name = L"Tess";
    // The old form is one record under both names, with visible 0 and state 3. After reading, both
    // values must be found under T_net_shed alone.
    old.SetBackVisible(kSplitWharf, L"S_net_shed", L"T_net_shed", 0);
    old.SetBackState(kSplitWharf, L"S_net_shed", L"T_net_shed", 3);
    // This record also has two names but is not part of the split, so it has to come back under
    // its first name unchanged.
    old.SetBackVisible(kSplitWharf, L"S_seagull", L"T_seagull", 0);

    const SUserInfo read = WrittenAndRead(old);
    EXPECT_FALSE(Saved(read, L"S_net_shed").has) << "the building would stay hidden";
    const SSaved click = Saved(read, L"T_net_shed");
    EXPECT_TRUE(click.has);
    EXPECT_EQ(click.visible, 0);
    EXPECT_EQ(click.state, 3);
    EXPECT_EQ(Saved(read, L"S_seagull").visible, 0) << "other records are left as they were";
}

TEST(SplitRecords, ProfilesSavedSinceTheSplitKeepBothRecords) {
    SUserInfo since;
    since.Name = L"Tess";
    since.SetBackVisible(kSplitWharf, L"S_net_shed", nullptr, 1);
    // The click area has a record of its own here, so its 0 and 3 must not spill over to the
    // building, which stays visible with 1.
    since.SetBackVisible(kSplitWharf, L"", L"T_net_shed", 0);
    since.SetBackState(kSplitWharf, L"", L"T_net_shed", 3);

    const SUserInfo read = WrittenAndRead(since);
    EXPECT_EQ(Saved(read, L"S_net_shed").visible, 1);
    EXPECT_EQ(Saved(read, L"T_net_shed").visible, 0);
    EXPECT_EQ(Saved(read, L"T_net_shed").state, 3);
}

TEST(SplitRecords, AProfileThatNeverSawTheWharfReadsAsItWasWritten) {
    SUserInfo fresh;
    fresh.Name = L"Tess";
    const SUserInfo read = WrittenAndRead(fresh);
    // Looking for an old shed record must not insert the level into a profile without one.
    EXPECT_FALSE(read.HasBack(kSplitWharf));
}

}  // namespace
