// The map played the player's way on the null backends: a prepared player through the menus
// and the intro into the chapter, the harbour master's greeting clicked through, the panel's
// map button clicked, the first-map hint taken away by a click, and a click on the
// warehouse on the map that travels there. Each turn the script looks at the screen and
// moves, presses or releases the scripted mouse.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/WideText.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

const std::wstring kWarehouse = L"Back_Warehouse.xml";
// A spot of the demo's map with nothing on it.
constexpr e2e::SDesignPoint kEmptyMap{900.0f, 650.0f};

struct SSeen {
    bool greeting = false;
    int mapOpenedFlag = -1;
    bool mapOnScreen = false;
    bool firstHint = false;
    bool hintGone = false;
    int hintStateOnMap = -1;
    bool mapClosing = false;
    std::wstring travelledTo;
    std::wstring currentLocation;
};

enum EChapter { kGreeting, kToPanel, kMapButton, kMapOpens, kHint, kTravel, kArrive, kDone };

class CMapPlayer : public e2e::CChapterSteps<EChapter> {
public:
    SSeen seen;

private:
    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        switch (mChapter) {
            case kGreeting:
                if (GreetedOnWharf(mChapterTurn, seen.greeting)) {
                    seen.mapOpenedFlag = CurrentUser.MapOpened;
                    Next(kToPanel);
                }
                break;
            case kToPanel: {
                // Down to the panel's edge: the panel slides up with its buttons.
                e2e::MoveBelowPanelButton(L"BMap");
                Next(kMapButton);
                break;
            }
            case kMapButton:
                if (mChapterTurn == 60) {
                    mClicker.Click(*GamePanel->GetChild(L"BMap"));
                    Next(kMapOpens);
                }
                break;
            case kMapOpens:
                if (episod.Mode == EM_Map) {
                    seen.mapOnScreen = true;
                    seen.hintStateOnMap = CurrentUser.MapHintState;
                    Next(kHint);
                } else if (mChapterTurn == 300) {
                    Fail("the map never opened");
                }
                break;
            case kHint:
                // The first map explains itself; a click on the map's empty sea takes the
                // hint away and travels nowhere.
                if (HintMenu->IsShown() != 0) {
                    seen.firstHint = true;
                    if (mChapterTurn % 30 == 0) {
                        e2e::ClickAt(mClicker, kEmptyMap);
                    }
                } else if (seen.firstHint && mChapterTurn > 30) {
                    seen.hintGone = episod.Mode == EM_Map;
                    Next(kTravel);
                } else if (mChapterTurn == 300) {
                    Fail("the first-map hint never came");
                }
                break;
            case kTravel:
                e2e::ClickAt(mClicker, e2e::MapMark(L"Back_Warehouse"));
                Next(kArrive);
                break;
            case kArrive:
                seen.mapClosing = seen.mapClosing || episod.Mode == EM_MapOut;
                if (Reached(kWarehouse, mChapterTurn, "the map never travelled to the warehouse")) {
                    seen.travelledTo = episod.GetCurrentBack()->GetName();
                    seen.currentLocation = CurrentUser.MapCurrentLocation;
                    Next(kDone);
                    Close();
                }
                break;
            case kDone:
                break;
        }
    }
};

TEST(MapTravel, ThePanelsMapButtonOpensTheMapAndAClickOnTheWarehouseTravelsThere) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CMapPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;

    EXPECT_TRUE(seen.greeting);
    // The map is open by the time the wharf is reached.
    EXPECT_EQ(seen.mapOpenedFlag, 1);
    EXPECT_TRUE(seen.mapOnScreen);
    EXPECT_TRUE(seen.firstHint);
    EXPECT_EQ(seen.hintStateOnMap, 2);
    EXPECT_TRUE(seen.hintGone) << "the click that took the hint away kept the map open";
    EXPECT_TRUE(seen.mapClosing);
    EXPECT_EQ(seen.travelledTo, kWarehouse);
    EXPECT_EQ(seen.currentLocation, L"Back_Warehouse");

    e2e::CSaveFolder folder(home.SaveFolder());
    const SUserInfo stored = folder.Player(L"Tess");
    EXPECT_EQ(stored.MapOpened, 1);
    EXPECT_EQ(stored.MapHintState, 2);
    EXPECT_EQ(stored.MapCurrentLocation, L"Back_Warehouse");
    // The first scenes' places, then the wharf's, then the places behind the ways the wharf
    // and the warehouse opened, never entered, each once.
    const std::vector<std::wstring>& known = stored.MapLocations;
    ASSERT_GE(known.size(), 7u);
    EXPECT_EQ(std::vector<std::wstring>(known.begin(), known.begin() + 7),
              (std::vector<std::wstring>{L"Back_1", L"Back_2", L"Back_10_Hog", L"Back_Wharf",
                                         L"Back_Warehouse", L"Back_Lighthouse", L"Back_LampRoom"}));
    for (const wchar_t* place :
         {L"Back_NetLoft", L"Back_6", L"Back_RockPools", L"Back_Chandlery", L"Back_SeaCave",
          L"Back_SeamensChapel", L"Back_HarbourMasterHouse", L"Back_CustomsHouse", L"Back_Tavern"})
        EXPECT_EQ(std::count(known.begin(), known.end(), place), 1) << qmxcore::ToUtf8(place);
}

}  // namespace
