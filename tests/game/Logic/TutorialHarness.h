#pragma once
// The demo's first scenes played by the player's clicks through the episode: the ferry
// landing and its luggage, the harbour office, its counter searched close, its back room and
// the chart there, loaded with their classes beside the chapter's main levels, with the demo's
// hint windows for levels and close-ups. What the panel's buttons would run (the hint, diary
// and map buttons, an item taken from the panel) is run the way the panel runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemoChapterHarness.h"
#include "Interface/HintMenu.h"
#include "Levels/Level_1.h"
#include "Levels/Level_10_Hog.h"
#include "Levels/Level_2.h"
#include "Levels/Level_2_Hog.h"
#include "Regions/BaseRegion.h"
#include "Regions/Region_1_1.h"
#include "Regions/Region_2_2.h"
#include "qmxgame/GUIForm.h"

namespace tutorial_walk {

using demo_chapter::SPoint;

const std::wstring kLanding = L"Back_1.xml";
const std::wstring kLuggage = L"Back_1_reg_1.xml";
const std::wstring kOffice = L"Back_2.xml";
const std::wstring kCounter = L"Back_2_Hog.xml";
const std::wstring kBackRoom = L"Back_10_Hog.xml";
const std::wstring kChart = L"Back_2_1_reg_2.xml";

// The landing: the ferryman, the gate (its way through once open) and the luggage.
constexpr SPoint kFerryman{450.0f, 505.0f};
constexpr SPoint kLandingGate{720.0f, 600.0f};
constexpr SPoint kGateWay{720.0f, 440.0f};
constexpr SPoint kLuggageSpot{740.0f, 610.0f};
// The luggage open, 50 higher than in its picture: the latch, the key under it, the lock.
constexpr SPoint kLatch{520.0f, 230.0f};
constexpr SPoint kSuitcaseKey{520.0f, 225.0f};
constexpr SPoint kLock{570.0f, 440.0f};
// The office: its counter and its two doors; in the counter's search the list's five things,
// the knife and the parcel.
constexpr SPoint kCounterSpot{560.0f, 480.0f};
constexpr SPoint kBackDoor{1010.0f, 390.0f};
constexpr SPoint kStreetDoor{170.0f, 390.0f};
constexpr SPoint kStamp{732.0f, 348.0f};
constexpr SPoint kBell{210.0f, 600.0f};
constexpr SPoint kCard{380.0f, 214.0f};
constexpr SPoint kInkwell{852.0f, 212.0f};
constexpr SPoint kTicket{988.0f, 624.0f};
constexpr SPoint kKnife{394.0f, 396.0f};
constexpr SPoint kParcel{980.0f, 640.0f};
// The back room: the scales, the chart and the way back.
constexpr SPoint kScales{310.0f, 400.0f};
constexpr SPoint kChartSpot{920.0f, 290.0f};
constexpr SPoint kBackRoomExit{180.0f, 470.0f};

// The recording panel, which also tells the episode when the item on the cursor leaves it,
// as the panel does (the tutorial's item-use lessons hang on that).
class CTutorialPanel : public pointer_test::CRecordingPanel {
public:
    using CRecordingPanel::CRecordingPanel;
    void ReturnCursorItem(int how) override {
        if (!cursorItem.empty() && GetEpisode() != nullptr)
            GetEpisode()->OnItemUsed(cursorItem);
        CRecordingPanel::ReturnCursorItem(how);
    }
};

// The region form first (close-ups take their frame from it), then the scenes.
struct STutorialScenes {
    explicit STutorialScenes(qmxgame::CGameCore* core)
        : form(core, nullptr),
          levelHints(core),
          regionHints(core),
          landing(core),
          luggage(core),
          office(core),
          counter(core),
          backRoom(core),
          chart(core),
          wharf(core),
          lampRoom(core),
          warehouse(core) {}
    qmxgame::CGUIForm form;
    CHintMenu levelHints;
    CHintMenu regionHints;
    CLevel_1 landing;
    CRegion_1_1 luggage;
    CLevel_2 office;
    CLevel_2_Hog counter;
    CLevel_10_Hog backRoom;
    CRegion_2_2 chart;
    CBaseLevel wharf;
    CBaseLevel lampRoom;
    CBaseLevel warehouse;
};

class TutorialWalkTest : public demo_chapter::ByClicksTest<STutorialScenes, CTutorialPanel> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadChapter(true));
        ASSERT_NO_FATAL_FAILURE(LoadCutScenesAndItems());
        ASSERT_NO_FATAL_FAILURE(demo_chapter::StartChapter(logic));
        // The hint windows read the demo's file from the scenes' folder.
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(data.temp.Path()) / "Data/Interface");
        fs::copy_file(fs::path(LW_SOURCE_DIR) / "Data/Interface/HintMenu.xml",
                      fs::path(data.temp.Path()) / "Data/Interface/HintMenu.xml");
        ASSERT_EQ(levelHints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
        ASSERT_EQ(regionHints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
        HintMenu = &levelHints;
        HintMenuRegion = &regionHints;
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&landing, kLanding},
                                                       {&office, kOffice},
                                                       {&counter, kCounter},
                                                       {&backRoom, kBackRoom},
                                                       {&wharf, demo_chapter::kWharf},
                                                       {&lampRoom, demo_chapter::kLampRoom},
                                                       {&warehouse, demo_chapter::kWarehouse}}));
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Regions\\", {{&luggage, kLuggage}, {&chart, kChart}}));
        Levels = {&landing, &office, &counter, &backRoom, &wharf, &lampRoom, &warehouse};
        Regions = {&luggage, &chart};
        UsePointer();
    }
    void TearDown() override {
        ByClicksTest::TearDown();
        HintMenu = HintMenuRegion = nullptr;
        RegionForm = nullptr;
        Regions.clear();
        CurrentUser = SUserInfo();
    }

    // The box of that hint up in the scene, and its window showing it.
    static bool BoxUp(const CBaseBack& scene, const wchar_t* hint) {
        return scene.IsHintWindowMode() && scene.GetHintName() == hint;
    }
    // Frames until the scene's box of that hint is up.
    void WaitForBox(const CBaseBack& scene, const wchar_t* hint) {
        for (int frame = 0; frame < 200 && !BoxUp(scene, hint); ++frame)
            Frames(demo_chapter::kNowhere, false);
        ASSERT_TRUE(BoxUp(scene, hint)) << "no box " << qmxcore::ToUtf8(hint);
        const CHintMenu& window = scene.GetParent() != nullptr ? regionHints : levelHints;
        EXPECT_EQ(window.GetCurrentHintName(), hint);
        EXPECT_TRUE(window.IsShown());
    }
    // No tutorial scene has a box up.
    bool AnyBoxUp() const {
        for (const CBaseBack* scene :
             {static_cast<const CBaseBack*>(&landing), static_cast<const CBaseBack*>(&luggage),
              static_cast<const CBaseBack*>(&office), static_cast<const CBaseBack*>(&counter),
              static_cast<const CBaseBack*>(&backRoom), static_cast<const CBaseBack*>(&chart)})
            if (scene->IsHintWindowMode())
                return true;
        return false;
    }
    // Frames until the level's open close-up is the given one and has finished opening.
    void OpenedRegion(CBaseLevel& level, CBaseRegion& region) {
        for (int frame = 0;
             frame < 60 && (level.GetOpenRegion() != &region || region.GetAnimationState() != 0);
             ++frame)
            Frames(demo_chapter::kNowhere, false);
        ASSERT_EQ(level.GetOpenRegion(), &region);
        ASSERT_EQ(region.GetAnimationState(), 0);
    }
    // Frames until the level has no close-up open.
    void RegionGone(CBaseLevel& level) {
        for (int frame = 0; frame < 120 && level.GetOpenRegion() != nullptr; ++frame)
            Frames(demo_chapter::kNowhere, false);
        ASSERT_EQ(level.GetOpenRegion(), nullptr);
    }
    // What the panel's hint, diary and map buttons and a pick from the panel run.
    void PanelRuns(const wchar_t* action) { episod.RunAction(action, RUN_NORMAL, nullptr, -1); }
};

}  // namespace tutorial_walk
