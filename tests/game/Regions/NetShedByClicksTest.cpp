// The demo's net shed played by the player's clicks, headless: the chapter starts through
// the episode, a click on the wharf's shed opens the close-up over the dimmed wharf, its
// close cross shuts it and a click opens it again, the net is lifted and the oil can found
// inside, the shed reports its work done and closes; the shed's click on the wharf is retired while
// the building stays on the quay. Store and saved records are checked after each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Logic/DemoChapterHarness.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GUIForm.h"
#include "support/StartOnWharf.h"

namespace {

using namespace demo_chapter;

const std::wstring kNetShedFile = L"Region_NetShed.xml";

// The region form before the scenes, whose close-ups take their frame from it.
struct SShedScenes {
    explicit SShedScenes(qmxgame::CGameCore* core) : form(core, nullptr), wharf(core), shed(core) {}
    qmxgame::CGUIForm form;
    CBaseLevel wharf;
    CBaseRegion shed;
};

class NetShedByClicks : public ByClicksTest<SShedScenes> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadChapter());
        ASSERT_NO_FATAL_FAILURE(StartChapter(logic));
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Level\\", {{&wharf, kWharf}}));
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Regions\\", {{&shed, kNetShedFile}}));
        Levels = {&wharf};
        Regions = {&shed};
        UsePointer();
    }
    void TearDown() override {
        ByClicksTest::TearDown();
        RegionForm = nullptr;
        Regions.clear();
    }

    int ShedSaved(bool (SUserInfo::*get)(const std::wstring&, const std::wstring&, const wchar_t*,
                                         const wchar_t*, int&),
                  const wchar_t* object, const wchar_t* mesh) {
        int value = -1;
        (CurrentUser.*get)(kWharf, kNetShedFile, object, mesh, value);
        return value;
    }
    int WharfSaved(bool (SUserInfo::*get)(const std::wstring&, const wchar_t*, const wchar_t*, int&)
                       const,
                   const wchar_t* object, const wchar_t* mesh) {
        int value = -1;
        (CurrentUser.*get)(kWharf, object, mesh, value);
        return value;
    }
    int ShedEnd() { return Store().SadanieInfos[kWharf].RegionEnd[kNetShedFile]; }
};

TEST_F(NetShedByClicks, OpenedFromTheWharfItsWorkDoneItClosesAndOnlyItsClickIsRetired) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    ASSERT_EQ(episod.CurrentBack, &wharf);
    ASSERT_EQ(wharf.GetRegions().count(kNetShedFile), 1u);
    ASSERT_EQ(shed.GetParent(), &wharf);
    ASSERT_EQ(wharf.Load(1), 1);
    wharf.RunAction(L"a_back_beg", RUN_NORMAL, nullptr, -1);
    // Half a second of the entering fade, then the level is on.
    Frames({640.0f, 480.0f}, false, 12);
    ASSERT_EQ(episod.Mode, EM_Level);
    EXPECT_EQ(Store().GetSimpleState(L"region", kNetShedFile), 1);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"fishing_net"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"oil_can"), 1);
    EXPECT_EQ(WharfSaved(&SUserInfo::GetBackVisible, L"", L"T_net_shed"), 1);
    // The shed's objects are saved inside the wharf's entry.
    EXPECT_EQ(ShedSaved(&SUserInfo::GetRegionState, L"S_oil_can", L"T_oil_can"), 1);
    EXPECT_EQ(ShedEnd(), 0);

    // The shed on the wharf: the close-up opens over the dimmed wharf.
    Frames({230.0f, 420.0f}, true, 2);
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{4});
    EXPECT_EQ(wharf.GetOpenRegion(), &shed);
    EXPECT_EQ(shed.GetOpenerName(), kNetShedFile);
    // Its work is counted as it opens: the net and the oil can.
    EXPECT_EQ(ShedEnd(), 2);
    Frames({640.0f, 480.0f}, false, 12);
    EXPECT_EQ(shed.GetAnimationState(), 0);
    EXPECT_FLOAT_EQ(shed.GetWindowScale(), 1.0f);
    EXPECT_EQ(wharf.GetOverlayAState(), 2);

    // The close cross (top right of the frame, 50 higher when open): the shed shrinks
    // back into the wharf's shed, which stays to be opened again.
    Frames({1024.0f, 154.0f}, true, 2);
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{5});
    Frames({640.0f, 480.0f}, false, 12);
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);
    EXPECT_EQ(Store().GetSimpleState(L"region", kNetShedFile), 1);
    EXPECT_EQ(wharf.GetRenderObjects()[wharf.FindTriangleIndex(L"T_net_shed")].Visible, 1);
    EXPECT_EQ(ShedEnd(), 2) << "its work is still to do";
    Frames({230.0f, 420.0f}, true, 2);
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{4});
    EXPECT_EQ(ShedEnd(), 2) << "not counted again while it is not done";
    Frames({640.0f, 480.0f}, false, 12);
    ASSERT_EQ(shed.GetAnimationState(), 0);

    // The net, lifted off its hook (design (460, 400) of the shed, 50 higher when open).
    Frames({460.0f, 350.0f}, true, 2);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"fishing_net"), 3);
    EXPECT_EQ(ShedSaved(&SUserInfo::GetRegionState, L"S_fishing_net", L"T_fishing_net"), 3);
    EXPECT_EQ(ShedEnd(), 1);
    EXPECT_EQ(wharf.GetModes(), std::vector<int32_t>{4}) << "work left";

    // The oil can, found.
    Frames({808.0f, 558.0f}, true, 2);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"oil_can"), 3);
    EXPECT_EQ(ShedSaved(&SUserInfo::GetRegionState, L"S_oil_can", L"T_oil_can"), 3);
    EXPECT_EQ(ShedEnd(), 0);

    // Done once the net's fade is over; the shed holds a second, then shrinks away.
    Frames({640.0f, 480.0f}, false, 12);
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{11});
    EXPECT_EQ(Store().GetSimpleState(L"region", kNetShedFile), 1);
    for (int frame = 0; frame < 60 && !wharf.GetModes().empty(); ++frame)
        Frames({640.0f, 480.0f}, false, 1);
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.GetOpenRegion(), nullptr);
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);

    // The shed's click on the wharf is retired everywhere; the building itself stays.
    EXPECT_EQ(Store().GetSimpleState(L"region", kNetShedFile), 3);
    const SRenderObject& opener = wharf.GetRenderObjects()[wharf.FindTriangleIndex(L"T_net_shed")];
    EXPECT_EQ(opener.Visible, 0);
    EXPECT_EQ(opener.State, 3);
    EXPECT_EQ(WharfSaved(&SUserInfo::GetBackState, L"", L"T_net_shed"), 3);
    const SRenderObject& building = wharf.GetRenderObjects()[wharf.FindObjectIndex(L"S_net_shed")];
    EXPECT_EQ(building.Visible, 1);
    EXPECT_NE(building.Object, nullptr);
    int buildingSaved = 1;
    CurrentUser.GetBackVisible(kWharf, L"S_net_shed", L"", buildingSaved);
    EXPECT_EQ(buildingSaved, 1) << "the building is saved hidden";
    // A click where the shed stood opens nothing.
    Frames({230.0f, 420.0f}, true, 2);
    EXPECT_TRUE(wharf.GetModes().empty());
    episod.Stop();
}

}  // namespace
