// A game saved while the wharf's net shed was one record (its picture and the click area that
// opens its close-up) kept the finished close-up's end on the picture. The profile reads back
// as it was written; entering the wharf shows the shed again and leaves its close-up done.
#include <gtest/gtest.h>

#include "DemoChapterHarness.h"
#include "Player/UserList.h"
#include "qmxcore/BinaryStream.h"

namespace {

using namespace demo_chapter;

class NetShedOldSave : public ByClicksTest<> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter()); }

    static SUserInfo WrittenAndRead(const SUserInfo& user) {
        qmxcore::CBinaryWriter out;
        EXPECT_TRUE(CUserList::WriteUser(user, out));
        SUserInfo read;
        qmxcore::CBinaryReader in(out.Bytes());
        EXPECT_TRUE(CUserList::ReadUser(read, in));
        return read;
    }
    static int SavedVisible(const wchar_t* name) {
        int visible = -1;
        CurrentUser.GetBackVisible(kWharf, name, nullptr, visible);
        return visible;
    }
    const SRenderObject& Record(const wchar_t* name) {
        return wharf.GetRenderObjects()[wharf.FindObjectIndex(name)];
    }
};

TEST_F(NetShedOldSave, TheShedShowsAgainAndItsCloseUpStaysDone) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());

    // The profile as the old game wrote it: the close-up done, its end on the picture's
    // record, nothing under the click area's.
    Store().SetSimpleState(L"region", L"Region_NetShed.xml", 3);
    CurrentUser.BackSaveInfos[kWharf].OwnInfo.RemoveRecord(L"T_net_shed", nullptr);
    CurrentUser.SetBackVisible(kWharf, L"S_net_shed", nullptr, 0);
    CurrentUser.SetBackState(kWharf, L"S_net_shed", nullptr, 3);
    CurrentUser.Name = L"Tess";
    CurrentUser = WrittenAndRead(CurrentUser);
    // Continued as the game continues a chapter: its actions over the profile's state.
    SLogicSaveInfo state = logic.FindEpisodData(L"ep1_wharf")->State;
    state.AssignKeepActions(CurrentUser.LogicSaveInfo);
    CurrentUser.LogicSaveInfo = state;
    EXPECT_EQ(SavedVisible(L"S_net_shed"), 0) << "the reader keeps what the file holds";
    EXPECT_FALSE(CurrentUser.BackHasRecord(kWharf, L"T_net_shed", nullptr));

    // The wharf entered again with that profile.
    ASSERT_EQ(wharf.EnterBack(1), 1);
    EXPECT_EQ(Record(L"S_net_shed").Visible, 1);
    EXPECT_EQ(SavedVisible(L"S_net_shed"), 1) << "mended once, kept";
    const SRenderObject& click = wharf.GetRenderObjects()[wharf.FindTriangleIndex(L"T_net_shed")];
    EXPECT_EQ(click.Visible, 0);
    EXPECT_EQ(click.Clickable, 0);
    episod.Stop();
}

// A game saved since keeps its shed as it was: the mend finds nothing to do.
TEST_F(NetShedOldSave, AShedSavedSinceIsLeftAsItWas) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    EXPECT_EQ(Record(L"S_net_shed").Visible, 1);
    EXPECT_FALSE(CurrentUser.BackHasRecord(kWharf, L"S_net_shed", nullptr));
    episod.Stop();
}

}  // namespace
