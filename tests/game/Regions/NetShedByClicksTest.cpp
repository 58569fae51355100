// The demo's net shed played by the player's clicks, headless: the chapter starts through
// the episode, a click on the wharf's shed opens the close-up over the dimmed wharf, its
// close cross shuts it and a click opens it again, the net is lifted and the oil can found
// inside, the shed reports its work done, closes, and the shed on the wharf is retired. Store and
// saved records are checked after each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Levels/PointerSceneTest.h"
#include "../Levels/SceneTestData.h"
#include "../Logic/EpisodFolder.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Regions/BaseRegion.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kShed = L"Region_NetShed.xml";

class NetShedByClicks : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"Data/Logic/logic.xml", "DataLoc/Episodes/ep1_wharf.xml",
                                 "DataLoc/Episodes/wharf_common.xml"})
            folder.CopyFromSource(file);
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        Logic = &logic;
        const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
        ASSERT_NE(chapter, nullptr);
        CurrentUser.LogicSaveInfo = chapter->State;
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        ASSERT_EQ(wharf.Init(L"Data\\Level\\" + kWharf), 1);
        wharf.SetName(kWharf);
        ASSERT_EQ(shed.Init(L"Data\\Regions\\" + kShed), 1);
        shed.SetName(kShed);
        Levels = {&wharf};
        Regions = {&shed};
        data.core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
        input.Init(data.core.GetWindowSystem());
        GamePanel = &panel;
    }
    void TearDown() override {
        GamePanel = nullptr;
        RegionForm = nullptr;
        Logic = nullptr;
        Levels.clear();
        Regions.clear();
    }

    // Frames with the pointer at a design point; a press goes down in the first frame and
    // up in the next.
    void Frames(float x, float y, bool press, int count = 1) {
        cursor.SetPosition2D({x, y});
        for (int frame = 0; frame < count || (press && frame < 2); ++frame) {
            if (press && frame == 0)
                script.PressButton(0);
            if (press && frame == 1)
                script.ReleaseButton(0);
            input.Update();
            episod.Update(0.05f, &cursor);
            episod.Render();
        }
    }
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }
    int ShedSaved(bool (SUserInfo::*get)(const std::wstring&, const std::wstring&, const wchar_t*,
                                         const wchar_t*, int&),
                  const wchar_t* object, const wchar_t* mesh) {
        int value = -1;
        (CurrentUser.*get)(kWharf, kShed, object, mesh, value);
        return value;
    }
    int WharfSaved(bool (SUserInfo::*get)(const std::wstring&, const wchar_t*, const wchar_t*, int&)
                       const,
                   const wchar_t* object, const wchar_t* mesh) {
        int value = -1;
        (CurrentUser.*get)(kWharf, object, mesh, value);
        return value;
    }
    int ShedEnd() { return Store().SadanieInfos[kWharf].RegionEnd[kShed]; }

    testing_support::SceneTestData data;
    CEpisodFolder folder;
    CLogic logic;
    qmxgame::CGUIForm form{&data.core, nullptr};
    CBaseLevel wharf{&data.core};
    CBaseRegion shed{&data.core};
    CBaseEpisod episod;
    qmxcore::CInputSystem& input = *data.core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&data.core};
    qmxgame::CMouseCursor cursor{&data.core};
    pointer_test::CRecordingPanel panel{&data.core, nullptr};
};

TEST_F(NetShedByClicks, OpenedFromTheWharfItsWorkDoneItClosesAndItsShedIsRetired) {
    ASSERT_TRUE(episod.Init());
    ASSERT_TRUE(episod.Start());
    ASSERT_EQ(episod.CurrentBack, &wharf);
    ASSERT_EQ(wharf.GetRegions().count(kShed), 1u);
    ASSERT_EQ(shed.GetParent(), &wharf);
    ASSERT_EQ(wharf.Load(1), 1);
    wharf.RunAction(L"a_back_beg", RUN_NORMAL, nullptr, -1);
    // Half a second of the entering fade, then the level is on.
    Frames(640.0f, 480.0f, false, 12);
    ASSERT_EQ(episod.Mode, EM_Level);
    EXPECT_EQ(Store().GetSimpleState(L"region", kShed), 1);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"fishing_net"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"oil_can"), 1);
    EXPECT_EQ(WharfSaved(&SUserInfo::GetBackVisible, L"S_net_shed", L"T_net_shed"), 1);
    // The shed's objects are saved inside the wharf's entry.
    EXPECT_EQ(ShedSaved(&SUserInfo::GetRegionState, L"S_oil_can", L"T_oil_can"), 1);
    EXPECT_EQ(ShedEnd(), 0);

    // The shed on the wharf: the close-up opens over the dimmed wharf.
    Frames(230.0f, 420.0f, true, 2);
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{4});
    EXPECT_EQ(wharf.GetOpenRegion(), &shed);
    EXPECT_EQ(shed.GetOpenerName(), kShed);
    // Its work is counted as it opens: the net and the oil can.
    EXPECT_EQ(ShedEnd(), 2);
    Frames(640.0f, 480.0f, false, 12);
    EXPECT_EQ(shed.GetAnimationState(), 0);
    EXPECT_FLOAT_EQ(shed.GetWindowScale(), 1.0f);
    EXPECT_EQ(wharf.GetOverlayAState(), 2);

    // The close cross (top right of the frame, 50 higher when open): the shed shrinks
    // back into the wharf's shed, which stays to be opened again.
    Frames(1024.0f, 154.0f, true, 2);
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{5});
    Frames(640.0f, 480.0f, false, 12);
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);
    EXPECT_EQ(Store().GetSimpleState(L"region", kShed), 1);
    EXPECT_EQ(wharf.GetRenderObjects()[wharf.FindObjectIndex(L"S_net_shed")].Visible, 1);
    EXPECT_EQ(ShedEnd(), 2) << "its work is still to do";
    Frames(230.0f, 420.0f, true, 2);
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{4});
    EXPECT_EQ(ShedEnd(), 2) << "not counted again while it is not done";
    Frames(640.0f, 480.0f, false, 12);
    ASSERT_EQ(shed.GetAnimationState(), 0);

    // The net, lifted off its hook (design (460, 400) of the shed, 50 higher when open).
    Frames(460.0f, 350.0f, true, 2);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"fishing_net"), 3);
    EXPECT_EQ(ShedSaved(&SUserInfo::GetRegionState, L"S_fishing_net", L"T_fishing_net"), 3);
    EXPECT_EQ(ShedEnd(), 1);
    EXPECT_EQ(wharf.GetModes(), std::vector<int32_t>{4}) << "work left";

    // The oil can, found.
    Frames(808.0f, 558.0f, true, 2);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"oil_can"), 3);
    EXPECT_EQ(ShedSaved(&SUserInfo::GetRegionState, L"S_oil_can", L"T_oil_can"), 3);
    EXPECT_EQ(ShedEnd(), 0);

    // Done once the net's fade is over; the shed holds a second, then shrinks away.
    Frames(640.0f, 480.0f, false, 12);
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{11});
    EXPECT_EQ(Store().GetSimpleState(L"region", kShed), 1);
    for (int frame = 0; frame < 60 && !wharf.GetModes().empty(); ++frame)
        Frames(640.0f, 480.0f, false, 1);
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.GetOpenRegion(), nullptr);
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);

    // The shed on the wharf is retired everywhere.
    EXPECT_EQ(Store().GetSimpleState(L"region", kShed), 3);
    const SRenderObject& opener = wharf.GetRenderObjects()[wharf.FindObjectIndex(L"S_net_shed")];
    EXPECT_EQ(opener.Visible, 0);
    EXPECT_EQ(opener.State, 3);
    EXPECT_EQ(WharfSaved(&SUserInfo::GetBackState, L"S_net_shed", L"T_net_shed"), 3);
    // A click where the shed stood opens nothing.
    Frames(230.0f, 420.0f, true, 2);
    EXPECT_TRUE(wharf.GetModes().empty());
    episod.Stop();
}

}  // namespace
