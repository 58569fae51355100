// A click that opens or closes a window stays with the window: on the wharf the panel's map
// button (standing above the panel's corner, over the quay) opens the map and its X closes
// it, each over a spot of the wharf that answers a click with a top text, and the wharf shows
// none.
#include <gtest/gtest.h>

#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxgame/DialogManager.h"

namespace {

// A spot of the demo's map with nothing on it.
constexpr e2e::SDesignPoint kEmptyMapSea{900.0f, 650.0f};
// How long the wharf is watched after a window closed.
constexpr int kWatchTurns = 90;

struct SSeen {
    bool mapClosed = false;
    std::wstring behindMap;
    std::wstring afterMap;
};

// The top text the wharf shows, if any.
std::wstring TopText() {
    if (GamePanelDialogs == nullptr || GamePanelDialogs->GetCurrentDialog() != L"tips2_gp")
        return L"";
    return GamePanelDialogs->GetCurrentText();
}

enum EChapter { kGreeting, kToPanel, kMapButton, kMapOpens, kMapHint, kMapClosing, kDone };

class CClosingPlayer : public e2e::CChapterSteps<EChapter> {
public:
    SSeen seen;

private:
    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        // Any top text from the press that opened a window, while it is up or once it is gone.
        if (mChapter >= kMapOpens && seen.behindMap.empty())
            seen.behindMap = TopText();
        switch (mChapter) {
            case kGreeting:
                if (GreetedOnWharf(mChapterTurn, mGreeted))
                    Next(kToPanel);
                break;
            case kToPanel:
                // The greeting's last click may have met the bare quay: its text goes first.
                if (TopText().empty() && !mClicker.Busy())
                    Next(kMapButton);
                else if (mChapterTurn == 1200)
                    Fail("the wharf's top text never went");
                break;
            case kMapButton:
                // Straight onto the button, as a player goes, the panel still down.
                if (mChapterTurn == 10) {
                    mClicker.Click(*GamePanel->GetChild(L"BMap"));
                    Next(kMapOpens);
                }
                break;
            case kMapOpens:
                if (episod.Mode == EM_Map)
                    Next(kMapHint);
                else if (mChapterTurn == 300)
                    Fail("the map never opened");
                break;
            case kMapHint:
                // The first map's hint is taken away by a click on its empty sea; then the X.
                if (HintMenu->IsShown() != 0) {
                    if (mChapterTurn % 30 == 0)
                        e2e::ClickAt(mClicker, kEmptyMapSea);
                } else if (mChapterTurn > 30 && episod.Mode == EM_Map) {
                    mClicker.Click(*Map->GetChild(L"BClose"));
                    Next(kMapClosing);
                } else if (mChapterTurn == 600) {
                    Fail("the map's hint never went");
                }
                break;
            case kMapClosing:
                if (Watched(L"Back_Wharf.xml", seen.afterMap, seen.mapClosed)) {
                    Next(kDone);
                    Close();
                }
                break;
            case kDone:
                break;
        }
    }

    // Watches the wharf for a while once it takes clicks again, keeping any top text it shows;
    // true when the watch is over.
    bool Watched(const std::wstring& scene, std::wstring& text, bool& closed) {
        if (!closed) {
            closed = Reached(scene, mChapterTurn, "the window never gave the scene back");
            mWatch = 0;
            if (!closed)
                return false;
        }
        if (text.empty())
            text = TopText();
        return ++mWatch >= kWatchTurns;
    }

    bool mGreeted = false;
    int mWatch = 0;
};

TEST(WindowClickThrough, OpeningAndClosingTheMapClicksNothingInTheSceneBelow) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CClosingPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;

    EXPECT_TRUE(seen.mapClosed);
    EXPECT_EQ(seen.behindMap, L"") << "the map's button clicked the wharf below";
    EXPECT_EQ(seen.afterMap, L"") << "the map's X clicked the wharf below";
}

}  // namespace
